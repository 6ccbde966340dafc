// The dice button of the pause panel on each match screen: Snakes and Ladders and the 5 x 5
// board open the dice panel with their own die's faces, sentence and counts.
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
#include "variant/OrvinLudoInGameScript.h"
#include "variant/OrvinPlayerScript.h"
#include "variant/OrvinRules.h"

namespace scenes {
namespace {

// Runs a match in the harness for a stretch of time, pauses it, and compares the numbers on the
// dice panel with the rolls a static _OnRoll hook reported meanwhile. The fixture's helper goes
// from command-line arguments to the pause screen; each test then taps the dice button and reads
// the panel's labels. The hook has to be set before the helper runs, because the helper is what
// advances the match.
class DicePanelTest : public ::testing::Test, public testing::FreshApp {
protected:
    // Uses EXPECT, since ASSERT cannot return from a function with a result; a failed step
    // therefore runs on, and callers check the pointer for null.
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
    // The hook refers to a local map, so it is taken off before the first ASSERT, which could
    // leave the test early.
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
    // Without this, a match with no rolls would pass the next check as 0 == 0.
    EXPECT_GT(iSeen, 0) << "the computers rolled in a minute";
    EXPECT_EQ(iShown, iSeen);
}

TEST_F(DicePanelTest, OrvinPanelShowsItsOwnFacesAndCounts) {
    std::map<int, int> faces;
    variant::OrvinLudoInGameScript::_OnRoll = [&](const variant::OrvinPlayerScript&, int iFace) { ++faces[iFace]; };
    match::PauseScreenScript* pause = OpenPaused({"--match", "variant", "--computer-only", "4"}, 60);
    variant::OrvinLudoInGameScript::_OnRoll = nullptr;
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(pause->m_DiceButton->ActiveInHierarchy());
    ASSERT_TRUE(harness->Tap(pause->m_DiceButton));
    match::DiceStatsScreen* panel = pause->m_DiceStatsScreen;
    EXPECT_EQ(panel->lbl_Help->Text(), variant::OrvinRules::HELP_TEXT);
    EXPECT_EQ(panel->lbl_SixesHeader->Text(), "1, 4 or 8");
    const int COLUMN_FACES[] = {1, 2, 3, 4, 8};
    for (size_t column = 0; column < std::size(COLUMN_FACES); ++column) {
        EXPECT_EQ(panel->arrFaceHeaders[column]->SpriteName(), "Dice_" + std::to_string(COLUMN_FACES[column]));
    }
    EXPECT_FALSE(panel->arrFaceHeaders[5]->ActiveInHierarchy()) << "the die has five faces";
    std::map<int, int> shown;
    int iWaitedFor = 0;
    for (const match::DiceStatsScreen::Row& row : panel->arrRows) {
        if (!row.root->ActiveSelf()) continue;
        for (size_t column = 0; column < std::size(COLUMN_FACES); ++column) {
            // Zero counts are left out because the hook adds a face only when it is thrown: a
            // shown {8: 0} would differ from a map with no 8.
            if (const int iCount = std::stoi(row.arrFaces[column]->Text()); iCount > 0) shown[COLUMN_FACES[column]] += iCount;
        }
        iWaitedFor += std::stoi(row.lbl_Sixes->Text());
    }
    EXPECT_GT(faces.size(), 2u) << "the computers threw in a minute";
    EXPECT_EQ(shown, faces);
    // Stays after the comparison of the maps, since faces[8] inserts a zero entry if no 8 was
    // thrown. Three 1s, two 4s and one 8 should show as 6.
    EXPECT_EQ(iWaitedFor, faces[1] + faces[4] + faces[8]);
    EXPECT_EQ(std::stoi(panel->totalsRow.arrFaces[0]->Text()), 0) << "computers' throws are not the player's";
}

}  // namespace
}  // namespace scenes
