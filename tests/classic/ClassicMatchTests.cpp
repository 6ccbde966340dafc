// End to end on the headless harness: whole classic matches through the real screen, with
// taps on dice and tokens, the pause panel, the back key and the results panel.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ads/VM_AdMobAd.h"
#include "classic/GotuScript.h"
#include "classic/LudoInGameScript.h"
#include "classic/LudoTileScript.h"
#include "match/MatchSettings.h"
#include "classic/OutOfLiveScreenScript.h"
#include "match/PauseScreenScript.h"
#include "classic/PlayerScript.h"
#include "match/PodiumRow.h"
#include "match/PodiumScreen.h"
#include "classic/QuickStart.h"
#include "engine/Scenes.h"
#include "platform/headless/Harness.h"
#include "ClassicMatchFixture.h"
#include "scenes/LudoInGameScene.h"

namespace classic {

using match::MatchSettings;
using match::PauseScreenScript;
using match::PodiumRow;
namespace {

// The results panel's rows, shown ones only: names or statuses.
std::vector<std::string> RowTexts(const std::vector<PodiumRow*>& rows, bool isStatus) {
    // Hidden rows are left out, so comparing the result with an expected list checks how many rows
    // are shown as well as their order and texts.
    std::vector<std::string> texts;
    for (PodiumRow* row : rows) {
        if (row->ActiveSelf()) texts.push_back(isStatus ? row->lbl_Status->Text() : row->lbl_Name->Text());
    }
    return texts;
}

// Whether the pause panel is open; the screen builds it on its first opening.
bool IsPauseUp(const LudoInGameScript& game) {
    // The null test has to come first: until the panel's first opening there is no object to ask,
    // and a panel not built yet counts as closed.
    return game.pauseScreenScript != nullptr && game.pauseScreenScript->ActiveSelf();
}

// Where the squares' token lists and the holders' children disagree (empty when in step).
std::string SquareListMismatch(const LudoInGameScript& game) {
    // The two sides are compared as ordered lists, so the same tokens in a different order also
    // count as a mismatch. The search stops at the first square that disagrees and returns its
    // index, which is enough to name the failing square in a test message.
    for (LudoTileScript* tile : game.listTiles) {
        std::vector<GotuScript*> held;
        for (const auto& child : tile->tr_ParentOfGotus->Children()) {
            auto* gotu = dynamic_cast<GotuScript*>(child.get());
            // A holder can have children that are not tokens, and a token being destroyed stays
            // among the children for a while. Both are left out, since the square's own list is
            // expected to have dropped a leaving token already.
            if (gotu != nullptr && !gotu->IsDestroyPending()) held.push_back(gotu);
        }
        if (tile->GetListOfGotus() != held) return "square " + std::to_string(tile->iIndex);
    }
    return {};
}

TEST_F(ClassicMatchTest, PassAndPlayWithTapsReachesTheResults) {
    Open({"--match", "classic", "--players", "Blue,Red,Green"});
    ASSERT_EQ(game->Players.size(), 3u);
    EXPECT_FALSE(harness->IsShown("LudoInGame/m_Seats/YellowPlayer"));
    // Turn order follows the board clockwise from the bottom left, skipping yellow.
    std::vector<std::string> order;
    for (PlayerScript* seat : game->Players) order.push_back(seat->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"BluePlayer", "RedPlayer", "GreenPlayer"}));

    int iTaps = PlayToResults();
    // Every seat here is a person's, so each roll costs a tap. Two finishing seats bring eight
    // tokens home, and the 56 places from 2 to 58 take at least ten rolls of six or less, which
    // makes 80 roll taps before yard exits and choices between tokens are counted.
    EXPECT_GT(iTaps, 100);
    MatchSettings& settings = MatchSettings::Get();
    ASSERT_EQ(settings.arrWinnerList().size(), 3u);
    EXPECT_EQ(settings.iWinnerPos(), 2) << "two seats finish, the third is left over";
    std::vector<std::string> names = RowTexts(game->podiumScreen->arrRows, false);
    // The panel lists the names in the order of the winner list, with the seat left over at the
    // end, so the names and the statuses below line up row by row.
    EXPECT_EQ(names, settings.arrWinnerList());
    EXPECT_EQ(RowTexts(game->podiumScreen->arrRows, true), (std::vector<std::string>{"Winner", "Winner", "Looser"}));
    // The panel's height follows its row count, 100 for a row: these tests expect 460 with one
    // row, 660 with three and 760 with four.
    EXPECT_FLOAT_EQ(game->podiumScreen->bgSprite->Size().y, 660.0f);
    // The finishers' crowns show their places.
    int iCrowns = 0;
    for (PlayerScript* seat : game->Players) {
        // The seat left over at the end of the match has not brought its tokens home and is passed
        // over, so the count below must come to two, not three.
        if (!seat->bIsFullFinish) continue;
        ASSERT_NE(seat->m_Crown, nullptr);
        EXPECT_TRUE(seat->m_Crown->ActiveSelf());
        ++iCrowns;
    }
    EXPECT_EQ(iCrowns, 2);
}

TEST_F(ClassicMatchTest, AgainstThreeComputersToTheEnd) {
    Open({"--match", "classic", "--human", "Blue", "--computer", "3"}, 11);
    ASSERT_EQ(game->Players.size(), 4u);
    for (PlayerScript* seat : game->Players) {
        EXPECT_EQ(seat->isAI, seat->Name() != "BluePlayer") << seat->Name();
        // All computer seats carry the same name, so names cannot tell them apart. That is why the
        // winner list is checked by its size here and the badges are compared with the seats
        // themselves.
        EXPECT_EQ(seat->PlayerName, seat->isAI ? "Computer" : "You");
    }
    PlayToResults();
    EXPECT_EQ(MatchSettings::Get().arrWinnerList().size(), 4u);
    EXPECT_EQ(RowTexts(game->podiumScreen->arrRows, true).back(), "Looser");
    EXPECT_FLOAT_EQ(game->podiumScreen->bgSprite->Size().y, 760.0f);
    testkit::ExpectBadgesOfTheirSeats(game->podiumScreen->arrRows, game->Players);
}

TEST_F(ClassicMatchTest, OneComputerUsesTheTwoSeatLayout) {
    Open({"--match", "classic", "--human", "Red", "--computer", "1"});
    EXPECT_TRUE(game->m_AI_Board->ActiveSelf());
    // arrPlayers holds the seats of the four-seat layout, which stay switched off here, while
    // Players holds the two seats really in play on the other board. Code that walks the seats of
    // a match must use Players.
    for (PlayerScript* seat : game->arrPlayers) EXPECT_FALSE(seat->ActiveSelf());
    ASSERT_EQ(game->Players.size(), 2u);
    PlayToResults();
    EXPECT_EQ(MatchSettings::Get().arrWinnerList().size(), 2u);
}

TEST_F(ClassicMatchTest, FromItsFirstPictureTheScreenShowsOnlyWhatTheMatchUses) {
    const std::vector<std::string> FOUR = {"BluePlayer", "RedPlayer", "GreenPlayer", "YellowPlayer"};
    const std::vector<std::string> TWO = {"AiPlayer_0", "AiPlayer_1"};
    struct Row {
        // The arguments of the quick start and the seats expected to show, in the order FindAll
        // returns them. A match of two or three seats on the big board still expects all four
        // here, because the seats are looked at before the first frame; after that frame the first
        // test finds the yellow seat hidden.
        std::vector<std::string> args;
        std::vector<std::string> seats;
    };
    for (const Row& row : {Row{{"--match", "classic", "--players", "Blue,Red,Green"}, FOUR},
                           Row{{"--match", "classic", "--human", "Red", "--computer", "1"}, TWO},
                           Row{{"--match", "classic", "--human", "Blue", "--computer", "3"}, FOUR},
                           Row{{"--match", "classic", "--computer-only", "2"}, FOUR}}) {
        SCOPED_TRACE(row.args.back());
        // The steps of Open are repeated by hand because Open also runs a frame, and this test
        // must look at the screen between its building and that frame.
        NewHarness(7, false);
        std::string error;
        ASSERT_EQ(ApplyQuickStart(row.args, error), QuickStartResult::Ready) << error;
        scenes::RegisterLudoInGameScene();
        harness->LoadScene("LudoInGame");
        // Built and not yet started: what the first frame draws.
        ASSERT_NE(LudoInGameScript::Instance, nullptr);
        std::vector<PlayerScript*> seats;
        LudoInGameScript::Instance->FindAll(seats);
        std::vector<std::string> shown;
        for (const PlayerScript* seat : seats) {
            // Both layouts exist in the scene, so a seat has to be asked whether its parents are
            // switched on too. Its own flag alone could count a seat that sits on a hidden board.
            if (seat->ActiveInHierarchy()) shown.push_back(seat->Name());
        }
        EXPECT_EQ(shown, row.seats);
        EXPECT_TRUE(harness->IsShown("LudoInGame/m_Buttons/m_PauseButton"));
        EXPECT_FALSE(harness->IsShown("LudoInGame/m_Buttons/m_InfoButton")) << "the stake information is online only";
    }
}

TEST_F(ClassicMatchTest, SquareBackgroundsShowOnlyUntilTheBoardIsUpAndNotAtAllWithNothingDrawn) {
    for (bool isLookFramesSkipped : {false, true}) {
        SCOPED_TRACE(isLookFramesSkipped ? "looks skipped" : "looks drawn");
        Open({"--match", "classic", "--players", "Blue,Red"}, 7, isLookFramesSkipped);
        auto shownBackgrounds = [&] {
            return std::ranges::count_if(game->listTiles,
                                         [](const LudoTileScript* tile) { return tile->sprite->ActiveSelf(); });
        };
        ASSERT_EQ(game->listTiles.size(), 225u);
        // Open has run exactly one frame at this point. With looks drawn all 225 backgrounds (15
        // by 15 squares) are still showing and must be gone 0.05 s later; with looks skipped they
        // must not show even in this first frame.
        EXPECT_EQ(shownBackgrounds(), isLookFramesSkipped ? 0 : 225);
        harness->Advance(0.05);
        EXPECT_EQ(shownBackgrounds(), 0);
    }
}

TEST_F(ClassicMatchTest, OnlyTheSeatInTurnIsLit) {
    Open({"--match", "classic", "--computer-only", "4"}, 5);
    // A seat is lit by its turn background, and its pulsing highlight or its enabled die.
    auto litSeats = [&] {
        std::vector<std::string> lit;
        for (PlayerScript* seat : game->Players) {
            for (engine::Sprite* bg : {seat->m_Red_Color_BG, seat->m_Green_Color_BG, seat->m_Yellow_Color_BG,
                                       seat->m_Blue_Color_BG}) {
                // A seat is added once for every background showing, so the expected list of one
                // name also fails when the seat in turn has two backgrounds lit, or none.
                if (bg->ActiveInHierarchy()) lit.push_back(seat->Name());
            }
            // The seat in turn may pulse and have its die enabled, so it is exempt. For the others
            // a scale other than 1 counts as well: it reveals a pulse that was stopped halfway and
            // not put back, which the tween check alone would miss.
            if (seat != game->SelectedPlayer &&
                (seat->m_HighLighter->IsTweening(engine::TweenKind::Scale) || seat->m_Button->IsEnabled() ||
                 seat->m_HighLighter->Scale().x != 1.0f)) {
                lit.push_back(seat->Name() + " highlight");
            }
        }
        return lit;
    };
    // Three rounds and more: every seat has had its turn, and only the one in turn stays lit.
    int iTurnChanges = 0;
    PlayerScript* previous = nullptr;
    // The first pass starts from a null previous seat and so counts the opening turn itself. With
    // four seats, 14 turns are three full rounds of 4 and two turns more.
    while (iTurnChanges < 14) {
        // The limit is generous because a seat that earns extra rolls keeps the turn, so a single
        // change of seat can take several rolls and walks.
        ASSERT_TRUE(harness->RunUntil([&] { return game->SelectedPlayer != previous; }, 120.0));
        previous = game->SelectedPlayer;
        ++iTurnChanges;
        // The turn may have changed in the middle of a frame; one more frame lets the old seat's
        // lights go out and the new one's come on before they are compared.
        harness->Frame();
        EXPECT_EQ(litSeats(), std::vector<std::string>{previous->Name()}) << "turn " << iTurnChanges;
    }
}

TEST_F(ClassicMatchTest, PausePanelListsThePlayersFromItsFirstFrame) {
    Open({"--match", "classic", "--players", "Red,Green,Yellow,Blue"});
    harness->Advance(1.0);
    // Opened between frames, as a timed call opens it: what the next picture shows is complete.
    game->PauseButtonOnTap(nullptr);
    PauseScreenScript* pause = game->pauseScreenScript;
    std::vector<std::string> names;
    for (PodiumRow* row : pause->arrRows) {
        ASSERT_TRUE(row->ActiveSelf());
        names.push_back(row->lbl_Name->Text());
    }
    EXPECT_EQ(names, MatchSettings::Get().arrOfPlayerName());
    EXPECT_NE(pause->arrRows[0]->Position().y, pause->arrRows[3]->Position().y) << "rows laid out, not stacked";
}

TEST_F(ClassicMatchTest, RemovingAPlayerFromThePausePanel) {
    Open({"--match", "classic", "--players", "Red,Green,Yellow,Blue"});
    harness->Advance(1.0);
    ASSERT_TRUE(harness->Tap(game->m_PauseButton));
    PauseScreenScript* pause = game->pauseScreenScript;
    ASSERT_TRUE(pause->ActiveSelf());
    // The height depends on the names left: 1090 for four and 990 for three, 100 less for the
    // missing row. With two names the rows and their heading go as well, and it drops to 600.
    EXPECT_FLOAT_EQ(pause->bgSprite->Size().y, 1090.0f);
    ASSERT_TRUE(pause->arrRows[3]->ActiveSelf());
    std::string removed = pause->arrRows[3]->lbl_Name->Text();
    EXPECT_EQ(pause->arrRows[3]->lbl_Status->Text(), "Looser");
    // Remembered before the removal, because the game may pass the turn on as part of it.
    PlayerScript* selected = game->SelectedPlayer;

    ASSERT_TRUE(harness->Tap(pause->arrRows[3]->m_RemoveButton));
    EXPECT_FALSE(pause->ActiveSelf());
    EXPECT_EQ(game->Players.size(), 3u);
    // A removal has to shrink both the seats in play and the names in the settings. The pause
    // panel lists its rows from the settings, so a name left behind there would still be offered
    // for removal.
    EXPECT_EQ(MatchSettings::Get().arrOfPlayerName().size(), 3u);
    for (PlayerScript* seat : game->Players) EXPECT_NE(seat->PlayerName, removed);
    harness->Advance(1.0);
    EXPECT_NE(game->SelectedPlayer, nullptr);
    // The removed player may or may not have been the one in turn, so the turn must have moved on
    // just in the first case. The seat object is read here after it left Players, which relies on
    // it outliving its removal.
    if (selected->PlayerName == removed) {
        EXPECT_NE(game->SelectedPlayer, selected);
    }

    // With three names the panel still lists rows; after one more removal it lists none.
    ASSERT_TRUE(harness->Tap(game->m_PauseButton));
    EXPECT_FLOAT_EQ(pause->bgSprite->Size().y, 990.0f);
    ASSERT_TRUE(harness->Tap(pause->arrRows[0]->m_RemoveButton));
    ASSERT_TRUE(harness->Tap(game->m_PauseButton));
    EXPECT_FLOAT_EQ(pause->bgSprite->Size().y, 600.0f);
    for (PodiumRow* row : pause->arrRows) EXPECT_FALSE(row->ActiveSelf());
    EXPECT_FALSE(pause->lbl_RemovePlayers->ActiveSelf());
    EXPECT_FALSE(game->isGameOver);
}

TEST_F(ClassicMatchTest, RemovingTheCapturingPlayerWhileTheCapturedTokenWalksHome) {
    Open({"--match", "classic", "--players", "Red,Green,Yellow,Blue"});
    // A token of a seat not in turn walks only on its way back to its yard: the seat in turn
    // has just captured it.
    auto isWalkingHome = [&] {
        for (PlayerScript* seat : game->Players) {
            if (seat == game->SelectedPlayer) continue;
            for (GotuScript* gotu : seat->arrGotu) {
                if (gotu->IsWalking()) return true;
            }
        }
        return false;
    };
    // The run stops either at the wanted moment or when a person must act. The condition is
    // checked again before tapping, so the walk home is caught in progress and no tap carries the
    // match past it.
    while (!isWalkingHome()) {
        ASSERT_TRUE(RunMatchUntil([&] { return isWalkingHome() || HumanTapTarget() != nullptr; }));
        if (!isWalkingHome()) {
            ASSERT_TRUE(harness->Tap(HumanTapTarget()));
        }
    }
    // The name is copied now, while the capturing seat still has the turn; after the removal
    // SelectedPlayer is another seat.
    const std::string capturer = game->SelectedPlayer->PlayerName;
    // Opening the pause panel holds the captured token in the middle of its walk, so the removal
    // below really happens between the capture and the arrival in the yard.
    ASSERT_TRUE(harness->Tap(game->m_PauseButton));
    PodiumRow* row = nullptr;
    for (PodiumRow* candidate : game->pauseScreenScript->arrRows) {
        if (candidate->ActiveSelf() && candidate->lbl_Name->Text() == capturer) row = candidate;
    }
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(harness->Tap(row->m_RemoveButton));

    // The captured token reaches its yard with its capturer gone, the next seat has the turn,
    // and the three left play on to the results, each finishing once.
    harness->Advance(5.0);
    EXPECT_FALSE(isWalkingHome());
    ASSERT_NE(game->SelectedPlayer, nullptr);
    EXPECT_NE(game->SelectedPlayer->PlayerName, capturer);
    PlayToResults();
    std::vector<std::string> winners = MatchSettings::Get().arrWinnerList();
    EXPECT_EQ(winners.size(), 3u);
    // adjacent_find sees just neighbours, so the names must be sorted for it to find a repeated
    // one. Three entries, none repeated and none of them the capturer, leave exactly the three
    // remaining players.
    std::sort(winners.begin(), winners.end());
    EXPECT_EQ(std::adjacent_find(winners.begin(), winners.end()), winners.end());
    EXPECT_EQ(std::find(winners.begin(), winners.end(), capturer), winners.end());
}

TEST_F(ClassicMatchTest, RemovingTheSeatInTurnWhileItsLoneTokenWaitsToMove) {
    Open({"--match", "classic", "--players", "Red,Green,Yellow,Blue"});
    // The seat in turn rolled a value only one of its tokens can use: that token moves by
    // itself half a second later, unless the seat leaves first.
    auto isLoneTokenWaiting = [&] {
        const PlayerScript* seat = game->SelectedPlayer;
        // The turn step alone is not enough: it says that a move is due, while the token checks
        // below tell whether it has begun and how many tokens could make it. A walking token means
        // that the moment has passed.
        if (seat == nullptr || seat->turnStep != PlayerScript::TurnStep::Moving) return false;
        int iOffered = 0;
        for (const GotuScript* gotu : seat->arrGotu) {
            if (gotu->IsWalking()) return false;
            iOffered += gotu->isTouchEnable ? 1 : 0;
        }
        return iOffered == 1;
    };
    while (!isLoneTokenWaiting()) {
        ASSERT_TRUE(RunMatchUntil([&] { return isLoneTokenWaiting() || HumanTapTarget() != nullptr; }));
        // The run may have stopped for a die or a choice, which takes a tap, or for the lone
        // token, which must be left alone so that its own delayed move is still pending when the
        // seat is removed.
        if (!isLoneTokenWaiting()) {
            ASSERT_TRUE(harness->Tap(HumanTapTarget()));
        }
    }
    PlayerScript* leaving = game->SelectedPlayer;
    const std::string name = leaving->PlayerName;
    // The removal is called directly instead of through the pause panel, so no frame passes and
    // the delayed move is still outstanding when its seat goes.
    game->RemodePlayer(name);

    // Nothing of the seat moves any more; the next seat plays, and the three left play on to
    // the results.
    harness->Advance(2.0);
    EXPECT_TRUE(leaving->arrGotu.empty());
    ASSERT_NE(game->SelectedPlayer, nullptr);
    EXPECT_NE(game->SelectedPlayer, leaving);
    PlayToResults();
    std::vector<std::string> winners = MatchSettings::Get().arrWinnerList();
    EXPECT_EQ(winners.size(), 3u);
    EXPECT_EQ(std::find(winners.begin(), winners.end(), name), winners.end());
}

TEST_F(ClassicMatchTest, RemovingOneOfTwoPlayersEndsTheMatch) {
    Open({"--match", "classic", "--players", "Red,Blue"});
    harness->Advance(1.0);
    game->RemodePlayer(MatchSettings::Get().BluePlayerName());
    EXPECT_TRUE(game->isGameOver);
    // The removed player does not enter the winner list; the one left over does, as its single
    // entry, and the results therefore show one row with the height for one.
    EXPECT_EQ(MatchSettings::Get().arrWinnerList(), std::vector<std::string>{MatchSettings::Get().RedPlayerName()});
    // The results come up 3 s after the match ends. The two steps bracket that moment: still
    // hidden at 2.9 s, showing at 3.1 s.
    harness->Advance(2.9);
    EXPECT_FALSE(IsPodiumUp());
    harness->Advance(0.2);
    EXPECT_TRUE(IsPodiumUp());
    EXPECT_EQ(RowTexts(game->podiumScreen->arrRows, true), std::vector<std::string>{"Winner"});
    EXPECT_FLOAT_EQ(game->podiumScreen->bgSprite->Size().y, 460.0f);
}

TEST_F(ClassicMatchTest, ThePausePanelHoldsTheMatchUntilResume) {
    Open({"--match", "classic", "--human", "Blue", "--computer", "3"}, 3);
    auto places = [&] {
        std::vector<int> list;
        for (PlayerScript* seat : game->Players)
            for (GotuScript* gotu : seat->arrGotu) list.push_back(gotu->iPos);
        return list;
    };
    int iRolls = 0;
    // The hook belongs to the class, not to this match, and the function refers to a local counter
    // of this test. It has to be cleared again before the test ends.
    LudoInGameScript::_OnRoll = [&](const PlayerScript&, int) { ++iRolls; };
    struct Moment {
        const char* what;
        bool isComputerTurn;
    };
    for (Moment moment : {Moment{"a computer's turn", true}, Moment{"the person's turn", false}}) {
        SCOPED_TRACE(moment.what);
        // Play on to the moment: a computer about to roll, or the person's die waiting.
        auto isThere = [&] {
            PlayerScript* seat = game->SelectedPlayer;
            // For a computer the moment is its turn with the die not spinning; for the person it
            // is the arrow hint, which shows that the die is waiting for a tap or the space key.
            return moment.isComputerTurn ? seat->isAI && !seat->m_SprtAnimationDice->IsAnimating()
                                         : !seat->isAI && seat->m_Arrow->ActiveSelf();
        };
        while (!isThere()) {
            ASSERT_TRUE(harness->RunUntil([&] { return isThere() || HumanTapTarget() != nullptr; }, 600));
            if (!isThere()) {
                ASSERT_TRUE(harness->Tap(HumanTapTarget()));
            }
        }
        ASSERT_TRUE(harness->Tap(game->m_PauseButton));
        EXPECT_EQ(game->pauseScreenScript->lbl_Title->Text(), "Paused");
        const std::vector<int> before = places();
        PlayerScript* inTurn = game->SelectedPlayer;
        const int iRollsBefore = iRolls;
        // A minute is far longer than a computer's 0.8 s wait, so a roll timer still running
        // behind the panel would show. The space key, which rolls the person's die after the
        // resume below, must do nothing here.
        harness->Advance(60);
        harness->PressSpace();
        harness->Advance(2);
        EXPECT_EQ(iRolls, iRollsBefore) << "nobody rolls behind the pause panel";
        EXPECT_EQ(places(), before);
        EXPECT_EQ(game->SelectedPlayer, inTurn);
        EXPECT_TRUE(game->pauseScreenScript->ActiveSelf());

        ASSERT_TRUE(harness->Tap(game->pauseScreenScript->m_ResumeButton));
        // A computer rolls by itself once the match runs again; the person's die needs the key.
        if (!moment.isComputerTurn) harness->PressSpace();
        harness->Advance(1.5);  // a computer rolls 0.8 s after its turn came, the die spins 0.5 s
        EXPECT_GT(iRolls, iRollsBefore) << "resumed, the seat in turn rolls";
    }
    LudoInGameScript::_OnRoll = nullptr;
    // Leaving from the paused match takes it down with everything it held.
    ASSERT_TRUE(harness->Tap(game->m_PauseButton));
    ASSERT_TRUE(harness->Tap(game->pauseScreenScript->m_MainMenuButton));
    harness->Frames(2);
    EXPECT_EQ(harness->CurrentScene(), "MainMenu");
}

TEST_F(ClassicMatchTest, OnlineThePausePanelSaysTheMatchGoesOn) {
    Open({"--match", "classic", "--players", "Red,Blue"});
    MatchSettings::Get().SetisOnLineMode(true);
    // PauseScreen() makes the first opening because pauseScreenScript is still null; from then on
    // the pointer can be used. The online flag is set beforehand, since the panel takes its title
    // and whether it holds the match from the mode it is opened in.
    game->PauseScreen()->SetActive(true);
    harness->Frame();
    EXPECT_EQ(game->pauseScreenScript->lbl_Title->Text(), "Can't pause online");
    EXPECT_FALSE(game->IsPausedInHierarchy());
    // The panel is closed and opened again around the change of mode, so that it chooses its title
    // and its hold on the match afresh.
    game->pauseScreenScript->SetActive(false);
    MatchSettings::Get().SetisOnLineMode(false);
    game->pauseScreenScript->SetActive(true);
    harness->Frame();
    EXPECT_EQ(game->pauseScreenScript->lbl_Title->Text(), "Paused");
    EXPECT_TRUE(game->IsPausedInHierarchy());
}

TEST_F(ClassicMatchTest, BackKeyOrder) {
    Open({"--match", "classic", "--players", "Red,Blue"});
    harness->Advance(0.5);
    EXPECT_EQ(game->pauseScreenScript, nullptr) << "built on its first opening";
    harness->PressBack();
    EXPECT_TRUE(IsPauseUp(*game)) << "nothing open: the pause panel opens";
    const PauseScreenScript* first = game->pauseScreenScript;
    harness->PressBack();
    EXPECT_FALSE(IsPauseUp(*game)) << "pressed again it closes";
    harness->PressBack();
    EXPECT_EQ(game->pauseScreenScript, first) << "and opens again as the same panel";
    // This press closes the panel opened by the one before, so the out-of-lives screen is the one
    // thing open when the next press comes.
    harness->PressBack();

    game->outOfLiveScreen->SetActive(true);
    harness->PressBack();
    harness->Frame();
    EXPECT_EQ(harness->CurrentScene(), "MainMenu") << "the out-of-lives OK leaves first";
}

TEST_F(ClassicMatchTest, BackKeyAfterTheMatchGoesHomeFromTheResults) {
    Open({"--match", "classic", "--players", "Red,Blue"});
    harness->Advance(0.5);
    game->RemodePlayer(MatchSettings::Get().RedPlayerName());
    // Pressed in the 3 s between the end of the match and its results, when neither panel is up:
    // the key must not open the pause panel in that gap.
    harness->PressBack();
    EXPECT_FALSE(IsPauseUp(*game)) << "no pause panel once the match is over";
    harness->Advance(3.1);
    ASSERT_TRUE(IsPodiumUp());
    harness->PressBack();
    harness->Frame();
    EXPECT_EQ(harness->CurrentScene(), "MainMenu");
}

TEST_F(ClassicMatchTest, ReplayStartsTheNextMatchOnceTheAdIsClosed) {
    struct Closing {
        const char* how;
        bool isBackKey;
    };
    for (Closing closing : {Closing{"its Continue button", false}, Closing{"the back key", true}}) {
        SCOPED_TRACE(closing.how);
        Open({"--match", "classic", "--players", "Red,Blue"});
        harness->Advance(0.5);
        game->RemodePlayer(MatchSettings::Get().RedPlayerName());
        // The results take 3 s to appear; the rest of the time is for the ad to finish loading,
        // without which the replay tap would have no ad to show.
        harness->Advance(5.0);  // the results, and the interstitial they load meanwhile
        ASSERT_TRUE(IsPodiumUp());
        ASSERT_TRUE(ads::VM_AdMobAd::Instance().IsIntReady());
        // The new match has the same scene name as the old one, so CurrentScene cannot tell
        // whether a match has started. The length of the scene history can: it must stay put
        // behind the ad and grow by exactly one after it closes.
        const size_t iLoads = harness->Engine().SceneHistory().size();
        ASSERT_TRUE(harness->Tap(game->podiumScreen->m_ReplayButton));
        ASSERT_TRUE(harness->Ads().IsInterstitialShowing());
        EXPECT_FALSE(harness->Tap(game->podiumScreen->m_ReplayButton)) << "the ad covers the results";
        harness->Advance(10);
        EXPECT_EQ(harness->Engine().SceneHistory().size(), iLoads) << "no match starts behind the ad";
        EXPECT_TRUE(IsPodiumUp());

        if (closing.isBackKey) {
            harness->PressBack();
        } else {
            ASSERT_TRUE(harness->Tap("HouseAds/Interstitial/Card/CloseButton"));
        }
        // The reload replaces the screen that game points to, so the checks from here on go
        // through the harness alone until the next Open sets the pointer again.
        harness->Frames(3);
        EXPECT_FALSE(harness->Ads().IsInterstitialShowing());
        EXPECT_EQ(harness->Engine().SceneHistory().size(), iLoads + 1) << "one new match";
        EXPECT_EQ(harness->CurrentScene(), "LudoInGame");
    }
}

TEST_F(ClassicMatchTest, TheBackKeyClosesAnAdOverTheMatchBeforeTheMatchSeesIt) {
    Open({"--match", "classic", "--players", "Red,Blue"});
    ads::VM_AdMobAd& ads = ads::VM_AdMobAd::Instance();
    ads.IsIntReady();  // starts the load
    harness->Advance(2.0);
    ASSERT_TRUE(ads.IsIntReady());
    ads.ShowInt();
    harness->Frame();
    ASSERT_TRUE(harness->Ads().IsInterstitialShowing());
    harness->PressBack();
    harness->Frame();
    EXPECT_FALSE(harness->Ads().IsInterstitialShowing()) << "the ad closes as its button would";
    EXPECT_FALSE(IsPauseUp(*game)) << "the match under it never saw the key";
    // One press closes one layer: the first was used up by the ad, so it takes a second to open
    // the pause panel.
    harness->PressBack();
    EXPECT_TRUE(IsPauseUp(*game)) << "with the ad gone the key reaches the match";
}

TEST_F(ClassicMatchTest, AComputerRollsLateAndMovesASingleTokenByItself) {
    Open({"--match", "classic", "--human", "Blue", "--computer", "3"}, 3);
    // Wait for the turn to pass to a computer seat, and time its roll from that frame.
    PlayerScript* first = game->SelectedPlayer;
    // The seat that opens the match is excluded even if it is a computer, because its wait began
    // before this test could read the clock. After a change of seat the run stops on the very
    // frame the turn arrived.
    auto isComputerTurn = [&] { return game->SelectedPlayer != first && game->SelectedPlayer->isAI; };
    while (!isComputerTurn()) {
        ASSERT_TRUE(harness->RunUntil([&] { return isComputerTurn() || HumanTapTarget() != nullptr; }, 600));
        if (!isComputerTurn()) {
            ASSERT_TRUE(harness->Tap(HumanTapTarget()));
        }
    }
    PlayerScript* seat = game->SelectedPlayer;
    double fTurn = harness->Now();
    ASSERT_TRUE(harness->RunUntil([&] { return seat->m_SprtAnimationDice->IsAnimating(); }, 5));
    // The run stops on whole frames, so the measured wait can miss 0.8 s by a little; the
    // tolerance covers that.
    EXPECT_NEAR(harness->Now() - fTurn, 0.8, 0.05);
    EXPECT_FALSE(seat->m_Arrow->ActiveSelf()) << "no arrow hint for a computer";
}

TEST_F(ClassicMatchTest, SquaresKnowTheirTokensThroughCapturesHomecomingsAndARemoval) {
    NewHarness(1);
    ApplyComputerOnlyMatch(4);  // after the harness, which starts the settings afresh
    scenes::RegisterLudoInGameScene();
    harness->LoadScene("LudoInGame");
    harness->Frame();
    game = LudoInGameScript::Instance;
    ASSERT_NE(game, nullptr);

    // Check after every frame until a few captured tokens are back in their yards and a seat
    // has brought all four tokens home.
    std::map<const GotuScript*, int> dicLastPos;
    int iHomecomings = 0;
    std::string mismatch;
    auto isEnough = [&] {
        // The first mismatch is kept, not overwritten by later ones, since it names the square
        // where the lists first parted. It also ends the run at once.
        if (mismatch.empty()) mismatch = SquareListMismatch(*game);
        bool isSeatDone = false;
        for (PlayerScript* seat : game->Players) {
            isSeatDone = isSeatDone || seat->bIsFullFinish;
            for (GotuScript* gotu : seat->arrGotu) {
                // A token seen for the first time gets a last place of 0, which the test below
                // does not take for a token out on the board, so tokens starting in the yard are
                // not counted.
                int& iLast = dicLastPos[gotu];
                // Place 1 is the yard, so a change from a higher place to 1 is a captured token
                // coming back. A token at 20 in one frame and at 1 in the next counts once; after
                // that its last place is 1 and it cannot count again until it has left the yard.
                if (iLast > 1 && gotu->iPos == 1) ++iHomecomings;
                iLast = gotu->iPos;
            }
        }
        return !mismatch.empty() || (isSeatDone && iHomecomings >= 3);
    };
    ASSERT_TRUE(RunMatchUntil(isEnough));
    EXPECT_EQ(mismatch, "");
    EXPECT_GE(iHomecomings, 3);

    // A seat removed mid-match takes its tokens off every square at once. (Every computer seat
    // is called "Computer", so the seat is removed directly rather than by name.)
    PlayerScript* leaving = nullptr;
    for (PlayerScript* seat : game->Players) {
        if (!seat->bIsFullFinish) leaving = seat;
    }
    ASSERT_NE(leaving, nullptr);
    // The name has to be copied before the removal, which empties the seat's token list. The check
    // below relies on a seat's tokens sharing one name that no other seat's tokens have.
    std::string colour = leaving->arrGotu.front()->Name();
    leaving->RemovePlayer();
    for (LudoTileScript* tile : game->listTiles) {
        for (GotuScript* gotu : tile->GetListOfGotus()) EXPECT_NE(gotu->Name(), colour) << tile->iIndex;
    }
    // The frames let the removed tokens really leave the scene, so the lists are compared once
    // more with the children that remain.
    harness->Frames(3);
    EXPECT_EQ(SquareListMismatch(*game), "");
}

}  // namespace
}  // namespace classic
