// The dice panel over a classic match: every seat's rolls as the seats got them, the totals of
// the person at this device over matches, reached from the pause panel and closed by the back key.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "classic/ChaalDie.h"
#include "ClassicMatchFixture.h"
#include "match/DiceStats.h"
#include "match/DiceStatsScreen.h"
#include "match/MatchSettings.h"
#include "match/PauseScreenScript.h"
#include "match/SeatColours.h"

namespace classic {
namespace {

using match::DiceStats;
using match::DiceStatsScreen;
using match::DiceTally;

// Keeps a separate record of the rolls, fed by the _OnRoll hook, against which the game's match
// tallies, the stored totals and the panel's labels are compared. The two records differ in span:
// seen covers one match and is emptied by OpenNext, while own runs on over the whole test.
class DiceStatsTest : public ClassicMatchTest {
protected:
    void SetUp() override {
        LudoInGameScript::_OnRoll = [this](const PlayerScript& seat, int iFace) {
            seen[seat.ColourName()].Add(iFace);
            if (!seat.isAI) own.Add(iFace);
        };
    }
    void TearDown() override {
        // The hook is static and its lambda holds this fixture's pointer, so it has to be cleared
        // before the fixture is destroyed; a later roll would otherwise write into dead members.
        LudoInGameScript::_OnRoll = nullptr;
        ClassicMatchTest::TearDown();
    }
    // The next match on the same device: the store stays.
    void OpenNext(const std::vector<std::string>& args) {
        std::string error;
        ASSERT_EQ(ApplyQuickStart(args, error), QuickStartResult::Ready) << error;
        harness->LoadScene("LudoInGame");
        harness->Frame();
        // The loaded scene has its own match, so game is read again from Instance instead of
        // keeping the previous match's pointer.
        game = LudoInGameScript::Instance;
        // own is not cleared with it, because the stored totals it is compared with carry over
        // too.
        seen.clear();
    }
    static void ExpectRow(const DiceStatsScreen::Row& row, const DiceTally& tally) {
        for (int face = 1; face <= DiceStatsScreen::FACES; ++face) {
            // The labels count from zero but the tally is indexed by the face itself: a six is
            // arrFaces[5] in the row and arrFaces[6] in the tally.
            EXPECT_EQ(row.arrFaces[static_cast<size_t>(face - 1)]->Text(),
                      std::to_string(tally.arrFaces[static_cast<size_t>(face)]))
                << "face " << face;
        }
        EXPECT_EQ(row.lbl_Sixes->Text(), std::to_string(tally.iSixes));
        EXPECT_EQ(row.lbl_Wait->Text(), std::to_string(tally.iLongestWait));
    }
    std::map<std::string, DiceTally> seen;  // by colour, as the seats got them
    DiceTally own;                          // the person's rolls over every match of the test
};

TEST_F(DiceStatsTest, PanelShowsEverySeatsRollsAndThePlayersTotalsOverMatches) {
    const std::vector<std::string> args{"--match", "classic", "--human", "Red", "--computer", "1"};
    Open(args, 5);
    PlayToResults();
    // With an empty map the loop below would pass without comparing anything.
    ASSERT_FALSE(seen.empty());
    for (const auto& [colour, tally] : seen) {
        SCOPED_TRACE(colour);
        ASSERT_NE(game->diceStats.Find(colour), nullptr);
        EXPECT_EQ(*game->diceStats.Find(colour), tally);
        EXPECT_GT(tally.iRolls, 10);
    }
    EXPECT_EQ(DiceStats::StoredTotals(), own) << "only the person's rolls, not the computer's";

    OpenNext(args);
    ASSERT_TRUE(harness->Tap(game->m_PauseButton));
    ASSERT_TRUE(harness->Tap(game->pauseScreenScript->m_DiceButton));
    DiceStatsScreen* panel = game->pauseScreenScript->m_DiceStatsScreen;
    ASSERT_TRUE(panel->ActiveInHierarchy());
    EXPECT_EQ(panel->lbl_Help->Text(), ChaalDie::HELP_TEXT);
    ExpectRow(panel->totalsRow, own);
    const std::vector<std::string>& seats = match::MatchSettings::Get().arrOfPlayers();
    for (size_t i = 0; i < seats.size(); ++i) {
        SCOPED_TRACE(seats[i]);
        ASSERT_TRUE(panel->arrRows[i].root->ActiveSelf());
        // seen was emptied by OpenNext, so for a seat that has not rolled yet the lookup inserts a
        // fresh tally, and the row must show that instead of the last match's counts.
        ExpectRow(panel->arrRows[i], seen[std::string(match::SeatColours::ByKey(seats[i])->objectName)]);
    }
    EXPECT_FALSE(panel->arrRows[seats.size()].root->ActiveSelf());
    harness->PressBack();
    EXPECT_FALSE(panel->ActiveInHierarchy());
    EXPECT_TRUE(game->pauseScreenScript->ActiveInHierarchy()) << "the back key closes the dice panel only";

    ASSERT_TRUE(harness->Tap(game->pauseScreenScript->m_ResumeButton));
    PlayToResults();
    EXPECT_EQ(DiceStats::StoredTotals(), own) << "the second match adds to the first";
    for (const auto& [colour, tally] : seen) EXPECT_EQ(*game->diceStats.Find(colour), tally) << "this match only";
}

}  // namespace
}  // namespace classic
