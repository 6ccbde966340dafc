// The rules a player sees, played on the real screen from set-up board positions with a
// scripted die: captures by the move a token really makes, extra rolls, finishing, the turn
// after a removal, and the computer's and the die's view of a capture on the board.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ClassicMatchFixture.h"
#include "audio/SoundPaths.h"
#include "match/MatchSettings.h"

namespace classic {
namespace {

// The first index j >= jFrom (at least 3) of a colour path, on the shared track, whose square
// passes the test: a token at place j - 1 reaches it with a roll of 3 (place j + 2).
template <class Test>
int PathIndexWhere(const std::span<const int> path, const Test& test, int jFrom = 3) {
    for (int j = std::max(jFrom, 3); j < 51; ++j) {
        if (test(path[static_cast<size_t>(j)])) return j;
    }
    return -1;
}

TEST_F(ClassicMatchTest, AMoveCapturesOnlyOffSafeSquaresAndACaptureOrAHomecomingEarnsAnotherRoll) {
    struct Row {
        const char* what;
        // Which square of the mover's path a roll of 3 reaches; nullptr for the walk home.
        bool (*isTarget)(int iSquare, int iOpponentStart);
        bool isCapture;
        bool isExtraRoll;
    };
    const Row rows[] = {
        {"a plain square", [](int k, int) { return !ClassicBoard::IsSafeTile(k); }, true, true},
        {"a star square", [](int k, int) { return ClassicBoard::IsStarTile(k); }, false, false},
        {"the opponent's start square", [](int k, int iStart) { return k == iStart; }, false, false},
        {"the final home square", nullptr, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Open({"--match", "classic", "--players", "Red,Blue"});
        PlayerScript* mover = game->SelectedPlayer;
        PlayerScript* other = OtherSeat(mover);
        ScriptDie(mover);
        GotuScript* token = mover->arrGotu[0];
        GotuScript* opponent = other->arrGotu[0];
        int iTargetPlace = GotuRules::HOME_POS;
        if (row.isTarget != nullptr) {
            const int iStart = SquareAt(other, GotuRules::START_POS);
            const int j = PathIndexWhere(ClassicBoard::PathFor(ColourKey(mover)),
                                         [&](int k) { return row.isTarget(k, iStart) && PlaceOf(other, k) > 0; });
            ASSERT_GE(j, 3);
            iTargetPlace = j + GotuRules::START_POS;
            opponent->PlaceAt(PlaceOf(other, SquareAt(mover, iTargetPlace)));
        }
        const int iOpponentPlace = opponent->iPos;
        token->PlaceAt(iTargetPlace - 3);

        TapRoll(mover, 3);
        Settle();
        EXPECT_EQ(token->iPos, iTargetPlace);
        EXPECT_EQ(token->isFinish, iTargetPlace == GotuRules::HOME_POS);
        if (row.isCapture) {
            EXPECT_EQ(opponent->iPos, GotuRules::YARD_POS) << "the captured token is back in its yard";
            EXPECT_TRUE(opponent->isReadyToStart);
            EXPECT_EQ(opponent->CurrentTile(), nullptr);
        } else {
            EXPECT_EQ(opponent->iPos, iOpponentPlace) << "nobody is captured";
        }
        if (row.isTarget != nullptr && !row.isCapture) {
            std::vector<GotuScript*> here = token->CurrentTile()->GetListOfGotus();
            EXPECT_NE(std::find(here.begin(), here.end(), opponent), here.end()) << "both share the square";
        }
        EXPECT_EQ(IsOfferedARoll(mover), row.isExtraRoll) << MatchState();
        EXPECT_EQ(IsOfferedARoll(other), !row.isExtraRoll) << MatchState();
        EXPECT_FALSE(mover->bIsFullFinish);
    }
}

TEST_F(ClassicMatchTest, AWalkAndACaptureEndAlikeWhetherTheirLooksAreDrawnOrSkipped) {
    // With nothing drawn (as the simulator runs) no square glows and no ring lights, the walking
    // token hops only onto the square it stops on and the captured one straight into its yard;
    // the game times and where every token ends up are the ones of the match on screen.
    struct Outcome {
        double fCapturedHome = -1;
        double fNextRoll = -1;
        bool isLightSeen = false;
    };
    Outcome outcomes[2];
    for (bool isSkipped : {false, true}) {
        SCOPED_TRACE(isSkipped ? "looks skipped" : "looks drawn");
        Open({"--match", "classic", "--players", "Red,Blue"}, 7, isSkipped);
        PlayerScript* mover = game->SelectedPlayer;
        PlayerScript* other = OtherSeat(mover);
        ScriptDie(mover);
        GotuScript* token = mover->arrGotu[0];
        GotuScript* opponent = other->arrGotu[0];
        const int j = PathIndexWhere(
            ClassicBoard::PathFor(ColourKey(mover)),
            [&](int k) { return !ClassicBoard::IsSafeTile(k) && PlaceOf(other, k) > 0; }, 8);
        ASSERT_GE(j, 8);
        const int iTargetPlace = j + GotuRules::START_POS;
        opponent->PlaceAt(PlaceOf(other, SquareAt(mover, iTargetPlace)));
        token->PlaceAt(iTargetPlace - 5);

        TapRoll(mover, 5);
        Outcome& outcome = outcomes[isSkipped ? 1 : 0];
        auto isAnythingLit = [&] {
            return std::ranges::any_of(game->listTiles,
                                       [](const LudoTileScript* tile) {
                                           return tile->m_Glow != nullptr && tile->m_Glow->ActiveSelf();
                                       }) ||
                   std::ranges::any_of(mover->arrGotu, [](const GotuScript* gotu) { return gotu->ringSprite->ActiveSelf(); });
        };
        ASSERT_TRUE(harness->RunUntil(
            [&] {
                outcome.isLightSeen = outcome.isLightSeen || isAnythingLit();
                if (outcome.fCapturedHome < 0 && opponent->iPos == GotuRules::YARD_POS) outcome.fCapturedHome = harness->Now();
                return IsOfferedARoll(mover);
            },
            30))
            << MatchState();
        outcome.fNextRoll = harness->Now();

        EXPECT_EQ(outcome.isLightSeen, !isSkipped);
        ASSERT_EQ(token->iPos, iTargetPlace);
        LudoTileScript* landing = token->CurrentTile();
        ASSERT_NE(landing, nullptr);
        EXPECT_EQ(token->Parent(), landing->tr_ParentOfGotus);
        EXPECT_EQ(landing->GetListOfGotus(), std::vector<GotuScript*>{token});
        EXPECT_EQ(token->Position(), (engine::Vec2{0, 0}));
        EXPECT_EQ(token->Scale(), (engine::Vec2{1, 1}));
        EXPECT_EQ(opponent->Parent(), opponent->pathTile[0]) << "the captured token is back in its yard";
        EXPECT_EQ(opponent->Position(), (engine::Vec2{0, 0}));
    }
    EXPECT_GT(outcomes[0].fCapturedHome, 0);
    EXPECT_EQ(outcomes[0].fCapturedHome, outcomes[1].fCapturedHome);
    EXPECT_EQ(outcomes[0].fNextRoll, outcomes[1].fNextRoll);
}

TEST_F(ClassicMatchTest, ARollSoundsAndEndsAtTheSameTimesWhetherItsDieIsDrawnOrSkipped) {
    // On screen the die spins from the tap and then shows the face rolled; with nothing drawn
    // it does neither, yet the roll's sound, its value and the turn passing keep their times.
    struct Outcome {
        double fValue = -1;
        double fNextTurn = -1;
    };
    Outcome outcomes[2];
    for (bool isSkipped : {false, true}) {
        SCOPED_TRACE(isSkipped ? "looks skipped" : "looks drawn");
        Open({"--match", "classic", "--players", "Red,Blue"}, 7, isSkipped);
        PlayerScript* mover = game->SelectedPlayer;
        ScriptDie(mover);
        Outcome& outcome = outcomes[isSkipped ? 1 : 0];
        LudoInGameScript::_OnRoll = [&](const PlayerScript&, int iValue) {
            EXPECT_EQ(iValue, 4);
            EXPECT_FALSE(mover->m_SprtAnimationDice->IsAnimating()) << "the spin ends with the value";
            if (!isSkipped) {
                EXPECT_EQ(mover->m_SprtDice->SpriteName(), "Dice_4");
            }
            outcome.fValue = harness->Now();
        };
        harness->Audio().Clear();
        TapRoll(mover, 4);
        const double fTap = harness->Now();
        EXPECT_EQ(harness->Audio().CountOf(audio::SoundPaths::ROLL_DICE), 1u);
        EXPECT_EQ(mover->m_SprtAnimationDice->IsAnimating(), !isSkipped);

        // Every token is in the yard: a 4 moves none, and the turn passes.
        ASSERT_TRUE(harness->RunUntil([&] { return IsOfferedARoll(OtherSeat(mover)); }, 5)) << MatchState();
        LudoInGameScript::_OnRoll = nullptr;
        outcome.fNextTurn = harness->Now();
        EXPECT_NEAR(outcome.fValue - fTap, PlayerScript::ROLL_SECONDS, 0.05);
    }
    EXPECT_EQ(outcomes[0].fValue, outcomes[1].fValue);
    EXPECT_EQ(outcomes[0].fNextTurn, outcomes[1].fNextTurn);
}

TEST_F(ClassicMatchTest, APersonAgainstComputersPlaysTheSameMatchWhetherLooksAreDrawnOrSkipped) {
    // With nothing drawn, a computer's turn and its tokens' offers show nothing, while the
    // person's die and tokens still light up and take taps. Either way the match rolls the same
    // faces for the same seats at the same game times and ends in the same order.
    struct Played {
        std::vector<std::string> listRolls;  // seat, face and game time of every roll
        std::vector<std::string> listWinners;
        int iTaps = 0;
    };
    for (const char* computers : {"1", "3"}) {
        SCOPED_TRACE(std::string(computers) + " computers");
        Played played[2];
        for (bool isSkipped : {false, true}) {
            SCOPED_TRACE(isSkipped ? "looks skipped" : "looks drawn");
            Open({"--match", "classic", "--human", "Blue", "--computer", computers}, 13, isSkipped);
            Played& run = played[isSkipped ? 1 : 0];
            LudoInGameScript::_OnRoll = [&](const PlayerScript& seat, int iValue) {
                run.listRolls.push_back(seat.Name() + " " + std::to_string(iValue) + " " +
                                        std::to_string(harness->Now()));
            };
            run.iTaps = PlayToResults();
            LudoInGameScript::_OnRoll = nullptr;
            run.listWinners = match::MatchSettings::Get().arrWinnerList();
        }
        EXPECT_GT(played[0].iTaps, 0);
        EXPECT_EQ(played[0].iTaps, played[1].iTaps);
        EXPECT_EQ(played[0].listRolls, played[1].listRolls);
        EXPECT_EQ(played[0].listWinners, played[1].listWinners);
    }
}

TEST_F(ClassicMatchTest, AfterAMoveEveryTokenStandsAsAFreshLayoutOfItsSquarePutsIt) {
    // Two tokens share a square, a third waits three squares on, a fourth far off; all four are
    // offered (on screen, and for a person's taps, their rings raise their depths and reset
    // their scale). A person moves one of the pair onto the third; a computer moves whichever it
    // picks. Then every token stands as a fresh layout of its square puts it: the raises are
    // put back, also on squares nobody came to or left. (With nothing drawn, a square of tokens
    // nobody taps is left as it stands: see the next test.)
    struct Row {
        const char* what;
        bool isComputer;
        bool isSkipped;
    };
    const Row rows[] = {
        {"a person, looks drawn", false, false},
        {"a person, looks skipped", false, true},
        {"a computer, looks drawn", true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.isComputer) {
            Open({"--match", "classic", "--human", "Blue", "--computer", "1"}, 7, row.isSkipped);
        } else {
            Open({"--match", "classic", "--players", "Red,Blue"}, 7, row.isSkipped);
        }
        PlayerScript* mover = game->SelectedPlayer;
        if (row.isComputer) {
            PlayerScript* human = nullptr;
            for (PlayerScript* seat : game->Players) (seat->isAI ? mover : human) = seat;
            ScriptDie(human);
            if (game->SelectedPlayer == human) {
                TapRoll(human, 1);  // nothing can move: the turn passes
                ASSERT_TRUE(harness->RunUntil([&] { return game->SelectedPlayer == mover; }, 5));
            }
        }
        ScriptDie(mover);
        GotuScript* walker = mover->arrGotu[0];
        GotuScript* leftBehind = mover->arrGotu[1];
        GotuScript* waiting = mover->arrGotu[2];
        GotuScript* bystander = mover->arrGotu[3];
        leftBehind->PlaceAt(GotuRules::START_POS + 1);
        walker->PlaceAt(GotuRules::START_POS + 1);  // drawn above the other: the tap finds it
        waiting->PlaceAt(GotuRules::START_POS + 4);
        bystander->PlaceAt(GotuRules::START_POS + 12);

        if (row.isComputer) {
            listFaces.push_back(3);
            ASSERT_TRUE(harness->RunUntil([&] { return game->SelectedPlayer != mover; }, 10)) << MatchState();
        } else {
            TapRoll(mover, 3);
            Settle();
            ASSERT_TRUE(std::ranges::all_of(mover->arrGotu, [](const GotuScript* gotu) { return gotu->isTouchEnable; }))
                << MatchState();
            const int iRaisedDepth = bystander->gotu->Depth();
            ASSERT_TRUE(harness->Tap(walker->boxCollider));
            ASSERT_TRUE(harness->RunUntil([&] { return !IsOfferedARoll(mover) && !walker->IsWalking(); }, 10))
                << MatchState();
            ASSERT_EQ(walker->iPos, GotuRules::START_POS + 4);
            EXPECT_EQ(walker->CurrentTile()->GetListOfGotus(), (std::vector<GotuScript*>{waiting, walker}));
            EXPECT_LT(bystander->gotu->Depth(), iRaisedDepth);
        }
        harness->Advance(1.0);  // the layout's scale eases have ended

        EXPECT_EQ(std::ranges::count_if(mover->arrGotu, [](const GotuScript* gotu) { return gotu->CurrentTile() != nullptr; }), 4)
            << MatchState();
        for (const LudoTileScript* tile : game->listTiles) {
            const std::vector<GotuScript*> tokens = tile->GetListOfGotus();
            const int n = static_cast<int>(tokens.size());
            for (int j = 0; j < n; ++j) {
                SCOPED_TRACE("square " + std::to_string(tile->iIndex) + ", token " + std::to_string(j));
                const GotuScript* token = tokens[static_cast<size_t>(j)];
                const float fScale = match::TokenLayout::Scale(n);
                EXPECT_EQ(token->Scale(), (engine::Vec2{fScale, fScale}));
                EXPECT_EQ(token->Position(), (engine::Vec2{match::TokenLayout::Offset(n, j), 0}));
                const match::TokenLayout::Depths depths = match::TokenLayout::DepthsFor(tile->iDepth, j);
                EXPECT_EQ(token->ringSprite->Depth(), depths.iRing);
                EXPECT_EQ(token->gotu->Depth(), depths.iBody);
                EXPECT_EQ(token->boxCollider->Depth(), depths.iBody);
                EXPECT_EQ(token->lbl_PosCount->Depth(), depths.iLabel);
            }
        }
    }
}

TEST_F(ClassicMatchTest, APersonsTokenJoiningComputerTokensOnAStarStandsWithThemAsAFreshLayoutPutsThem) {
    // With nothing drawn, a square whose tokens nobody taps is not laid out; once a person's
    // token stands there too, every token on it is, as on screen, since the layout's depths
    // decide which token a tap finds.
    for (bool isSkipped : {false, true}) {
        SCOPED_TRACE(isSkipped ? "looks skipped" : "looks drawn");
        Open({"--match", "classic", "--human", "Blue", "--computer", "1"}, 7, isSkipped);
        PlayerScript* computer = nullptr;
        PlayerScript* human = nullptr;
        for (PlayerScript* seat : game->Players) (seat->isAI ? computer : human) = seat;
        ScriptDie(computer);
        ScriptDie(human);
        if (game->SelectedPlayer == computer) {
            listFaces.push_back(1);  // nothing can move: the turn passes
            ASSERT_TRUE(harness->RunUntil([&] { return IsOfferedARoll(human); }, 5)) << MatchState();
        }
        const int j = PathIndexWhere(ClassicBoard::PathFor(ColourKey(human)), [&](int k) {
            return ClassicBoard::IsStarTile(k) && PlaceOf(computer, k) > 0;
        }, 6);
        ASSERT_GE(j, 6);
        const int iStar = SquareAt(human, j + GotuRules::START_POS);
        computer->arrGotu[0]->PlaceAt(PlaceOf(computer, iStar));
        computer->arrGotu[1]->PlaceAt(PlaceOf(computer, iStar));
        GotuScript* token = human->arrGotu[0];
        token->PlaceAt(j + GotuRules::START_POS - 6);

        // A six: the token or a new one from the yard, and then another roll, which waits.
        TapRoll(human, 6);
        Settle();
        ASSERT_TRUE(harness->Tap(token->boxCollider));
        ASSERT_TRUE(harness->RunUntil([&] { return IsOfferedARoll(human) && !token->IsWalking(); }, 10)) << MatchState();
        harness->Advance(1.0);  // the layout's scale eases have ended

        const std::vector<GotuScript*> tokens = Tile(iStar)->GetListOfGotus();
        ASSERT_EQ(tokens, (std::vector<GotuScript*>{computer->arrGotu[0], computer->arrGotu[1], token}));
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const GotuScript* here = tokens[static_cast<size_t>(i)];
            const float fScale = match::TokenLayout::Scale(3);
            EXPECT_EQ(here->Scale(), (engine::Vec2{fScale, fScale}));
            EXPECT_EQ(here->Position(), (engine::Vec2{match::TokenLayout::Offset(3, i), 0}));
            const match::TokenLayout::Depths depths = match::TokenLayout::DepthsFor(Tile(iStar)->iDepth, i);
            EXPECT_EQ(here->gotu->Depth(), depths.iBody);
            EXPECT_EQ(here->boxCollider->Depth(), depths.iBody);
        }
    }
}

TEST_F(ClassicMatchTest, ASeatFinishesWithItsFourthTokenHomeAndNotBefore) {
    Open({"--match", "classic", "--players", "Red,Blue"});
    PlayerScript* mover = game->SelectedPlayer;
    ScriptDie(mover);
    // Tokens 4, 3, 2 and 1 places from home: each roll below fits exactly one of them.
    for (int i = 0; i < 4; ++i) mover->arrGotu[static_cast<size_t>(i)]->PlaceAt(GotuRules::HOME_POS - 4 + i);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        TapRoll(mover, 4 - i);
        Settle();
        EXPECT_TRUE(mover->arrGotu[static_cast<size_t>(i)]->isFinish);
        EXPECT_FALSE(mover->bIsFullFinish) << i + 1 << " tokens home";
        EXPECT_TRUE(IsOfferedARoll(mover)) << "a homecoming earns another roll";
        EXPECT_TRUE(match::MatchSettings::Get().arrWinnerList().empty());
    }
    TapRoll(mover, 1);
    ASSERT_TRUE(harness->RunUntil([&] { return mover->bIsFullFinish; }, 5)) << MatchState();
    EXPECT_EQ(match::MatchSettings::Get().arrWinnerList(), std::vector<std::string>{mover->PlayerName});
    EXPECT_TRUE(harness->RunUntil([&] { return game->isGameOver; }, 2)) << "one seat left to play";
}

TEST_F(ClassicMatchTest, RemovingASeatKeepsTheTurnOrderOfTheOthers) {
    struct Row {
        const char* what;
        int iInTurn;   // index of the seat in turn when one is removed
        int iRemoved;  // index of the removed seat
        int iNow;      // index (in the old order) of the seat in turn right after the removal
        int iNext;     // and of the seat after it
    };
    const Row rows[] = {
        {"the seat in turn", 1, 1, 2, 3},
        {"the last seat, in turn", 3, 3, 0, 1},
        {"a seat before the one in turn", 2, 0, 2, 3},
        {"a seat after the one in turn", 1, 3, 1, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Open({"--match", "classic", "--players", "Red,Green,Yellow,Blue"});
        const std::vector<PlayerScript*> seats = game->Players;
        for (PlayerScript* seat : seats) ScriptDie(seat);
        // Rolls of 1 with every token in the yard pass the turn along.
        while (game->iPlayerIndex != row.iInTurn) {
            TapRoll(game->SelectedPlayer, 1);
            ASSERT_FALSE(HasFatalFailure());
            PlayerScript* rolled = game->SelectedPlayer;
            ASSERT_TRUE(harness->RunUntil([&] { return game->SelectedPlayer != rolled; }, 5));
        }
        game->RemodePlayer(seats[static_cast<size_t>(row.iRemoved)]->PlayerName);
        harness->Frames(2);
        ASSERT_EQ(game->Players.size(), 3u);
        PlayerScript* now = seats[static_cast<size_t>(row.iNow)];
        EXPECT_TRUE(IsOfferedARoll(now)) << MatchState();
        TapRoll(now, 1);
        ASSERT_TRUE(harness->RunUntil([&] { return game->SelectedPlayer != now; }, 5));
        EXPECT_EQ(game->SelectedPlayer, seats[static_cast<size_t>(row.iNext)]) << MatchState();
    }
}

TEST_F(ClassicMatchTest, TheComputerTakesTheCaptureItsSeatSeesOnTheBoard) {
    Open({"--match", "classic", "--human", "Blue", "--computer", "1"});
    PlayerScript* computer = nullptr;
    PlayerScript* human = nullptr;
    for (PlayerScript* seat : game->Players) (seat->isAI ? computer : human) = seat;
    ASSERT_NE(computer, nullptr);
    ASSERT_NE(human, nullptr);
    ScriptDie(computer);
    ScriptDie(human);
    if (game->SelectedPlayer == human) {
        TapRoll(human, 1);  // nothing can move: the turn passes
        ASSERT_TRUE(harness->RunUntil([&] { return game->SelectedPlayer == computer; }, 5));
    }
    // Token 0 would reach a star square, token 1 a human token on a plain square, with a 3.
    const std::span<const int> path = ClassicBoard::PathFor(ColourKey(computer));
    const int jSafe = PathIndexWhere(path, [](int k) { return ClassicBoard::IsStarTile(k); });
    const int jCapture = PathIndexWhere(
        path, [&](int k) { return !ClassicBoard::IsSafeTile(k) && PlaceOf(human, k) > 0; }, jSafe + 4);
    ASSERT_GE(jSafe, 3);
    ASSERT_GE(jCapture, 3);
    GotuScript* safe = computer->arrGotu[0];
    GotuScript* capturing = computer->arrGotu[1];
    GotuScript* prey = human->arrGotu[0];
    safe->PlaceAt(jSafe - 1);
    capturing->PlaceAt(jCapture - 1);
    prey->PlaceAt(PlaceOf(human, SquareAt(computer, jCapture + 2)));
    listFaces.push_back(3);

    ASSERT_TRUE(harness->RunUntil([&] { return prey->iPos == GotuRules::YARD_POS || safe->iPos != jSafe - 1; }, 10))
        << MatchState();
    EXPECT_EQ(capturing->iPos, jCapture + 2);
    EXPECT_EQ(safe->iPos, jSafe - 1) << "the safe square ranks below a capture";
    ASSERT_TRUE(harness->RunUntil([&] { return prey->iPos == GotuRules::YARD_POS; }, 5));
}

TEST_F(ClassicMatchTest, TheDiesHuntFindsACaptureFiveSquaresAhead) {
    Open({"--match", "classic", "--players", "Red,Blue"});
    PlayerScript* mover = game->SelectedPlayer;
    PlayerScript* other = OtherSeat(mover);
    ScriptDie(mover);
    const std::span<const int> path = ClassicBoard::PathFor(ColourKey(mover));
    const int j = PathIndexWhere(
        path, [&](int k) { return !ClassicBoard::IsSafeTile(k) && PlaceOf(other, k) > 0; }, 5);
    ASSERT_GE(j, 5);
    GotuScript* token = mover->arrGotu[0];
    GotuScript* prey = other->arrGotu[0];
    token->PlaceAt(j + GotuRules::START_POS - 5);
    prey->PlaceAt(PlaceOf(other, path[static_cast<size_t>(j)]));
    isHunt = true;
    TapRoll(mover, 2);
    Settle();
    EXPECT_EQ(mover->iChaalNumber, 5) << "the hunt turned the 2 into the capturing 5";
    EXPECT_EQ(token->iPos, j + GotuRules::START_POS);
    EXPECT_EQ(prey->iPos, GotuRules::YARD_POS);
}

}  // namespace
}  // namespace classic
