// Inside the "LudoInGame" scene builder: the builders of its seats and panels, shared by the
// files of the builder and by the Snakes and Ladders screen, whose seats share the panel's
// layout and die. Not for use outside src/scenes.
#pragma once

#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"

namespace match {
class DiceStatsScreen;
class ReplayPlayer;
class PauseScreenScript;
class PodiumScreen;
}  // namespace match

namespace classic {
class EmojiScreenScript;
class LudoInGameScript;
class OutOfLiveScreenScript;
class PlayerScript;
class ShowInfoScreen;
}  // namespace classic
namespace online {
class DisconnectedScript;
class OnlinePodiumScreen;
}  // namespace online

namespace online {
class OnLineContainerScript;
}  // namespace online

namespace scenes::ludo {

// Layout of the portrait screen, UI units (origin at the centre, +y up).
constexpr float BOARD_SIZE = 1080.0f;
constexpr float BOARD_TOP = 490.0f;        // top edge of the board during play
constexpr float TOP_SEAT_Y = 620.0f;       // centre of the Red and Green seats
constexpr float BOTTOM_SEAT_Y = -700.0f;   // centre of the Blue and Yellow seats
constexpr float SEAT_X = 275.0f;
constexpr float BUTTON_ROW_Y = 840.0f;     // pause and info buttons

// A seat panel, in the seat's own units: the name along the top across the whole panel, the
// badge below it on the left, the die and its highlight below it on the right.
constexpr engine::Vec2 SEAT_SIZE{500, 200};
constexpr engine::Vec2 BADGE_POS{-170, -28};
constexpr engine::Vec2 DIE_POS{160, -28};
constexpr float DIE_SIZE = 120.0f;
constexpr float HIGHLIGHT_SIZE = 150.0f;
constexpr engine::Vec2 NAME_POS{-228, 68};     // left edge of the name, on the top band
constexpr float NAME_WIDTH = 456.0f;           // the name's box runs to the panel's right margin
constexpr float NAME_FONT = 34.0f;
constexpr float MIN_NAME_FONT = 26.0f;         // a long name is set down to this, then cut
// Online, the die's waiting ring reaches up into the top band and the signal indicator takes
// the band's right end (on the player's own seat), so every online name ends before the ring;
// the lives row lies under the arrow hint, between the badge and the ring.
constexpr float ONLINE_NAME_WIDTH = 290.0f;
constexpr engine::Vec2 SIGNAL_POS{204, 74};
constexpr float SIGNAL_SIZE = 40.0f;
constexpr engine::Vec2 LIVES_POS{-19, -80};
constexpr float LIFE_SIZE = 24.0f;
constexpr float LIFE_SPACING = 33.0f;

// The replay's bar along the bottom edge and the cover over the match (ReplayBar.cpp).
match::ReplayPlayer* BuildReplayBar(engine::Node* parent);

engine::Sprite* AddSprite(engine::Node* parent, const std::string& name, const std::string& sprite, engine::Vec2 size,
                          engine::Vec2 position, int depth, bool isShown = true);

engine::Label* AddLabel(engine::Node* parent, const std::string& name, const std::string& text, float fontSize,
                        engine::Vec2 position, bool isBold = false);
engine::Button* AddButton(engine::Node* parent, const std::string& name, const std::string& sprite,
                          engine::Vec2 size, engine::Vec2 position, const std::string& caption = {});

// The colour flags of a seat named "RedPlayer", "GreenPlayer", "YellowPlayer" or "BluePlayer".
template <class Seat>
void SetSeatColour(Seat* seat, const std::string& name) {
    seat->isRed = name == "RedPlayer";
    seat->isGreen = name == "GreenPlayer";
    seat->isYellow = name == "YellowPlayer";
    seat->isBlue = name == "BluePlayer";
}

// The seat's die: its holder, highlight, face (which also plays the roll) and a square tap
// area fTapSize wide. Returns the holder, for the seat's own widgets around the die.
template <class Seat>
engine::Node* AddSeatDie(Seat* seat, float fTapSize) {
    auto* dice = seat->template Add<engine::Node>("m_Dice");
    dice->SetPosition(DIE_POS);
    seat->m_Dice = dice;
    seat->m_HighLighter = AddSprite(dice, "m_HighLighter", "HighLighter", {HIGHLIGHT_SIZE, HIGHLIGHT_SIZE}, {0, 0}, 6);
    seat->m_SprtDice = AddSprite(dice, "m_SprtDice", "Dice_1", {DIE_SIZE, DIE_SIZE}, {0, 0}, 8);
    seat->m_SprtAnimationDice = seat->m_SprtDice;
    seat->m_Button = dice->template Add<engine::TapArea>("m_Button", engine::Vec2{fTapSize, fTapSize});
    seat->m_Button->SetDepth(9);
    return dice;
}

// A seat's name label (one per colour), fitted to the top band of the panel (fWidth wide).
engine::Label* AddSeatName(engine::Node* seat, const std::string& name, const std::string& text,
                           float fWidth = NAME_WIDTH);

// A seat panel of either layout; yards are the board's four yard slot lists (red, green,
// yellow, blue).
classic::PlayerScript* BuildSeat(engine::Node* parent, const std::string& name, engine::Vec2 position,
                                 bool isTwoSeat, const std::vector<std::vector<engine::Node*>>& yards);

// The finishing seat's burst of stars ("FX/FX_Prefabs/fx_ludo_stars"), in units the seat
// scales by 70; registered once.
void RegisterStarsEffect();

// The pause panel, with the dice panel its dice button opens (shown once the match screen
// gives the dice panel its counts).
match::PauseScreenScript* BuildPausePanel(engine::Node* parent);
match::DiceStatsScreen* BuildDiceStatsPanel(engine::Node* parent);
match::PodiumScreen* BuildPodiumPanel(engine::Node* parent);
classic::ShowInfoScreen* BuildInfoPanel(engine::Node* parent);
classic::OutOfLiveScreenScript* BuildOutOfLivesPanel(engine::Node* parent);
engine::Node* BuildLoadingPanel(engine::Node* parent);
// The online lobby and the room link; the lobby starts hidden (the controller shows it).
online::OnLineContainerScript* BuildLobbyPanel(classic::LudoInGameScript* game);

// [SECTION] Online parts (hidden offline)
// The seat's signal indicator, emoji start point and last-emoji icon.
void AddSeatOnlineWidgets(classic::PlayerScript* seat);
classic::EmojiScreenScript* BuildEmojiPicker(classic::LudoInGameScript* game);
online::OnlinePodiumScreen* BuildOnlinePodium(classic::LudoInGameScript* game);
online::DisconnectedScript* BuildDisconnectedPanel(classic::LudoInGameScript* game);

}  // namespace scenes::ludo
