// Whole Orvin matches on the headless harness: through the quick start to the results for two
// people and for four seats with computers, through the screen's own menu and chooser into a
// match against the computer and back home, by keys only, and kept and watched again.

#include <gtest/gtest.h>

#include <set>

#include <memory>
#include <string>
#include <vector>

#include "core/IDataDirectory.h"
#include "core/Service.h"
#include "engine/Scenes.h"
#include "harness/MatchTest.h"
#include "match/DiceStatsScreen.h"
#include "match/MatchRecorder.h"
#include "match/ReplayPlayer.h"
#include "match/ReplayStore.h"
#include "match/PauseScreenScript.h"
#include "match/PodiumRow.h"
#include "match/PodiumScreen.h"
#include "menus/ExitScreenScript.h"
#include "scenes/OrvinScene.h"
#include "storage/Settings.h"
#include "variant/OrvinGotuScript.h"
#include "variant/OrvinLudoInGameScript.h"
#include "variant/OrvinLudoTileScript.h"
#include "variant/OrvinManagerScript.h"
#include "variant/OrvinPlayerScript.h"
#include "variant/Orv_ChoosePlayerScript.h"
#include "variant/OrvinRules.h"
#include "variant/QuickStart.h"

namespace variant {
namespace {

class OrvinMatchTest : public testkit::MatchTest {
protected:
    OrvinMatchTest() : MatchTest(3 * 3600.0) {}

    // args empty: the screen opens on its own main menu. isLookFramesSkipped: nothing is drawn,
    // as in the simulator.
    void Open(const std::vector<std::string>& args, uint64_t seed = 5, bool isLookFramesSkipped = false) {
        harness.reset();
        storage::Settings::ResetForFreshRun();
        NewHarness(seed, isLookFramesSkipped);
        scenes::RegisterOrvinScene();
        if (!args.empty()) {
            std::string error;
            ASSERT_EQ(ApplyQuickStart(args, error), QuickStartResult::Ready) << error;
        }
        harness->LoadScene(OrvinManagerScript::SCENE);
        harness->Frame();
        harness->Frame();  // seats shown by the first frame start on the second
        manager = harness->FindAs<OrvinManagerScript>(OrvinManagerScript::SCENE);
        game = manager != nullptr ? manager->orvinLudoInGameScript : nullptr;
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(game, nullptr);
    }

    bool IsPodiumUp() const override { return manager->podiumScreen->ActiveSelf(); }

    engine::TapArea* HumanTapTarget() const override {
        if (auto* close = harness->FindAs<engine::TapArea>("HouseAds/Interstitial/Card/CloseButton");
            close != nullptr && close->ActiveInHierarchy()) {
            return close;
        }
        return SeatTapTarget(game->Players);
    }

    std::string MatchState() const override {
        std::string state = "turn " + (game->SelectedPlayer != nullptr ? game->SelectedPlayer->Name() : "none");
        if (game->isGameOver) state += ", over";
        for (const OrvinPlayerScript* seat : game->Players) {
            state += "; " + seat->Name() + " threw " + std::to_string(seat->iChaalNumber) + " at";
            for (const OrvinGotuScript* gotu : seat->arrGotu) state += " " + std::to_string(gotu->iPos);
            if (seat->m_Button->IsEnabled()) state += ", die offered";
            if (seat->bIsFullFinish) state += ", finished";
        }
        return state;
    }

    std::vector<std::string> Rows(bool isStatus) const {
        std::vector<std::string> texts;
        for (match::PodiumRow* row : manager->podiumScreen->arrRows) {
            if (row->ActiveSelf()) texts.push_back(isStatus ? row->lbl_Status->Text() : row->lbl_Name->Text());
        }
        return texts;
    }

    OrvinPlayerScript* Seat(const std::string& key) const {
        for (OrvinPlayerScript* seat : game->Players) {
            if (seat->Name() == key) return seat;
        }
        return nullptr;
    }

    // A Red-and-Yellow pass-and-play match that Red starts, each seat throwing the faces given
    // in turn (then 2s, which move nothing from the waiting place).
    void OpenScripted(std::vector<int> red, std::vector<int> yellow, bool isLookFramesSkipped = false) {
        for (uint64_t seed = 1; seed < 40; ++seed) {
            Open({"--match", "variant", "--players", "Red,Yellow"}, seed, isLookFramesSkipped);
            if (game->SelectedPlayer->Name() == "RedPlayer") break;
        }
        ASSERT_EQ(game->SelectedPlayer->Name(), "RedPlayer");
        Script(Seat("RedPlayer"), std::move(red));
        Script(Seat("YellowPlayer"), std::move(yellow));
    }

    static void Script(OrvinPlayerScript* seat, std::vector<int> faces) {
        auto queue = std::make_shared<std::vector<int>>(std::move(faces));
        seat->randomRange = [queue](int, int) {
            int face = 2;
            if (!queue->empty()) {
                face = queue->front();
                queue->erase(queue->begin());
            }
            // The index of that face among the throw's faces 1..9.
            for (int k = 1; k < 10; ++k) {
                if (OrvinRules::arrDaiNumber[static_cast<size_t>(k)] == face) return k;
            }
            return 1;
        };
    }

    // Taps the die of the seat in turn and lets the throw show.
    void Throw(const std::string& key) {
        OrvinPlayerScript* seat = Seat(key);
        ASSERT_EQ(game->SelectedPlayer, seat);
        ASSERT_TRUE(harness->RunUntil([&] { return seat->m_Button->IsEnabled(); }, 5));
        ASSERT_TRUE(harness->Tap(seat->m_Button));
        harness->Advance(OrvinPlayerScript::ROLL_SECONDS + 0.05);
    }

    // Taps token i of the seat, which must be offered, and lets its move finish.
    void Move(const std::string& key, int i, double fSeconds) {
        OrvinGotuScript* gotu = Seat(key)->arrGotu[static_cast<size_t>(i)];
        SCOPED_TRACE("threw " + std::to_string(Seat(key)->iChaalNumber) + " waiting " + std::to_string(Seat(key)->WaitingCount()));
        ASSERT_TRUE(gotu->isTouchEnable);
        ASSERT_TRUE(harness->Tap(gotu->boxCollider));
        harness->Advance(fSeconds);
    }

    OrvinManagerScript* manager = nullptr;
    OrvinLudoInGameScript* game = nullptr;
};

TEST_F(OrvinMatchTest, ACaptureSendsTheTokenHomeAndGivesAnotherThrowOnceItIsThere) {
    OpenScripted({1}, {8, 1});
    Throw("RedPlayer");
    Move("RedPlayer", 0, 0.5);  // leaves for square 2
    OrvinGotuScript* red = Seat("RedPlayer")->arrGotu[0];
    ASSERT_EQ(red->CurrentTile()->iNumber, 2);
    Throw("YellowPlayer");
    Move("YellowPlayer", 0, 8 * 0.15 + 0.3);  // leaves with an 8 for square 3, safe: no capture
    OrvinGotuScript* yellow = Seat("YellowPlayer")->arrGotu[0];
    EXPECT_EQ(yellow->CurrentTile()->iNumber, 3);
    // The 8 gives Yellow another throw; a 1 then takes the token onto Red's square 2.
    Throw("YellowPlayer");
    Move("YellowPlayer", 0, 0.2 + 0.05);
    EXPECT_EQ(yellow->CurrentTile()->iNumber, 2);
    // Red walks home: 0.2 s pause, then 0.5 s for a token that got one square far.
    EXPECT_FALSE(red->isReadyToStart);
    harness->Advance(0.2 + 0.5 - 0.1);
    EXPECT_FALSE(red->isReadyToStart);
    EXPECT_FALSE(Seat("YellowPlayer")->m_Button->IsEnabled()) << "the extra throw waits for the walk home";
    harness->Advance(0.2);
    EXPECT_TRUE(red->isReadyToStart);
    EXPECT_EQ(red->Parent(), red->pathTile.front());
    EXPECT_EQ(game->SelectedPlayer, Seat("YellowPlayer"));
    EXPECT_TRUE(Seat("YellowPlayer")->m_Button->IsEnabled());
}

TEST_F(OrvinMatchTest, WalksAndACaptureEndAlikeWhetherTheirLooksAreDrawnOrSkipped) {
    // With nothing drawn (as the simulator runs) a walk and a captured token's way home are one
    // wait each, and nothing lights. Red walks 8, 4 and 2 squares to square 5; Yellow leaves with a 4 and a 2 onto
    // square 5 and sends Red home from 14 squares out. The game times, every clip but the step
    // sounds (all played, at the walk's start) and where the tokens end up must be those of the
    // match on screen.
    struct Outcome {
        double fRedHome = -1;
        double fNextThrow = -1;
        std::vector<std::string> clips;                     // in order
        std::vector<std::pair<std::string, double>> timed;  // all but the step sounds, with times
        engine::Vec2 redPosition, redScale, yellowPosition, yellowScale;
        int iRedDepth = 0, iYellowDepth = 0;
    };
    const std::string step = "Sounds/Audio/Move_Token";
    Outcome outcomes[2];
    for (bool isSkipped : {false, true}) {
        SCOPED_TRACE(isSkipped ? "looks skipped" : "looks drawn");
        OpenScripted({8, 4, 2}, {4, 2}, isSkipped);
        OrvinGotuScript* red = Seat("RedPlayer")->arrGotu[0];
        OrvinGotuScript* yellow = Seat("YellowPlayer")->arrGotu[0];
        // The highlight of the seat in turn and the rings of the tokens offered only show.
        ASSERT_TRUE(harness->RunUntil([&] { return Seat("RedPlayer")->m_Button->IsEnabled(); }, 5));
        EXPECT_EQ(Seat("RedPlayer")->m_HighLighter->ActiveSelf(), !isSkipped);
        Throw("RedPlayer");
        EXPECT_EQ(red->ringSprite->ActiveSelf(), !isSkipped);
        Move("RedPlayer", 0, 8 * 0.15 + 0.1);
        Throw("RedPlayer");
        Move("RedPlayer", 0, 4 * 0.2 + 0.1);
        Throw("RedPlayer");  // a 2 moves only that token, by itself, and the turn passes
        harness->Advance(OrvinPlayerScript::AUTO_TAP_DELAY + 2 * 0.2 + 0.1);
        ASSERT_EQ(red->CurrentTile()->iNumber, 5);
        Throw("YellowPlayer");
        Move("YellowPlayer", 0, 4 * 0.2 + 0.1);
        ASSERT_EQ(yellow->CurrentTile()->iNumber, 15);
        Throw("YellowPlayer");
        Outcome& outcome = outcomes[isSkipped ? 1 : 0];
        ASSERT_TRUE(harness->RunUntil([&] { return red->isReadyToStart; }, 5));
        outcome.fRedHome = harness->Now();
        ASSERT_TRUE(harness->RunUntil([&] { return Seat("YellowPlayer")->m_Button->IsEnabled(); }, 5));
        outcome.fNextThrow = harness->Now();
        harness->Advance(0.5);  // the layout's eases
        for (const auto& play : harness->Audio().Plays()) {
            outcome.clips.push_back(play.clip);
            if (play.clip != step) outcome.timed.emplace_back(play.clip, play.fTime);
        }
        EXPECT_EQ(red->Parent(), red->pathTile.front()) << "back at its waiting place";
        EXPECT_EQ(red->iPos, 1);
        ASSERT_EQ(yellow->CurrentTile()->iNumber, 5);
        EXPECT_EQ(yellow->CurrentTile()->GetListOfGotus(), std::vector<OrvinGotuScript*>{yellow});
        outcome.redPosition = red->Position();
        outcome.redScale = red->Scale();
        outcome.iRedDepth = red->gotu->Depth();
        outcome.yellowPosition = yellow->Position();
        outcome.yellowScale = yellow->Scale();
        outcome.iYellowDepth = yellow->gotu->Depth();
    }
    const Outcome& drawn = outcomes[0];
    const Outcome& skipped = outcomes[1];
    EXPECT_GT(drawn.fRedHome, 0);
    EXPECT_EQ(skipped.fRedHome, drawn.fRedHome) << "to the last bit";
    EXPECT_EQ(skipped.fNextThrow, drawn.fNextThrow);
    EXPECT_EQ(skipped.clips, drawn.clips);
    EXPECT_EQ(skipped.timed, drawn.timed);
    EXPECT_EQ(skipped.redPosition, drawn.redPosition);
    EXPECT_EQ(skipped.redScale, drawn.redScale);
    EXPECT_EQ(skipped.iRedDepth, drawn.iRedDepth);
    EXPECT_EQ(skipped.yellowPosition, drawn.yellowPosition);
    EXPECT_EQ(skipped.yellowScale, drawn.yellowScale);
    EXPECT_EQ(skipped.iYellowDepth, drawn.iYellowDepth);
}

// A token that reaches the centre reports "tap again": unless it was the seat's last, the seat
// throws again, whatever the throw was.
TEST_F(OrvinMatchTest, ATokenReachingTheCentreGivesAnotherThrow) {
    OpenScripted({8, 8, 4, 2, 2}, {});
    Throw("RedPlayer");
    Move("RedPlayer", 0, 8 * 0.15 + 0.1);  // position 8
    Throw("RedPlayer");
    Move("RedPlayer", 0, 8 * 0.15 + 0.1);  // position 16, the inner ring
    Throw("RedPlayer");
    Move("RedPlayer", 0, 4 * 0.2 + 0.1);   // position 20
    OrvinGotuScript* token = Seat("RedPlayer")->arrGotu[0];
    EXPECT_EQ(token->iPos - 1, 20);
    Throw("RedPlayer");  // a 2 moves only that token, by itself, and the turn passes
    harness->Advance(OrvinPlayerScript::AUTO_TAP_DELAY + 2 * 0.2 + 0.1);
    EXPECT_EQ(token->iPos - 1, 22);
    Throw("YellowPlayer");  // a 2 moves nothing of Yellow's
    harness->Advance(OrvinPlayerScript::NO_MOVE_WAIT_HUMAN + 0.1);
    Throw("RedPlayer");
    harness->Advance(OrvinPlayerScript::AUTO_TAP_DELAY + 2 * 0.2 + 0.1);
    EXPECT_TRUE(token->isFinish);
    EXPECT_EQ(Seat("RedPlayer")->iFinishGotuCount, 1);
    EXPECT_EQ(game->SelectedPlayer, Seat("RedPlayer"));
    EXPECT_TRUE(Seat("RedPlayer")->m_Button->IsEnabled());
}

// The pause panel lists the players of this match under the names they play by here, and its
// remove button takes the seat in turn out and hands the turn on.
TEST_F(OrvinMatchTest, ThePausePanelRemovesAPlayerOfThisMatch) {
    Open({"--match", "variant", "--players", "Red,Blue,Yellow"});
    std::vector<std::string> names;
    for (const OrvinPlayerScript* seat : game->arrPlayers) {
        if (seat->ActiveSelf()) names.push_back(seat->PlayerName);
    }
    EXPECT_EQ(storage::Settings::get().arrOfPlayerName, names);
    ASSERT_TRUE(harness->Tap(game->m_PauseButton));
    harness->Frame();
    match::PauseScreenScript* pause = manager->pauseScreenScript;
    ASSERT_TRUE(pause->ActiveSelf());
    OrvinPlayerScript* inTurn = game->SelectedPlayer;
    match::PodiumRow* row = nullptr;
    for (match::PodiumRow* candidate : pause->arrRows) {
        if (candidate->ActiveSelf() && candidate->lbl_Name->Text() == inTurn->PlayerName) row = candidate;
    }
    ASSERT_NE(row, nullptr) << inTurn->PlayerName << " is not listed";
    ASSERT_TRUE(harness->Tap(row->m_RemoveButton));
    harness->Frame();
    EXPECT_FALSE(pause->ActiveSelf());
    EXPECT_EQ(game->Players.size(), 2u);
    EXPECT_NE(game->SelectedPlayer, inTurn);
    EXPECT_TRUE(inTurn->arrGotu.empty());
    EXPECT_EQ(storage::Settings::get().arrOfPlayerName.size(), 2u);
}

TEST_F(OrvinMatchTest, AThrowThatMovesNothingPassesTheTurnAfterHalfASecond) {
    OpenScripted({3}, {});
    Throw("RedPlayer");  // a 3 moves no waiting token
    harness->Advance(OrvinPlayerScript::NO_MOVE_WAIT_HUMAN - 0.1);
    EXPECT_EQ(game->SelectedPlayer, Seat("RedPlayer"));
    harness->Advance(0.2);
    EXPECT_EQ(game->SelectedPlayer, Seat("YellowPlayer"));
    EXPECT_EQ(Seat("YellowPlayer")->m_SprtDice->SpriteName(), "Dice_3") << "the next seat's die shows the last throw";
}

TEST_F(OrvinMatchTest, TwoTokensOfOneColourShareASquareAndEveryFourThatMovesThrowsAgain) {
    OpenScripted({4, 4, 3}, {});
    Throw("RedPlayer");
    Move("RedPlayer", 0, 4 * 0.2 + 0.1);  // leaves with a 4 for square 11
    EXPECT_EQ(game->SelectedPlayer, Seat("RedPlayer")) << "a 4 that moved a token throws again";
    Throw("RedPlayer");
    Move("RedPlayer", 1, 4 * 0.2 + 0.4);
    OrvinLudoTileScript* tile = Seat("RedPlayer")->arrGotu[0]->CurrentTile();
    ASSERT_EQ(tile->iNumber, 11);
    EXPECT_EQ(tile->GetListOfGotus().size(), 2u);  // side by side, neither captured
    EXPECT_FLOAT_EQ(Seat("RedPlayer")->arrGotu[0]->Scale().x, 0.7f);
    EXPECT_EQ(game->SelectedPlayer, Seat("RedPlayer"));
}

TEST_F(OrvinMatchTest, TwoPeopleRedAndYellowToTheResults) {
    Open({"--match", "variant", "--players", "Red,Yellow"});
    ASSERT_EQ(game->Players.size(), 2u);
    EXPECT_EQ(game->listTiles.size(), 25u);
    EXPECT_GT(PlayToResults(), 0);
    const std::vector<std::string>& winners = storage::Settings::get().arrWinnerList;
    ASSERT_EQ(winners.size(), 2u);
    EXPECT_EQ(Rows(false), winners);
    EXPECT_EQ(Rows(true), (std::vector<std::string>{"Winner", "Looser"}));
    // The winner brought all four tokens to the centre; the other did not.
    const OrvinPlayerScript* first = game->Players[0]->PlayerName == winners[0] ? game->Players[0] : game->Players[1];
    EXPECT_TRUE(first->bIsFullFinish);
    EXPECT_EQ(first->iFinishGotuCount, 4);
}

TEST_F(OrvinMatchTest, FourSeatsWithThreeComputersToTheResultsInReverseSeatOrder) {
    Open({"--match", "variant", "--human", "Blue", "--computer", "3"}, 11);
    ASSERT_EQ(game->Players.size(), 4u);
    // Turn order is the reverse of the seat list (Red, Blue, Green, Yellow).
    std::vector<std::string> order;
    for (const OrvinPlayerScript* seat : game->Players) order.push_back(seat->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"YellowPlayer", "GreenPlayer", "BluePlayer", "RedPlayer"}));
    PlayToResults();
    EXPECT_EQ(Rows(false).size(), 4u);
    EXPECT_EQ(Rows(true), (std::vector<std::string>{"Winner", "Winner", "Winner", "Looser"}));
    testkit::ExpectBadgesOfTheirSeats(manager->podiumScreen->arrRows, game->Players);
}

TEST_F(OrvinMatchTest, WithNothingDrawnTheComputersDiceStayHiddenAndEveryThrowKeepsItsTime) {
    // A person and three computers to the results, with looks drawn and with them skipped: the
    // same throws (seat, value, game time) either way, and with nothing drawn no computer's die
    // ever shows while the person's still does.
    struct Throw {
        std::string seat;
        int iValue;
        double fTime;
        bool operator==(const Throw&) const = default;
    };
    std::vector<Throw> throws[2];
    for (bool isSkipped : {false, true}) {
        SCOPED_TRACE(isSkipped ? "looks skipped" : "looks drawn");
        Open({"--match", "variant", "--human", "Blue", "--computer", "3"}, 11, isSkipped);
        bool isComputerDieSeen = false;
        bool isPersonsDieSeen = false;
        OrvinLudoInGameScript::_OnRoll = [&](const OrvinPlayerScript& seat, int iValue) {
            throws[isSkipped ? 1 : 0].push_back({seat.Name(), iValue, harness->Now()});
            (seat.isAI ? isComputerDieSeen : isPersonsDieSeen) |= seat.m_Dice->ActiveSelf();
        };
        PlayToResults();
        OrvinLudoInGameScript::_OnRoll = {};
        EXPECT_EQ(isComputerDieSeen, !isSkipped);
        EXPECT_TRUE(isPersonsDieSeen);
    }
    ASSERT_GT(throws[0].size(), 20u);
    EXPECT_TRUE(throws[1] == throws[0]);
}

TEST_F(OrvinMatchTest, TheMenusPatternsSwitchFlipsTheStoredLookAndTheBoardPicturesHomeSquares) {
    Open({});
    auto* patterns = harness->FindAs<engine::Button>("Orvin/Orv_MainMenu/m_PatternsButton");
    auto* home = harness->FindDeepAs<engine::Sprite>("Square_3");  // red's home square
    ASSERT_NE(patterns, nullptr);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(patterns->Background()->SpriteName(), "PatternsOffButton");
    EXPECT_EQ(home->SpriteName(), "Orvin_HomeTile-Red");
    ASSERT_TRUE(harness->Tap(patterns));
    EXPECT_TRUE(storage::Settings::get().isPatterns());
    EXPECT_EQ(patterns->Background()->SpriteName(), "PatternsOnButton");
    EXPECT_EQ(home->SpriteName(), "Orvin_HomeTile-Red_Pattern");
}

TEST_F(OrvinMatchTest, TheChooserStartsAComputerMatchAndHomeReturnsToTheMenuForTheNext) {
    Open({});
    ASSERT_TRUE(manager->m_MaiMenuScreen->ActiveSelf());
    EXPECT_FALSE(game->ActiveSelf());
    ASSERT_TRUE(harness->Tap(harness->FindAs<engine::TapArea>("Orvin/Orv_MainMenu/m_PlayButton")));
    harness->Advance(0.5);
    ASSERT_TRUE(manager->orv_ChoosePlayerScript->ActiveSelf());
    ASSERT_TRUE(harness->Tap(manager->orv_ChoosePlayerScript->m_VsComButton));
    harness->Frame();
    const storage::Settings& settings = storage::Settings::get();
    EXPECT_TRUE(settings.IsAiMode);
    EXPECT_EQ(settings.iAiCounrt, 1);
    EXPECT_EQ(settings.PlayerNameInAiMode, "YellowPlayer");
    EXPECT_FALSE(manager->m_MaiMenuScreen->ActiveSelf());
    ASSERT_EQ(game->Players.size(), 2u);
    for (const OrvinPlayerScript* seat : game->Players) {
        EXPECT_EQ(seat->PlayerName, seat->isAI ? "Computer" : "You");
        EXPECT_EQ(seat->ColourKey(), seat->isAI ? "RedPlayer" : "YellowPlayer");
    }
    // The back key opens the pause panel and closes it; Main Menu goes home.
    harness->PressBack();
    harness->Frame();
    EXPECT_TRUE(manager->pauseScreenScript->ActiveSelf());
    harness->PressBack();
    harness->Frame();
    EXPECT_FALSE(manager->pauseScreenScript->ActiveSelf());
    const std::vector<OrvinLudoTileScript*> tiles = game->listTiles;
    harness->Advance(3.0);
    harness->Tap(game->m_PauseButton);
    harness->Frame();
    ASSERT_TRUE(harness->Tap(manager->pauseScreenScript->m_MainMenuButton));
    harness->Frame();
    EXPECT_TRUE(manager->m_MaiMenuScreen->ActiveSelf());
    EXPECT_FALSE(game->ActiveSelf());
    EXPECT_EQ(game->iLastChaalNumber, 1);
    // A pass-and-play match after it: no computer, the board as it was, the die showing 1.
    Orv_ChoosePlayerScript::WritePassAndPlay(3);
    manager->StartInGame();
    harness->Frame();
    EXPECT_FALSE(settings.IsAiMode);
    EXPECT_EQ(settings.iAiCounrt, 0);
    EXPECT_EQ(game->listTiles, tiles);
    ASSERT_EQ(game->Players.size(), 3u);
    EXPECT_EQ(game->SelectedPlayer->m_SprtDice->SpriteName(), "Dice_1");
    for (const OrvinPlayerScript* seat : game->Players) EXPECT_EQ(seat->arrGotu.size(), 4u);
    // On the menu the back key asks whether to quit.
    manager->GoToMainMenu();
    harness->PressBack();
    harness->Frame();
    EXPECT_TRUE(manager->exitScreenScript->ActiveSelf());
}

TEST_F(OrvinMatchTest, SeatsThatWereTheComputersPlayByKeysInTheNextMatch) {
    Open({"--match", "variant", "--human", "Blue", "--computer", "3"}, 11);
    harness->Advance(5.0);  // the computers have thrown and moved
    ASSERT_TRUE(harness->Tap(game->m_PauseButton));
    harness->Frame();
    ASSERT_TRUE(harness->Tap(manager->pauseScreenScript->m_MainMenuButton));
    harness->Frame();
    Orv_ChoosePlayerScript::WritePassAndPlay(4);
    manager->StartInGame();
    harness->Frame();
    ASSERT_EQ(game->Players.size(), 4u);
    std::set<std::string> thrownBySpace;
    for (int i = 0; i < 200 && thrownBySpace.size() < 4; ++i) {
        ASSERT_TRUE(RunMatchUntil([&] { return HumanTapTarget() != nullptr; }));
        engine::TapArea* target = HumanTapTarget();
        const OrvinPlayerScript* seat = game->SelectedPlayer;
        if (target == seat->m_Button) {
            harness->PressSpace();
            if (!target->IsEnabled()) thrownBySpace.insert(seat->Name());
        } else {
            harness->PressKey(engine::Key::Tab);
            harness->PressReturn();
        }
    }
    EXPECT_EQ(thrownBySpace.size(), 4u) << "every seat answers Space, the computers' of the last match too";
}

// Keys only: Space throws, a number key or Tab and Return pick among the tokens that may move,
// Tab and Return close the full-screen ads.
TEST_F(OrvinMatchTest, TwoPeopleToTheResultsByKeysOnly) {
    Open({"--match", "variant", "--players", "Red,Yellow"});
    int iPicks = 0;
    while (!IsPodiumUp()) {
        ASSERT_TRUE(RunMatchUntil([&] { return IsPodiumUp() || HumanTapTarget() != nullptr; }));
        if (IsPodiumUp()) break;
        engine::TapArea* target = HumanTapTarget();
        bool isDie = false;
        int iToken = -1;
        for (const OrvinPlayerScript* seat : game->Players) {
            isDie = isDie || target == seat->m_Button;
            for (size_t i = 0; i < seat->arrGotu.size(); ++i) {
                if (seat->arrGotu[i]->boxCollider == target) iToken = static_cast<int>(i);
            }
        }
        if (isDie) {
            harness->PressSpace();
        } else if (iToken >= 0 && iPicks++ % 2 == 0) {
            harness->PressKey(static_cast<engine::Key>(static_cast<int>(engine::Key::Digit1) + iToken));
        } else {
            harness->PressKey(engine::Key::Tab);
            harness->PressReturn();
        }
        EXPECT_FALSE(target->IsEnabled() && target->ActiveInHierarchy()) << "the key answered " << target->Path();
    }
    EXPECT_GT(iPicks, 4);
    EXPECT_EQ(storage::Settings::get().arrWinnerList.size(), 2u);
}

// Keys only against the computer: Space throws, the focus walks the movable tokens only and
// Return picks, P opens the pause panel (where Space throws nothing) and Tab and Return reach
// its dice button; Escape closes the dice panel; the results' Home is reached by Tab and Return.
TEST_F(OrvinMatchTest, AMatchAgainstTheComputerByKeysOnlyWithThePauseAndDicePanels) {
    Open({"--match", "variant", "--human", "Yellow", "--computer", "1"}, 7);
    OrvinPlayerScript* person = nullptr;
    for (OrvinPlayerScript* seat : game->Players) person = seat->isAI ? person : seat;
    ASSERT_NE(person, nullptr);
    auto movable = [&] {
        std::vector<OrvinGotuScript*> list;
        for (OrvinGotuScript* gotu : person->arrGotu) {
            if (gotu->boxCollider->IsEnabled() && gotu->isTouchEnable) list.push_back(gotu);
        }
        return list;
    };
    auto isFocused = [](const OrvinGotuScript* gotu) {
        const engine::Node* frame = gotu->Child("m_KeyFocus");
        return frame != nullptr && frame->ActiveSelf();
    };
    auto isDieOffered = [&] { return person->m_Button->IsEnabled() && person->m_Button->ActiveInHierarchy(); };
    int iThrows = 0, iFocusPicks = 0;
    bool isPanelSeen = false;
    while (!IsPodiumUp()) {
        ASSERT_TRUE(RunMatchUntil([&] { return IsPodiumUp() || isDieOffered() || !movable().empty(); }));
        if (IsPodiumUp()) break;
        if (isDieOffered()) {
            if (!isPanelSeen && iThrows == 6) {
                harness->PressKey(engine::Key::P);
                ASSERT_TRUE(manager->pauseScreenScript->ActiveSelf());
                harness->PressSpace();
                EXPECT_TRUE(isDieOffered()) << "Space throws nothing under the pause panel";
                auto* dice = dynamic_cast<engine::Button*>(manager->pauseScreenScript->m_DiceButton);
                ASSERT_NE(dice, nullptr);
                for (int i = 0; i < 12 && !dice->IsKeyFocused(); ++i) harness->PressKey(engine::Key::Tab);
                ASSERT_TRUE(dice->IsKeyFocused());
                harness->PressReturn();
                match::DiceStatsScreen* panel = manager->pauseScreenScript->m_DiceStatsScreen;
                ASSERT_TRUE(panel->ActiveSelf());
                int iCounted = 0;
                for (engine::Label* face : panel->totalsRow.arrFaces) iCounted += face->ActiveSelf() ? std::stoi(face->Text()) : 0;
                EXPECT_EQ(iCounted, iThrows) << "the person's own throws in the totals";
                harness->PressBack();
                EXPECT_FALSE(panel->ActiveSelf());
                EXPECT_TRUE(manager->pauseScreenScript->ActiveSelf()) << "Escape closes the dice panel only";
                harness->PressKey(engine::Key::P);
                ASSERT_FALSE(manager->pauseScreenScript->ActiveSelf());
                isPanelSeen = true;
            }
            harness->PressSpace();
            ++iThrows;
            continue;
        }
        const std::vector<OrvinGotuScript*> list = movable();
        if (list.size() == 1) {
            harness->PressKey(static_cast<engine::Key>(static_cast<int>(engine::Key::Digit1) + list.front()->iGotuIndex));
        } else {
            harness->PressKey(engine::Key::Tab);
            ASSERT_TRUE(isFocused(list.front()));
            for (size_t i = 1; i <= list.size(); ++i) {
                harness->PressKey(engine::Key::Right);
                EXPECT_TRUE(isFocused(list[i % list.size()])) << "the focus walks the movable tokens, round";
            }
            harness->PressReturn();
            ++iFocusPicks;
        }
        harness->Frame();
        EXPECT_TRUE(movable().empty()) << "the key picked a token";
    }
    EXPECT_TRUE(isPanelSeen);
    EXPECT_GT(iFocusPicks, 1);
    harness->Advance(1.0);
    harness->PressKey(engine::Key::Tab);
    auto* home = dynamic_cast<engine::Button*>(manager->podiumScreen->m_HomeButton);
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->IsKeyFocused());
    harness->PressReturn();
    harness->Frame();
    EXPECT_TRUE(manager->m_MaiMenuScreen->ActiveSelf());
}

// A match is kept when it ends and "Watch last match" plays it again on a fresh screen to the
// same results; Home leaves the replay for the screen's menu, and a match left part-way is kept
// as left.
TEST_F(OrvinMatchTest, AKeptMatchIsWatchedFromItsResultsAndALeftOneIsKeptAsLeft) {
    Open({"--match", "variant", "--human", "Yellow", "--computer", "1"}, 9);
    const int iTaps = PlayToResults();
    ASSERT_TRUE(IsPodiumUp());
    const std::vector<std::string> winners = storage::Settings::get().arrWinnerList;
    const std::optional<match::MatchRecord> record = match::MatchRecorder::LastRecord();
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->game, "orvin");
    EXPECT_TRUE(record->isFinished);
    EXPECT_EQ(record->arrWinners, winners);
    EXPECT_EQ(record->listDecisions.size(), static_cast<size_t>(iTaps)) << "the person's taps, not the computer's";
    for (const match::MatchRecord::Decision& decision : record->listDecisions) EXPECT_EQ(decision.seat, "yellow");
    EXPECT_EQ(match::ReplayStore::Latest(core::Service<core::IDataDirectory>::Require()), record);

    harness->Frame();
    ASSERT_TRUE(manager->podiumScreen->m_WatchButton->ActiveInHierarchy());
    ASSERT_TRUE(harness->Tap(manager->podiumScreen->m_WatchButton)) << "something covers the button";
    ASSERT_TRUE(harness->RunUntil([&] { return harness->Find("replayPlayer") != nullptr; }, 5.0));
    harness->Frame();  // the screen starts its match in its first frame
    manager = harness->FindAs<OrvinManagerScript>(OrvinManagerScript::SCENE);
    ASSERT_NE(manager, nullptr);
    game = manager->orvinLudoInGameScript;
    EXPECT_TRUE(match::MatchRecorder::IsPlayingBack());
    EXPECT_TRUE(game->ActiveSelf()) << "the replay starts at once";
    EXPECT_TRUE(RunMatchUntil([&] { return IsPodiumUp(); })) << "the replay makes the person's taps";
    EXPECT_EQ(storage::Settings::get().arrWinnerList, winners);
    auto* player = harness->FindAs<match::ReplayPlayer>("replayPlayer");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->DecisionsMade(), iTaps);
    EXPECT_FALSE(player->IsLost());
    harness->Frame();
    ASSERT_TRUE(harness->Tap(manager->podiumScreen->m_HomeButton));
    harness->Frame();
    EXPECT_TRUE(manager->m_MaiMenuScreen->ActiveSelf());
    EXPECT_EQ(harness->Find("replayPlayer"), nullptr) << "the bar goes with the replay";

    // A pass-and-play match left from its pause panel: kept as left.
    Orv_ChoosePlayerScript::WritePassAndPlay(2);
    manager->StartInGame();
    harness->Advance(5.0);
    EXPECT_FALSE(match::MatchRecorder::IsPlayingBack());
    manager->GoToMainMenu();
    const std::optional<match::MatchRecord>& left = match::MatchRecorder::LastRecord();
    ASSERT_TRUE(left.has_value());
    EXPECT_FALSE(left->isFinished);
    EXPECT_EQ(left->arrOfPlayers, (std::vector<std::string>{"RedPlayer", "YellowPlayer"}));
    EXPECT_EQ(left->iSerial, record->iSerial + 1);
}

}  // namespace
}  // namespace variant
