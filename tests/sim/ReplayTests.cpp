// A kept match plays again exactly: for every seat kind of classic Ludo, Snakes and Ladders and
// the 5 x 5 board, the replay of a played match reaches the same state at every turn and the
// same results, on an engine seeded differently and with no tap from the test, however the
// frames fall; pausing the replay holds the match without changing it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/VM_AdMobAd.h"
#include "classic/GotuScript.h"
#include "classic/LudoInGameScript.h"
#include "classic/PlayerScript.h"
#include "classic/QuickStart.h"
#include "engine/Engine.h"
#include "engine/Scenes.h"
#include "harness/MatchTest.h"
#include "match/MatchRecorder.h"
#include "match/PodiumScreen.h"
#include "match/ReplayPlayer.h"
#include "platform/headless/Harness.h"
#include "scenes/LudoInGameScene.h"
#include "scenes/OrvinScene.h"
#include "scenes/SnakesLaddersInGameScene.h"
#include "sim/MatchDigest.h"
#include "snakes/QuickStart.h"
#include "snakes/SL_GotuScript.h"
#include "snakes/SL_PlayerScript.h"
#include "snakes/SnakesAndLadderGameScript.h"
#include "storage/Settings.h"
#include "variant/OrvinGotuScript.h"
#include "variant/OrvinLudoInGameScript.h"
#include "variant/OrvinPlayerScript.h"
#include "variant/QuickStart.h"

namespace {

constexpr double MATCH_LIMIT = 4 * 3600.0;  // game seconds

// MatchTest's seat helper, reachable from this fixture.
struct SeatTargets : testkit::MatchTest {
    using testkit::MatchTest::SeatTapTarget;
};

using testkit::Digest;

struct Row {
    const char* game;  // "classic" or "snakes"
    std::vector<std::string> args;
    uint64_t iSeed;
};

class ReplayTest : public ::testing::Test {
protected:
    void NewHarness(uint64_t iSeed, platform::Harness::Options options = {}) {
        harness.reset();
        ads::VM_AdMobAd::Reset();
        storage::Settings::ResetForFreshRun();
        options.iSeed = iSeed;
        m_options = options;
        harness = std::make_unique<platform::Harness>(options);
        scenes::RegisterLudoInGameScene();
        scenes::RegisterSnakesLaddersInGameScene();
        scenes::RegisterOrvinScene();
        engine::Scenes::Register("MainMenu", [](engine::Node&) {});
    }
    void TearDown() override {
        classic::LudoInGameScript::_OnTurnEnd = nullptr;
        snakes::SnakesAndLadderGameScript::_OnTurnEnd = nullptr;
        variant::OrvinLudoInGameScript::_OnTurnEnd = nullptr;
        harness.reset();
        ads::VM_AdMobAd::Reset();
    }

    // Opens the scene and plays it to its results. With isTapping, the test taps for the
    // people as they would; without, the replay alone plays, while whenever the match offers a
    // die or a token the watcher taps it and presses keys of play, which must reach nothing. After
    // iPauseAfterTurns turns, the replay is paused for a while.
    Digest PlayOpened(const std::string& game, bool isTapping, int iPauseAfterTurns = -1) {
        Digest digest;
        Open(game, digest);
        auto isOver = [&] { return IsPodiumUp(game); };
        auto state = [&] { return std::to_string(digest.iTurns) + " turns, the last: " + digest.lastTurn; };
        bool isPaused = false;
        engine::TapArea* touched = nullptr;  // what the watcher tried last
        while (!isOver()) {
            const bool isMoved = testkit::RunWatched(
                *harness,
                [&] {
                    return isOver() || (isTapping && TapTarget(game) != nullptr) ||
                           (!isPaused && digest.iTurns == iPauseAfterTurns) ||
                           (!isTapping && TapTarget(game) != nullptr && TapTarget(game) != touched);
                },
                state, MATCH_LIMIT);
            if (!isMoved) break;
            if (!isTapping && !isOver() && TapTarget(game) != nullptr && TapTarget(game) != touched) {
                touched = TapTarget(game);
                TouchAsAWatcher(touched);
                continue;
            }
            if (!isPaused && digest.iTurns == iPauseAfterTurns) {
                isPaused = true;
                HoldPaused(digest);
                continue;
            }
            if (isOver()) break;
            TapAsAPerson(TapTarget(game));
        }
        AddWinners(digest);
        return digest;
    }

    void Open(const std::string& game, Digest& digest) {
        classic::LudoInGameScript::_OnTurnEnd = [&](const classic::LudoInGameScript& g) { testkit::AddTurn(digest, g); };
        snakes::SnakesAndLadderGameScript::_OnTurnEnd = [&](const snakes::SnakesAndLadderGameScript& g) {
            testkit::AddTurn(digest, g);
        };
        variant::OrvinLudoInGameScript::_OnTurnEnd = [&](const variant::OrvinLudoInGameScript& g) {
            testkit::AddTurn(digest, g);
        };
        const char* scene = game == "snakes" ? "SnakesLaddersInGame" : game == "orvin" ? "Orvin" : "LudoInGame";
        harness->LoadScene(scene);
        harness->Frame();
    }

    // Sets the seats of a row up as its game's quick start does.
    static void ApplySeats(const Row& row) {
        const std::string game = row.game;
        std::string error;
        if (game == "orvin") {
            ASSERT_EQ(variant::ApplyQuickStart(row.args, error), variant::QuickStartResult::Ready) << error;
        } else if (row.args.front() == "--computer-only") {
            const int iSeats = std::stoi(row.args.back());
            if (game == "snakes") snakes::ApplyComputerOnlyMatch(iSeats);
            else classic::ApplyComputerOnlyMatch(iSeats);
        } else if (game == "snakes") {
            ASSERT_TRUE(snakes::ApplyQuickStart(row.args, &error)) << error;
        } else {
            ASSERT_EQ(classic::ApplyQuickStart(row.args, error), classic::QuickStartResult::Ready) << error;
        }
    }
    static void AddWinners(Digest& digest) {
        for (const std::string& name : storage::Settings::get().arrWinnerList) digest.Add(name);
    }

    // Plays the open match to its results as a slow person on a desktop whose frames come at
    // uneven lengths: each die is rolled a while after it is offered, each token picked among
    // several likewise, and a lone movable token is tapped in the very frame in which it would
    // move by itself (the tap comes first in a frame, so it still counts).
    Digest PlayLate(const std::string& game) {
        constexpr float FRAMES[] = {0.016f, 0.041f, 0.029f, 0.07f, 0.011f};
        constexpr double PICK_AFTER = 0.3;  // seconds
        Digest digest;
        Open(game, digest);
        const double fEnd = harness->Now() + MATCH_LIMIT;
        const double fTapFrame = m_options.fFrameSeconds;
        engine::TapArea* offered = nullptr;
        double fOfferedAt = 0.0;
        size_t iFrame = 0;
        while (!IsPodiumUp(game) && harness->Now() < fEnd) {
            engine::TapArea* target = TapTarget(game);
            if (target != offered) fOfferedAt = harness->Now();
            offered = target;
            const double fTapAt = fOfferedAt + (MovableTokens(game) == 1 ? LoneTokenDelay(game) : PICK_AFTER);
            if (target != nullptr && harness->Now() + fTapFrame >= fTapAt) {
                TapAsAPerson(target);
                offered = nullptr;
                continue;
            }
            harness->Engine().Tick(FRAMES[iFrame++ % std::size(FRAMES)]);
        }
        EXPECT_TRUE(IsPodiumUp(game)) << "the match did not end";
        AddWinners(digest);
        return digest;
    }

    // The tokens a person may tap now; and how long a lone one waits before it moves by itself.
    static int MovableTokens(const std::string& game) {
        if (game == "snakes") return 0;
        auto count = [](const auto& seats) {
            int iMovable = 0;
            for (const auto* seat : seats) {
                for (const auto* gotu : seat->arrGotu) iMovable += gotu->boxCollider->IsEnabled() && gotu->isTouchEnable;
            }
            return iMovable;
        };
        if (game == "orvin") return count(variant::OrvinLudoInGameScript::Instance->Players);
        return count(classic::LudoInGameScript::Instance->Players);
    }
    static double LoneTokenDelay(const std::string& game) {
        return game == "orvin" ? variant::OrvinPlayerScript::AUTO_TAP_DELAY : classic::PlayerScript::SINGLE_MOVE_DELAY;
    }

    void ExpectSameMatch(const Digest& replayed, const Digest& played) {
        ASSERT_EQ(replayed.listTurns.size(), played.listTurns.size());
        for (size_t i = 0; i < played.listTurns.size(); ++i) {
            ASSERT_EQ(replayed.listTurns[i], played.listTurns[i]) << "turn " << i + 1 << " went another way";
        }
        EXPECT_EQ(replayed.finishOrder, played.finishOrder);
        EXPECT_EQ(replayed.iHash, played.iHash);
    }

    void TapAsAPerson(engine::TapArea* target) {
        // Tokens of one colour on one square overlap; the top one stands for them all.
        engine::TapArea* top = harness->Engine().HitTest(target->WorldPosition());
        if (top != nullptr && top != target && top->Path() == target->Path()) target = top;
        EXPECT_TRUE(harness->Tap(target)) << "something covers the tap target";
    }

    // What someone watching might do: tap the die or token the match offers, and press the
    // keys that pick a token.
    void TouchAsAWatcher(engine::TapArea* target) {
        EXPECT_FALSE(harness->Tap(target)) << "the watcher's tap reached the match";
        for (engine::Key key : {engine::Key::Digit1, engine::Key::Digit2, engine::Key::Return}) harness->PressKey(key);
    }

    // Pauses the replay for a while: no turn may end and no tap be made meanwhile.
    void HoldPaused(const Digest& digest) {
        auto* player = harness->FindAs<match::ReplayPlayer>("replayPlayer");
        ASSERT_NE(player, nullptr);
        const int iTurns = digest.iTurns;
        const int iMade = player->DecisionsMade();
        EXPECT_TRUE(harness->Tap(player->m_PauseButton)) << "the bar is covered";
        EXPECT_TRUE(player->IsPlaybackPaused());
        harness->Advance(30.0);
        EXPECT_EQ(digest.iTurns, iTurns) << "the match went on under the paused replay";
        EXPECT_EQ(player->DecisionsMade(), iMade);
        EXPECT_TRUE(harness->Tap(player->m_PauseButton));
        EXPECT_FALSE(player->IsPlaybackPaused());
    }

    static bool IsPodiumUp(const std::string& game) {
        if (game == "snakes") {
            auto* g = snakes::SnakesAndLadderGameScript::Instance;
            return g != nullptr && g->podiumScreen->ActiveSelf();
        }
        if (game == "orvin") {
            auto* g = variant::OrvinLudoInGameScript::Instance;
            return g != nullptr && g->podiumScreen->ActiveSelf();
        }
        auto* g = classic::LudoInGameScript::Instance;
        return g != nullptr && g->podiumScreen->ActiveSelf();
    }
    static engine::TapArea* TapTarget(const std::string& game) {
        if (game == "snakes") return SeatTargets::SeatTapTarget(snakes::SnakesAndLadderGameScript::Instance->Players);
        if (game == "orvin") return SeatTargets::SeatTapTarget(variant::OrvinLudoInGameScript::Instance->Players);
        return SeatTargets::SeatTapTarget(classic::LudoInGameScript::Instance->Players);
    }

    std::unique_ptr<platform::Harness> harness;
    platform::Harness::Options m_options;
};

TEST_F(ReplayTest, AReplayPassesThroughTheSameStatesAndResultsForEverySeatKind) {
    const Row ROWS[] = {
        {"classic", {"--match", "classic", "--players", "Red,Green,Blue"}, 41},
        {"classic", {"--match", "classic", "--human", "Yellow", "--computer", "1"}, 42},
        {"classic", {"--match", "classic", "--human", "Blue", "--computer", "3"}, 43},
        {"classic", {"--computer-only", "4"}, 44},
        {"snakes", {"--match", "snakes", "--players", "Red,Blue"}, 51},
        {"snakes", {"--match", "snakes", "--human", "Green", "--computer", "2"}, 52},
        {"snakes", {"--computer-only", "3"}, 53},
        {"orvin", {"--match", "variant", "--players", "Red,Blue,Yellow"}, 71},
        {"orvin", {"--match", "variant", "--human", "Yellow", "--computer", "1"}, 72},
        {"orvin", {"--match", "variant", "--human", "Green", "--computer", "3"}, 73},
        {"orvin", {"--match", "variant", "--computer-only", "4"}, 74},
    };
    for (const Row& row : ROWS) {
        const std::string game = row.game;
        SCOPED_TRACE(game + " " + ::testing::PrintToString(row.args));
        NewHarness(row.iSeed);
        ApplySeats(row);
        const Digest played = PlayOpened(game, true);
        ASSERT_TRUE(match::MatchRecorder::LastRecord().has_value());
        // The replay reads the record as stored, on an engine whose generator starts elsewhere.
        const std::string text = match::MatchRecorder::LastRecord()->ToText();
        EXPECT_LT(text.size(), 10u << 10) << "a kept match stays a small file";
        std::optional<match::MatchRecord> record = match::MatchRecord::FromText(text);
        ASSERT_TRUE(record.has_value());
        EXPECT_TRUE(record->isFinished);
        NewHarness(row.iSeed + 1000);
        match::MatchRecorder::PreparePlayback(*record);
        // The pass-and-play rows also pause the replay part-way.
        const bool isPauseRow = !record->isAiMode;
        const Digest replayed = PlayOpened(game, false, isPauseRow ? played.iTurns / 2 : -1);
        EXPECT_TRUE(match::MatchRecorder::IsPlayingBack());
        auto* player = harness->FindAs<match::ReplayPlayer>("replayPlayer");
        ASSERT_NE(player, nullptr);
        EXPECT_FALSE(player->IsLost());
        EXPECT_EQ(player->DecisionsMade(), static_cast<int>(record->listDecisions.size()));
        ExpectSameMatch(replayed, played);
        EXPECT_EQ(storage::Settings::get().arrWinnerList, record->arrWinners);
        EXPECT_EQ(match::MatchRecorder::LastRecord()->ToText(), text) << "a replay is not kept as a new match";
    }
}

// A replay does not depend on how the frames of the recording and of the replay fell: a
// person who taps late (a lone token in the last frame before it would move by itself) is
// replayed exactly whether the replay steps to each event, or frame by frame at another length.
TEST_F(ReplayTest, ALateTapIsReplayedWhateverTheFrameLengths) {
    struct Step {
        bool isFastForward;
        float fFrameSeconds;
    };
    const Row ROWS[] = {
        {"classic", {"--match", "classic", "--players", "Red,Green,Blue"}, 61},
        {"classic", {"--match", "classic", "--human", "Green", "--computer", "1"}, 62},
        {"snakes", {"--match", "snakes", "--players", "Yellow,Blue"}, 63},
        {"orvin", {"--match", "variant", "--players", "Red,Yellow"}, 64},
    };
    for (const Row& row : ROWS) {
        SCOPED_TRACE(std::string(row.game) + " " + ::testing::PrintToString(row.args));
        platform::Harness::Options recording;
        recording.isFastForward = false;
        recording.fFrameSeconds = 0.037f;
        NewHarness(row.iSeed, recording);
        ApplySeats(row);
        const Digest played = PlayLate(row.game);
        ASSERT_TRUE(match::MatchRecorder::LastRecord().has_value());
        const std::string text = match::MatchRecorder::LastRecord()->ToText();
        for (const Step step : {Step{true, 1.0f / 60.0f}, Step{false, 0.023f}, Step{false, 0.053f}}) {
            SCOPED_TRACE(step.isFastForward ? "replayed event by event" : "replayed in frames of " + std::to_string(step.fFrameSeconds));
            platform::Harness::Options replaying;
            replaying.isFastForward = step.isFastForward;
            replaying.fFrameSeconds = step.fFrameSeconds;
            NewHarness(row.iSeed + 1000, replaying);
            std::optional<match::MatchRecord> record = match::MatchRecord::FromText(text);
            ASSERT_TRUE(record.has_value());
            match::MatchRecorder::PreparePlayback(*record);
            const Digest replayed = PlayOpened(row.game, false);
            auto* player = harness->FindAs<match::ReplayPlayer>("replayPlayer");
            ASSERT_NE(player, nullptr);
            EXPECT_FALSE(player->IsLost());
            EXPECT_EQ(player->DecisionsMade(), static_cast<int>(record->listDecisions.size()));
            ExpectSameMatch(replayed, played);
        }
    }
}

}  // namespace
