// The catalogue documents shipped with the game, "Avatar" and "Emoji", registered as engine
// text resources. Their sprite names are the ones the art module paints. Content only.
#pragma once

#include <string>

namespace content {

// Registers "Avatar" and "Emoji" with engine::Resources (start-up, and tests that read the
// catalogues). Registering again replaces the texts with the same ones.
void RegisterBuiltInDocuments();

// The document texts themselves.
std::string BuiltInAvatarDocument();
std::string BuiltInEmojiDocument();

}  // namespace content
