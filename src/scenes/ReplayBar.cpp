// The bar of a match screen that plays a replay: the state and speed on the left, the speeds,
// pause and leave on the right, along the bottom edge; and the cover that keeps the watcher's
// taps off the match under it. The results panel stays above both.

#include "engine/Layout.h"
#include "match/ReplayPlayer.h"
#include "scenes/LudoInGameParts.h"

namespace scenes::ludo {

namespace {

constexpr int REPLAY_PANEL_DEPTH = 108;  // over the pause and info panels, under the results
constexpr float BAR_Y = -868.0f;
constexpr engine::Vec2 BAR_SIZE{1060, 160};
constexpr engine::Color NAVY = engine::Color::Hex(0x1B2340, 0.92f);

}  // namespace

match::ReplayPlayer* BuildReplayBar(engine::Node* parent) {
    auto* player = parent->Add<match::ReplayPlayer>("replayPlayer");
    player->SetPanelDepth(REPLAY_PANEL_DEPTH);
    player->SetKeyNavigable(true);
    player->m_Cover = player->Add<engine::TapArea>("m_Cover", engine::Vec2{1080, 1920});
    auto* bar = player->Add<engine::Node>("m_Bar");
    bar->SetPosition(0, BAR_Y);
    auto* bg = bar->Add<engine::Sprite>("bgSprite", "Panel_Small", BAR_SIZE);
    bg->SetColor(NAVY);
    bg->SetDepth(1);
    player->lbl_Status = AddLabel(bar, "lbl_Status", "Replay 1x", 40, {-318, 0}, true);
    player->lbl_Status->SetMaxWidth(340);
    const char* captions[] = {"1x", "2x", "4x"};
    for (int i = 0; i < 3; ++i) {
        player->m_SpeedButtons[i] =
            AddButton(bar, std::string("m_Speed") + captions[i], "Btn_Blue", {104, 96}, {-64.0f + 114.0f * i, 0}, captions[i]);
    }
    player->m_PauseButton = AddButton(bar, "m_PauseButton", "Btn_Green", {200, 96}, {336, 0}, "Pause");
    player->m_LeaveButton = AddButton(bar, "m_LeaveButton", "CloseButton", {80, 80}, {482, 0});
    return player;
}

}  // namespace scenes::ludo
