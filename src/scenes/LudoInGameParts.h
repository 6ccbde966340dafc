// Inside the "LudoInGame" scene builder: the builders of its seats and panels, shared by the
// files of the builder. Not for use outside src/scenes.
#pragma once

#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"

namespace classic {
class LudoInGameScript;
class OutOfLiveScreenScript;
class PauseScreenScript;
class PlayerScript;
class PodiumScreen;
class ShowInfoScreen;
}  // namespace classic

namespace scenes::ludo {

// Layout of the portrait screen, UI units (origin at the centre, +y up).
constexpr float BOARD_SIZE = 1080.0f;
constexpr float BOARD_TOP = 490.0f;        // top edge of the board during play
constexpr float TOP_SEAT_Y = 620.0f;       // centre of the Red and Green seats
constexpr float BOTTOM_SEAT_Y = -700.0f;   // centre of the Blue and Yellow seats
constexpr float SEAT_X = 275.0f;
constexpr float BUTTON_ROW_Y = 840.0f;     // pause and info buttons

engine::Label* AddLabel(engine::Node* parent, const std::string& name, const std::string& text, float fontSize,
                        engine::Vec2 position, bool isBold = false);
engine::Button* AddButton(engine::Node* parent, const std::string& name, const std::string& sprite,
                          engine::Vec2 size, engine::Vec2 position, const std::string& caption = {});

// A seat panel of either layout; yards are the board's four yard slot lists (red, green,
// yellow, blue).
classic::PlayerScript* BuildSeat(engine::Node* parent, const std::string& name, engine::Vec2 position,
                                 bool isTwoSeat, const std::vector<std::vector<engine::Node*>>& yards);

classic::PauseScreenScript* BuildPausePanel(engine::Node* parent);
classic::PodiumScreen* BuildPodiumPanel(engine::Node* parent);
classic::ShowInfoScreen* BuildInfoPanel(engine::Node* parent);
classic::OutOfLiveScreenScript* BuildOutOfLivesPanel(engine::Node* parent);
engine::Node* BuildLoadingPanel(engine::Node* parent);

}  // namespace scenes::ludo
