// Seeded computer-only matches of each game and seat count end in the same finishing order and
// pass through the same states, turn by turn, on every build and however the harness steps
// time. A change to the rules, the dice or the order of random draws moves these values; so
// does a speed-up that changes what a match does rather than how fast it runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ads/VM_AdMobAd.h"
#include "harness/MatchTest.h"
#include "sim/MatchDigest.h"
#include "classic/GotuScript.h"
#include "classic/LudoInGameScript.h"
#include "match/MatchSettings.h"
#include "classic/PlayerScript.h"
#include "match/PodiumScreen.h"
#include "classic/QuickStart.h"
#include "platform/headless/Harness.h"
#include "scenes/LudoInGameScene.h"
#include "scenes/SnakesLaddersInGameScene.h"
#include "snakes/QuickStart.h"
#include "snakes/SL_GotuScript.h"
#include "snakes/SL_PlayerScript.h"
#include "snakes/SnakesAndLadderGameScript.h"
#include "storage/Settings.h"
#include "scenes/OrvinScene.h"
#include "variant/OrvinGotuScript.h"
#include "variant/OrvinLudoInGameScript.h"
#include "variant/OrvinManagerScript.h"
#include "variant/OrvinPlayerScript.h"
#include "variant/QuickStart.h"

namespace {

constexpr double MATCH_LIMIT = 6 * 3600.0;  // game seconds

using testkit::AddTurn;
using testkit::Digest;

class MatchDigestTest : public ::testing::Test {
protected:
    // One engine at a time, each match on a fresh one (fresh settings, fresh board rotation).
    void NewHarness(uint64_t iSeed, double fMaxStep) {
        harness.reset();
        ads::VM_AdMobAd::Reset();
        platform::Harness::Options options;
        options.iSeed = iSeed;
        options.fMaxStep = fMaxStep;
        harness = std::make_unique<platform::Harness>(options);
    }
    void TearDown() override {
        classic::LudoInGameScript::_OnTurnEnd = nullptr;
        snakes::SnakesAndLadderGameScript::_OnTurnEnd = nullptr;
        variant::OrvinLudoInGameScript::_OnTurnEnd = nullptr;
        harness.reset();
        ads::VM_AdMobAd::Reset();
    }

    Digest PlayClassic(int iSeats, uint64_t iSeed, double fMaxStep) {
        NewHarness(iSeed, fMaxStep);
        classic::ApplyComputerOnlyMatch(iSeats);
        scenes::RegisterLudoInGameScene();
        Digest digest;
        classic::LudoInGameScript::_OnTurnEnd = [&](const classic::LudoInGameScript& game) { AddTurn(digest, game); };
        harness->LoadScene("LudoInGame");
        harness->Frame();
        const bool isDone = testkit::RunWatched(
            *harness,
            [] {
                auto* game = classic::LudoInGameScript::Instance;
                return game != nullptr && game->podiumScreen->ActiveSelf();
            },
            [&] { return std::to_string(digest.iTurns) + " turns, the last: " + digest.lastTurn; }, MATCH_LIMIT);
        EXPECT_TRUE(isDone) << "the classic match did not reach its results";
        for (const std::string& name : match::MatchSettings::Get().arrWinnerList()) digest.Add(name);
        return digest;
    }

    Digest PlaySnakes(int iSeats, uint64_t iSeed, double fMaxStep) {
        NewHarness(iSeed, fMaxStep);
        snakes::ApplyComputerOnlyMatch(iSeats);
        scenes::RegisterSnakesLaddersInGameScene();
        Digest digest;
        digest.Add("board " + std::to_string(storage::Settings::get().iTypeOFSLIndex));
        snakes::SnakesAndLadderGameScript::_OnTurnEnd = [&](const snakes::SnakesAndLadderGameScript& game) {
            AddTurn(digest, game);
        };
        harness->LoadScene("SnakesLaddersInGame");
        harness->Frame();
        const bool isDone = testkit::RunWatched(
            *harness,
            [] {
                auto* game = snakes::SnakesAndLadderGameScript::Instance;
                return game != nullptr && game->podiumScreen->ActiveSelf();
            },
            [&] { return std::to_string(digest.iTurns) + " turns, the last: " + digest.lastTurn; }, MATCH_LIMIT);
        EXPECT_TRUE(isDone) << "the snakes match did not reach its results";
        for (const std::string& name : storage::Settings::get().arrWinnerList) digest.Add(name);
        return digest;
    }

    Digest PlayVariant(int iSeats, uint64_t iSeed, double fMaxStep) {
        NewHarness(iSeed, fMaxStep);
        std::string error;
        EXPECT_EQ(variant::ApplyQuickStart({"--match", "variant", "--computer-only", std::to_string(iSeats)}, error),
                  variant::QuickStartResult::Ready);
        scenes::RegisterOrvinScene();
        Digest digest;
        variant::OrvinLudoInGameScript::_OnTurnEnd = [&](const variant::OrvinLudoInGameScript& game) {
            AddTurn(digest, game);
        };
        harness->LoadScene(variant::OrvinManagerScript::SCENE);
        harness->Frame();
        const bool isDone = testkit::RunWatched(
            *harness,
            [] {
                auto* game = variant::OrvinLudoInGameScript::Instance;
                return game != nullptr && game->podiumScreen->ActiveSelf();
            },
            [&] { return std::to_string(digest.iTurns) + " turns, the last: " + digest.lastTurn; }, MATCH_LIMIT);
        EXPECT_TRUE(isDone) << "the variant match did not reach its results";
        for (const std::string& name : storage::Settings::get().arrWinnerList) digest.Add(name);
        return digest;
    }

    Digest Play(const std::string& game, int iSeats, uint64_t iSeed, double fMaxStep) {
        if (game == "classic") return PlayClassic(iSeats, iSeed, fMaxStep);
        if (game == "snakes") return PlaySnakes(iSeats, iSeed, fMaxStep);
        return PlayVariant(iSeats, iSeed, fMaxStep);
    }

    std::unique_ptr<platform::Harness> harness;
};

struct Row {
    const char* game;  // "classic", "snakes" or "variant"
    int iSeats;
    uint64_t iSeed;
    int iTurns;
    const char* finishOrder;
    uint64_t iHash;
};

// Recorded from these builds. A row that moves on purpose (a rule or dice change) is recorded
// again from the failure message; a row that moves by accident is a lost replay.
const Row ROWS[] = {
    {"classic", 2, 11, 122, "BluePlayer", 0x5bd50b3cc3c7d304},
    {"classic", 3, 12, 317, "GreenPlayer,RedPlayer", 0xfb1e9a3c3f7b6c5d},
    {"classic", 4, 13, 397, "RedPlayer,YellowPlayer,GreenPlayer", 0xcfb7ce201edc7445},
    {"snakes", 2, 21, 71, "GreenPlayer", 0xe63de26518968fa6},
    {"snakes", 3, 22, 121, "GreenPlayer,RedPlayer", 0x3be0000be0c8ec14},
    {"snakes", 4, 23, 310, "RedPlayer,BluePlayer,GreenPlayer", 0x159d530689b40604},
    {"variant", 2, 31, 49, "YellowPlayer", 0xd0a4ca87c0236773},
    {"variant", 3, 32, 90, "RedPlayer,BluePlayer", 0x85870f78895bafd7},
    {"variant", 4, 33, 148, "BluePlayer,YellowPlayer,GreenPlayer", 0x74793289abc0e6a6},
};

TEST_F(MatchDigestTest, SeededMatchesEndAndPassThroughTheRecordedStates) {
    for (const Row& row : ROWS) {
        const std::string game = row.game;
        SCOPED_TRACE(game + " " + std::to_string(row.iSeats) + " seats, seed " + std::to_string(row.iSeed));
        // Small frames as in a window, and the simulator's long jumps: one match either way.
        const Digest fine = Play(game, row.iSeats, row.iSeed, 0.1);
        const Digest coarse = Play(game, row.iSeats, row.iSeed, 3600.0);
        EXPECT_EQ(fine.iTurns, row.iTurns);
        EXPECT_EQ(fine.finishOrder, row.finishOrder);
        EXPECT_EQ(fine.iHash, row.iHash) << std::hex << "0x" << fine.iHash;
        EXPECT_EQ(coarse.iTurns, fine.iTurns);
        EXPECT_EQ(coarse.iHash, fine.iHash) << "the match depends on how time is stepped";
    }
}

}  // namespace
