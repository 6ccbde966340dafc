// The "Orvin" screen of the 5 x 5 variant: its own main menu and player-count chooser, the
// match (board, squares, four seats), and the shared pause, results and exit panels, all
// switched by the variant's screen manager. Builders only lay out and connect.
#pragma once

namespace engine { class Node; }

namespace scenes {

// Registers "Orvin" with the current engine.
void RegisterOrvinScene();

// Builds the screen under the scene root.
void BuildOrvinScene(engine::Node& root);

}  // namespace scenes
