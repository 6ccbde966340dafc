// The dice button of the pause panel on each match screen: Snakes and Ladders opens the dice
// panel with its own die's sentence and counts; the 5 x 5 board shows no dice button.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/TapArea.h"
#include "match/DiceStatsScreen.h"
#include "match/PauseScreenScript.h"
#include "scenes/SceneRegistry.h"
#include "scenes/ScreenLayout.h"
#include "snakes/SL_PlayerScript.h"
#include "snakes/SnakesAndLadderGameScript.h"
#include "snakes/SnakesDie.h"

namespace scenes {
namespace {

class DicePanelTest : public ::testing::Test, public testing::FreshApp {
protected:
    match::PauseScreenScript* OpenPaused(const std::vector<std::string>& args, double fSeconds) {
        Start();
        RegisterAllScenes();
        EXPECT_TRUE(ApplyCommandLine(args));
        harness->LoadScene(FirstScene());
        harness->Advance(fSeconds);
        EXPECT_TRUE(harness->Tap(harness->FindDeepAs<engine::TapArea>("m_PauseButton")));
        return harness->FindDeepAs<match::PauseScreenScript>("pauseScreenScript");
    }
};

TEST_F(DicePanelTest, SnakesPanelCountsTheComputersRollsInItsOwnWords) {
    std::map<std::string, int> rolls;
    snakes::SnakesAndLadderGameScript::_OnRoll = [&](const snakes::SL_PlayerScript& seat, int) {
        ++rolls[seat.ColourName()];
    };
    match::PauseScreenScript* pause = OpenPaused({"--match", "snakes", "--human", "Blue", "--computer", "3"}, 60);
    snakes::SnakesAndLadderGameScript::_OnRoll = nullptr;
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(pause->m_DiceButton->ActiveInHierarchy());
    ASSERT_TRUE(harness->Tap(pause->m_DiceButton));
    match::DiceStatsScreen* panel = pause->m_DiceStatsScreen;
    EXPECT_EQ(panel->lbl_Help->Text(), snakes::SnakesDie::HELP_TEXT);
    int iShown = 0, iSeen = 0;
    for (const match::DiceStatsScreen::Row& row : panel->arrRows) {
        if (!row.root->ActiveSelf()) continue;
        for (engine::Label* face : row.arrFaces) iShown += std::stoi(face->Text());
    }
    for (const auto& [colour, count] : rolls) iSeen += count;
    EXPECT_GT(iSeen, 0) << "the computers rolled in a minute";
    EXPECT_EQ(iShown, iSeen);
}

TEST_F(DicePanelTest, OrvinPausePanelHasNoDiceButton) {
    match::PauseScreenScript* pause = OpenPaused({"--match", "variant", "--players", "Red,Blue"}, 2);
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(pause->ActiveInHierarchy());
    EXPECT_FALSE(pause->m_DiceButton->ActiveInHierarchy());
}

}  // namespace
}  // namespace scenes
