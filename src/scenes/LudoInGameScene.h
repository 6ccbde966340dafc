// The "LudoInGame" screen: the node tree of a classic match (board, seats, panels, buttons)
// wired to the classic scripts. Scene builders only lay out and connect; the scripts play.
#pragma once

namespace engine { class Node; }

namespace scenes {

// Registers "LudoInGame" with the current engine.
void RegisterLudoInGameScene();

// Builds the screen under the scene root.
void BuildLudoInGameScene(engine::Node& root);

}  // namespace scenes
