// An online match is kept from the decisions this device applied and plays again offline on
// the classic match screen: for two, three and four players (the local player first or not),
// with turns lost to the timer on this device and the others and a player leaving part-way,
// the replay reaches the same state at every turn and the same finishing order, with no tap
// from the test; a kept record reads back as written.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "OnlineMatchFixture.h"
#include "classic/OnlineReplay.h"
#include "core/IDataDirectory.h"
#include "match/MatchRecorder.h"
#include "match/MatchSettings.h"
#include "match/PodiumScreen.h"
#include "match/ReplayStore.h"
#include "online/OnlinePodiumScreen.h"
#include "sim/MatchDigest.h"

namespace onlinetest {
namespace {

using classic::PlayerScript;
using match::MatchRecord;

struct Row {
    int iOthers;
    int iLocal;         // the local player's place in the room
    int iLeaveAtTurn;   // a stand-in player leaves once the match waits after this turn; 0: none
    uint32_t iSeed;
};

class OnlineReplayTest : public OnlineMatchTest, public ::testing::WithParamInterface<Row> {
protected:
    void TearDown() override {
        classic::LudoInGameScript::_OnTurnEnd = nullptr;
        OnlineMatchTest::TearDown();
    }
};

TEST_P(OnlineReplayTest, TheReplayReachesTheSameStateAtEveryTurnAndTheSameResults) {
    const Row row = GetParam();
    testkit::Digest played;
    classic::LudoInGameScript::_OnTurnEnd = [&](const classic::LudoInGameScript& g) { testkit::AddTurn(played, g); };
    OpenMatch(row.iOthers, 70, row.iLocal);
    std::mt19937 rng(row.iSeed);
    auto chance = [&](int iPercent) { return static_cast<int>(rng() % 100) < iPercent; };
    int iLocalLost = 0, iRemoteLost = 0, iLeft = 0;
    const bool isPlayed = PlayOn(
        [&] {
            const std::vector<classic::GotuScript*> offered = OfferedTokens(*LocalSeat());
            // Now and then the local player lets the timer run out (at most twice), before the
            // roll or before the pick (not with a lone token: that one moves by itself).
            if (iLocalLost < 2 && offered.size() != 1 && game->iTurnCount > 6 && chance(4)) {
                ++iLocalLost;
                return false;
            }
            // The pick's own tap area (a token under another one on its square is hidden there).
            engine::TapArea* target = offered.empty() ? LocalSeat()->m_Button : offered[rng() % offered.size()]->boxCollider;
            target->Tap();
            return true;
        },
        [&](PlayerScript& seat) {
            if (row.iLeaveAtTurn > 0 && iLeft == 0 && game->iTurnCount >= row.iLeaveAtTurn) {
                // The last player in the room leaves, here, whoever holds the turn.
                ++iLeft;
                PlayerScript* leaver = nullptr;
                for (PlayerScript* s : game->Players) leaver = s->isMine ? leaver : s;
                leaver->RemodeOnlinePlayer(leaver->iOwnerId);
                return;
            }
            if (iRemoteLost < 3 && IsDeciding(seat) && game->iTurnCount > 4 && chance(3)) {
                ++iRemoteLost;
                seat._HeroScript->_CallbackTimeOver(0);
                return;
            }
            RemoteDecides(seat, 1 + static_cast<int>(rng() % 6), static_cast<int>(rng() % 4));
        });
    ASSERT_TRUE(isPlayed) << played.lastTurn;
    ASSERT_TRUE(game->isGameOver);
    EXPECT_GT(played.iTurns, 60) << "a whole match";
    EXPECT_GT(iLocalLost + iRemoteLost, 0);
    EXPECT_EQ(iLeft, row.iLeaveAtTurn > 0 ? 1 : 0);
    const std::vector<std::string> winners = match::MatchSettings::Get().arrWinnerList();
    // How the players saw their seats: each seat's badge in its player's colour, the board turned.
    std::map<std::string, std::string> badges;
    for (const PlayerScript* seat : game->arrPlayers) {
        if (seat->ActiveSelf() || seat->HasPlayerColour()) badges[seat->Name()] = seat->m_Gotu->SpriteName();
    }
    const float fBoardTurn = game->m_LudoBoardArea->Rotation();

    // Kept in the store with the offline matches, and read back as written.
    const std::optional<MatchRecord>& record = match::MatchRecorder::LastRecord();
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->game, "online");
    EXPECT_TRUE(record->isFinished);
    EXPECT_EQ(record->arrWinners, winners);
    EXPECT_EQ(match::ReplayStore::Latest(core::Service<core::IDataDirectory>::Require()), record);
    EXPECT_EQ(MatchRecord::FromText(record->ToText()), record);
    EXPECT_LT(record->ToText().size(), 24u << 10) << "a whole match in a few kB";
    ::testing::Test::RecordProperty("record_bytes", static_cast<int>(record->ToText().size()));
    ::testing::Test::RecordProperty("decisions", static_cast<int>(record->listDecisions.size()));
    int iLeaves = 0, iLostTurns = 0;
    for (const MatchRecord::Decision& decision : record->listDecisions) {
        iLeaves += decision.kind == MatchRecord::Kind::Leave ? 1 : 0;
        iLostTurns += decision.kind == MatchRecord::Kind::Roll && decision.iDie == 0 ? 1 : 0;
    }
    EXPECT_EQ(iLeaves, iLeft);
    EXPECT_EQ(iLostTurns, iLocalLost + iRemoteLost);

    // "Watch last match" on the online results leaves the room and plays it back offline, with
    // no tap and no message from the test.
    auto* results = dynamic_cast<online::OnlinePodiumScreen*>(game->onlinePodiumScreen);
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(harness->RunUntil([&] { return results->ActiveInHierarchy(); }, 5.0));
    harness->Advance(0.5);  // slid in
    testkit::Digest replayed;
    classic::LudoInGameScript::_OnTurnEnd = [&](const classic::LudoInGameScript& g) { testkit::AddTurn(replayed, g); };
    ASSERT_TRUE(results->m_WatchButton->ActiveInHierarchy());
    ASSERT_TRUE(harness->Tap(results->m_WatchButton)) << "something covers the button";
    EXPECT_FALSE(service->InRoom());
    ASSERT_TRUE(harness->RunUntil([&] { return harness->Find("replayPlayer") != nullptr; }, 5.0));
    game = classic::LudoInGameScript::Instance;
    ASSERT_FALSE(classic::LudoInGameScript::IsOnline());
    ASSERT_TRUE(match::MatchRecorder::IsPlayingOnline());
    ASSERT_TRUE(harness->RunUntil([&] { return game->SelectedPlayer != nullptr; }, 5.0));
    for (const PlayerScript* seat : game->Players) {
        EXPECT_EQ(seat->m_Gotu->SpriteName(), badges[seat->Name()]) << seat->Name();
        // The replay is played offline and still shows each seat's lives as they went.
        ASSERT_NE(seat->m_Life_Container, nullptr) << seat->Name();
        EXPECT_TRUE(seat->m_Life_Container->ActiveInHierarchy()) << seat->Name();
    }
    EXPECT_EQ(game->m_LudoBoardArea->Rotation(), fBoardTurn);
    const bool isReplayed = harness->RunUntil([&] { return game->podiumScreen->ActiveSelf(); }, 4 * 3600.0);
    auto* replay = harness->FindDeepAs<classic::OnlineReplay>("onlineReplay");
    ASSERT_NE(replay, nullptr);
    EXPECT_FALSE(replay->IsLost());
    ASSERT_TRUE(isReplayed) << "stalled after " << replayed.iTurns << " turns: " << replayed.lastTurn;
    EXPECT_EQ(replay->DecisionsMade(), static_cast<int>(record->listDecisions.size()));
    ASSERT_EQ(replayed.iTurns, played.iTurns);
    for (size_t i = 0; i < played.listTurns.size(); ++i) {
        ASSERT_EQ(replayed.listTurns[i], played.listTurns[i]) << "turn " << i + 1;
    }
    EXPECT_EQ(replayed.iHash, played.iHash);
    EXPECT_EQ(replayed.finishOrder, played.finishOrder);
    EXPECT_EQ(match::MatchSettings::Get().arrWinnerList(), winners);
}

TEST_F(OnlineMatchTest, AnOnlineMatchLeftPartWayIsKeptAsLeft) {
    OpenMatch(2);
    std::mt19937 rng(9);
    ASSERT_TRUE(PlayOn(
        [&] {
            const std::vector<classic::GotuScript*> offered = OfferedTokens(*LocalSeat());
            (offered.empty() ? LocalSeat()->m_Button : offered.front()->boxCollider)->Tap();
            return true;
        },
        [&](PlayerScript& seat) { RemoteDecides(seat, 1 + static_cast<int>(rng() % 6), 0); },
        [&] { return game->iTurnCount >= 12; }));
    harness->LoadScene("MainMenu");
    harness->Frame();
    const std::optional<MatchRecord>& record = match::MatchRecorder::LastRecord();
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->game, "online");
    EXPECT_FALSE(record->isFinished);
    EXPECT_GT(record->listDecisions.size(), 12u);
    EXPECT_EQ(record->arrOfPlayerName.size(), 3u);
    EXPECT_EQ(match::ReplayStore::Latest(core::Service<core::IDataDirectory>::Require()), record);
}

INSTANTIATE_TEST_SUITE_P(Seats, OnlineReplayTest,
                         ::testing::Values(Row{1, 0, 0, 1}, Row{1, 1, 0, 2}, Row{2, 1, 30, 3}, Row{3, 0, 0, 4},
                                           Row{3, 2, 45, 5}));

}  // namespace
}  // namespace onlinetest
