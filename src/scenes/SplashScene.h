// The first screen of the app: the splash with its one-time privacy notice, the exit prompt,
// and the start-up objects that live for the whole run (game manager, ad manager, music).
#pragma once

namespace engine { class Node; }

namespace scenes {

inline constexpr const char* SPLASH_SCENE = "LudoSplash";

// Registers "LudoSplash" with the current engine, with the templates of the start-up objects,
// and installs the ad manager as the ad requests of the match screens.
void RegisterSplashScene();

// Builds the screen under the scene root.
void BuildSplashScene(engine::Node& root);

}  // namespace scenes
