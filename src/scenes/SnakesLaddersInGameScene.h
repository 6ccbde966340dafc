// The "SnakesLaddersInGame" screen: the node tree of a Snakes and Ladders match (background,
// board with the artwork set of its type, squares, entry point, seats of both layouts,
// buttons, pause and results panels) wired to the snakes scripts. Builders only lay out and
// connect; the scripts play.
#pragma once

namespace engine { class Node; }

namespace scenes {

// Registers "SnakesLaddersInGame" with the current engine.
void RegisterSnakesLaddersInGameScene();

// Builds the screen under the scene root.
void BuildSnakesLaddersInGameScene(engine::Node& root);

}  // namespace scenes
