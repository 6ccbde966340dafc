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

// Makes the start-up objects the splash makes (game manager, ad manager, music player) under
// the persistent root, each once; true when the music player was made here.
bool CreateStartUpObjects();

}  // namespace scenes
