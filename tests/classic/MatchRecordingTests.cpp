// A classic match keeps its replay: a finished one with the person's rolls and token picks and
// the results' order, offered on the results panel to watch again; a left one marked as left;
// an online screen keeps nothing of its own until its seats are bound (tests/online).
#include <gtest/gtest.h>

#include "ClassicMatchFixture.h"
#include "core/IDataDirectory.h"
#include "core/Service.h"
#include "match/DiceStats.h"
#include "match/MatchRecorder.h"
#include "match/MatchSettings.h"
#include "match/ReplayPlayer.h"
#include "match/ReplayStore.h"

namespace classic {
namespace {

class MatchRecordingTest : public ClassicMatchTest {
protected:
    std::optional<match::MatchRecord> Kept() const {
        return match::ReplayStore::Latest(core::Service<core::IDataDirectory>::Require());
    }
};

TEST_F(MatchRecordingTest, AFinishedMatchKeepsThePersonsDecisionsAndTheResults) {
    Open({"--match", "classic", "--human", "Blue", "--computer", "1"});
    const int iTaps = PlayToResults();
    ASSERT_TRUE(IsPodiumUp());
    std::optional<match::MatchRecord> record = Kept();
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->game, "classic");
    EXPECT_TRUE(record->isFinished);
    EXPECT_EQ(record->arrWinners, match::MatchSettings::Get().arrWinnerList());
    EXPECT_EQ(record->playerNameInAiMode, "BluePlayer");
    ASSERT_EQ(record->listDecisions.size(), static_cast<size_t>(iTaps)) << "one decision per tap, none for the computer";
    int iTokens = 0;
    for (const match::MatchRecord::Decision& decision : record->listDecisions) {
        EXPECT_EQ(decision.seat, "blue");
        // The test taps in the frame after each offer: every delay is that one frame.
        EXPECT_GE(decision.fDelay, 0.0);
        EXPECT_LT(decision.fDelay, 0.05);
        iTokens += decision.kind == match::MatchRecord::Kind::Token ? 1 : 0;
    }
    EXPECT_GT(iTokens, 0);
    EXPECT_EQ(match::MatchRecorder::LastRecord(), record);

    // "Watch last match" plays it again on the match screen, to the same results.
    harness->Frame();  // the panel's buttons answer from its first frame on
    engine::TapArea* watch = game->podiumScreen->m_WatchButton;
    ASSERT_TRUE(watch->ActiveInHierarchy());
    const std::vector<std::string> winners = match::MatchSettings::Get().arrWinnerList();
    const match::DiceTally totals = match::DiceStats::StoredTotals();
    ASSERT_TRUE(harness->Tap(watch)) << "something covers the button";
    ASSERT_TRUE(harness->RunUntil([&] { return harness->Find("replayPlayer") != nullptr; }, 5.0));
    game = LudoInGameScript::Instance;
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(match::MatchRecorder::IsPlayingBack());
    EXPECT_TRUE(RunMatchUntil([&] { return IsPodiumUp(); })) << "the replay makes the person's taps";
    EXPECT_EQ(match::MatchSettings::Get().arrWinnerList(), winners);
    EXPECT_EQ(match::DiceStats::StoredTotals(), totals) << "the replayed rolls were counted when played";

    // Paused over its results and left with Home: the next screen runs.
    harness->Frame();
    harness->PressSpace();
    ASSERT_TRUE(harness->FindAs<match::ReplayPlayer>("replayPlayer")->IsPlaybackPaused());
    ASSERT_TRUE(harness->Tap(game->podiumScreen->m_HomeButton));
    ASSERT_TRUE(harness->RunUntil([&] { return harness->Engine().CurrentScene() == "MainMenu"; }, 10.0));
    harness->Frame();
    EXPECT_FALSE(harness->Engine().SceneRoot().IsPausedInHierarchy()) << "the menu would start held";
    EXPECT_EQ(harness->Engine().TimeScale(), 1.0f);
}

TEST_F(MatchRecordingTest, ALeftMatchIsKeptAsLeftAndAnOnlineScreenKeepsNothingBeforeItsSeatsAreBound) {
    Open({"--match", "classic", "--players", "Red,Blue"});
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(RunMatchUntil([&] { return HumanTapTarget() != nullptr; }));
        harness->Tap(HumanTapTarget());
    }
    harness->LoadScene("MainMenu");
    std::optional<match::MatchRecord> record = Kept();
    ASSERT_TRUE(record.has_value());
    EXPECT_FALSE(record->isFinished);
    EXPECT_EQ(record->listDecisions.size(), 3u);
    EXPECT_EQ(record->arrOfPlayers, (std::vector<std::string>{"RedPlayer", "BluePlayer"}));

    match::MatchSettings::Get().SetisOnLineMode(true);
    match::MatchRecorder::Begin("classic");
    match::MatchRecorder::NoteRoll("RedPlayer");
    match::MatchRecorder::End(true, {});
    match::MatchSettings::Get().SetisOnLineMode(false);
    EXPECT_EQ(Kept()->iSerial, record->iSerial) << "an online match is kept from its bound seats on, not here";
}

}  // namespace
}  // namespace classic
