// The "MainMenu" screen: the main menu with its profile header, the two set-up screens and
// the name keyboard, the profile screens, the rules, rate, exit and loading panels, wired to
// the menu scripts. Also the panels the first screen shares (exit, loading).
#pragma once

#include <memory>

namespace engine { class Node; }
namespace menus {
class ExitScreenScript;
class LoadingScreenScript;
class RateUsScript;
}  // namespace menus

namespace scenes {

inline constexpr const char* MAIN_MENU_SCENE = "MainMenu";

// Registers "MainMenu" with the current engine.
void RegisterMainMenuScene();

// Builds the screen under the scene root.
void BuildMainMenuScene(engine::Node& root);

// [SECTION] Panels shared with other screens (each built hidden, except where said)
menus::ExitScreenScript* BuildExitScreen(engine::Node& parent, int iPanelDepth);
menus::LoadingScreenScript* BuildLoadingScreen(engine::Node& parent, int iPanelDepth);
// The rate prompt; the online results screen offers it too.
menus::RateUsScript* BuildRateUsPrompt(engine::Node& parent, int iPanelDepth);
// Moves every child of a node built off the scene into the scene, in order.
void MoveIntoScene(std::unique_ptr<engine::Node> staging, engine::Node& sceneRoot);
// The menus' full-screen background.
void BuildMenuBackground(engine::Node& parent);

}  // namespace scenes
