// Whole Snakes and Ladders matches through the real screen on the headless harness: the board
// as built, both seat layouts, matches to the results for two and four seats, the rotation of
// board type and background, removal, pause and the back key.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "art/SnakesBoardGeometry.h"
#include "match/PauseScreenScript.h"
#include "match/TokenLayout.h"
#include "engine/Sprite.h"
#include "snakes/SL_ManageBGScript.h"
#include "SnakesMatchFixture.h"

namespace snakes {
namespace {

// Looks the manager up in the scene that is open now. A replay loads the scene again, so a pointer
// fetched before it must not be kept; callers ask again after a reload.
SL_ManageBGScript* Background(platform::Harness& harness) {
    return harness.FindDeepAs<SL_ManageBGScript>("SL_ManageBGScript");
}

// The board type whose artwork set shows; -1 when none or several show.
int ShownSet(SL_ManageBGScript* manager) {
    int iShown = -1;
    for (size_t i = 0; i < manager->arrSet.size(); ++i) {
        if (!manager->arrSet[i]->ActiveSelf()) continue;
        // The -1 start value doubles as "nothing found yet", so a second active set is told apart
        // by iShown being 0 or more. With sets 0 and 2 active, index 0 is stored and index 2 then
        // returns -1 instead of overwriting it.
        if (iShown >= 0) return -1;
        iShown = static_cast<int>(i);
    }
    return iShown;
}

TEST_F(SnakesMatchTest, TheBoardIsBuiltInDisplayOrderUnderItsArtwork) {
    Open({"--match", "snakes", "--players", "Blue,Red", "--board", "2"});
    ASSERT_EQ(game->listTiles.size(), 100u);
    ASSERT_EQ(game->listPath.size(), 100u);
    // listTiles runs row by row from the top, and neighbouring rows run in opposite directions:
    // 100 down to 91, then 81 up to 90, so index 10 is square 81. The bottom row runs 1 up to 10
    // and ends the list. listPath is in walking order instead, which is why Tile() indexes it with
    // the square less one.
    EXPECT_EQ(game->listTiles.front()->Name(), "100");
    EXPECT_EQ(game->listTiles[10]->Name(), "81");
    EXPECT_EQ(game->listTiles.back()->Name(), "10");
    EXPECT_FLOAT_EQ(game->LudoBoard->Size().x, 1000.0f);
    // Open has run a single frame, so the square's own background is still up. This check has to
    // stay before the 0.02 s advance, which is enough to hide it.
    EXPECT_TRUE(Tile(1)->sprite->ActiveSelf());
    harness->Advance(0.02);
    EXPECT_FALSE(Tile(1)->sprite->ActiveSelf()) << "the square backgrounds go once the board is built";

    // Each square sits where the artwork of the board paints it.
    const engine::Vec2 centre = game->LudoBoard->WorldPosition();
    for (int square = 1; square <= 100; ++square) {
        SL_TileScript* tile = Tile(square);
        ASSERT_EQ(tile->Name(), std::to_string(square));
        // The artwork measures from the top left with y pointing down, while the world has y
        // pointing up and the board's position is its centre. Half the board, 500, is therefore
        // taken off x and y is flipped: a painted point (50, 950) is expected at centre.x - 450,
        // centre.y - 450.
        art::Point painted = art::SnakesSquareCentre(square, 1000.0);
        engine::Vec2 world = tile->WorldPosition();
        EXPECT_NEAR(world.x, centre.x + static_cast<float>(painted.x) - 500.0f, 0.01f) << square;
        EXPECT_NEAR(world.y, centre.y + 500.0f - static_cast<float>(painted.y), 0.01f) << square;
        EXPECT_EQ(tile->isSnakeHead, SnakesBoard::IsSnakeHead(2, square)) << square;
        // Despite its name, the tile's isLadderHead marks the square where a ladder is climbed
        // from, so it is compared with the table of ladder feet.
        EXPECT_EQ(tile->isLadderHead, SnakesBoard::IsLadderFoot(2, square)) << square;
    }
    // Fixed squares of board 2. The loop compares tile and table with each other and would also
    // pass if both marked no square at all.
    EXPECT_TRUE(Tile(99)->isSnakeHead);
    EXPECT_TRUE(Tile(39)->isLadderHead);
    EXPECT_EQ(Tile(1)->iDepth, 100);
    EXPECT_EQ(Tile(16)->iDepth, 105);
    EXPECT_EQ(Tile(91)->iDepth, 130);
    EXPECT_EQ(Tile(1)->sprite->GetColor(), engine::Color::Hex(0x00A5ED));
    EXPECT_EQ(Tile(2)->sprite->GetColor(), engine::Color::Hex(0x1D567B));
    EXPECT_EQ(ShownSet(Background(*harness)), 2);
}

TEST_F(SnakesMatchTest, TokensSharingASquareStayInsideIt) {
    Open({"--match", "snakes", "--players", "Red,Green,Yellow,Blue"});
    std::vector<SL_GotuScript*> tokens;
    for (SL_PlayerScript* seat : game->Players) tokens.push_back(seat->arrGotu.front());
    ASSERT_EQ(tokens.size(), 4u);
    // Spare tokens beyond the seats' four: more than a match puts on a square, as the table allows.
    while (tokens.size() < 7) tokens.push_back(game->AddChild(SL_GotuScript::Create()));
    SL_TileScript* tile = Tile(45);
    const float fHalfSquare = tile->fW / 2;
    for (size_t n = 1; n <= tokens.size(); ++n) {
        SCOPED_TRACE(n);
        // Tokens from earlier rounds are already on the tile, so a round adds one more. All n must
        // be parented before the layout call, because the expected scale depends on how many share
        // the square.
        for (size_t i = 0; i < n; ++i) tokens[i]->SetParent(tile->tr_ParentOfGotus);
        tile->UpdateGotuSizeAndPos();
        harness->Advance(0.5);  // the scale tween ends
        for (size_t i = 0; i < n; ++i) {
            EXPECT_FLOAT_EQ(tokens[i]->Scale().x, match::TokenLayout::Scale(static_cast<int>(n))) << "token " << i;
            // The world transform of the body takes in the token's offset and its shrunken scale.
            // Two opposite corners are carried to world space and back into the tile's own space,
            // where staying inside means at most half the tile's width from the centre on both
            // axes.
            const engine::Affine toWorld = tokens[i]->gotu->WorldTransform();
            const float fHalfBody = tokens[i]->gotu->Size().x / 2;
            for (engine::Vec2 corner : {engine::Vec2{-fHalfBody, -fHalfBody}, engine::Vec2{fHalfBody, fHalfBody}}) {
                const engine::Vec2 inSquare = tile->WorldToLocal(toWorld.Apply(corner));
                EXPECT_LE(std::fabs(inSquare.x), fHalfSquare) << "token " << i;
                EXPECT_LE(std::fabs(inSquare.y), fHalfSquare) << "token " << i;
            }
        }
        // Without this, a layout that stacked all the tokens in the middle of the square would
        // pass the corner checks.
        if (n > 1) {
            EXPECT_LT(tokens[0]->Position().x, tokens[n - 1]->Position().x) << "still side by side";
        }
    }
}

TEST_F(SnakesMatchTest, TwoPeopleToTheResults) {
    Open({"--match", "snakes", "--players", "Blue,Red"});
    ASSERT_EQ(game->Players.size(), 2u);
    EXPECT_FALSE(harness->IsShown("SnakesLaddersInGame/m_AI_Board"));
    EXPECT_EQ(game->SelectedPlayer->m_SprtDice->SpriteName(), "Dice_1") << "the first turn shows a 1";
    for (SL_PlayerScript* seat : game->Players) {
        EXPECT_EQ(seat->m_Dice->ActiveSelf(), seat == game->SelectedPlayer) << "only the seat in turn shows its die";
        ASSERT_EQ(seat->arrGotu.size(), 1u);
        EXPECT_TRUE(seat->arrGotu[0]->isReadyToStart);
        EXPECT_EQ(seat->lbl_Pos->Text(), "0");
    }

    // The first seat on square 100 ends a two-seat match at once.
    int iTaps = 0;
    // The target may be a die, a ringed token or the close button of an ad, and a tap is the right
    // answer to all three. The wait also ends on game over, when there may be nothing left to tap,
    // hence the second check before the tap.
    while (!game->isGameOver) {
        ASSERT_TRUE(RunMatchUntil([&] { return game->isGameOver || HumanTapTarget() != nullptr; }));
        if (game->isGameOver) break;
        ASSERT_TRUE(harness->Tap(HumanTapTarget()));
        ++iTaps;
    }
    EXPECT_GT(iTaps, 20);
    auto finished = std::find_if(game->Players.begin(), game->Players.end(),
                                 [](const SL_PlayerScript* seat) { return seat->bIsFullFinish; });
    ASSERT_NE(finished, game->Players.end());
    SL_PlayerScript* winner = *finished;
    SL_PlayerScript* loser = winner == game->Players[0] ? game->Players[1] : game->Players[0];
    EXPECT_FALSE(loser->bIsFullFinish);
    // At the finish iPos reads 101 while the label reads 100, so iPos must not be taken for the
    // number of the square shown.
    EXPECT_EQ(winner->arrGotu[0]->iPos, 101);
    EXPECT_EQ(winner->lbl_Pos->Text(), "100");
    EXPECT_TRUE(winner->m_Rank->ActiveSelf());
    EXPECT_EQ(winner->m_Rank->SpriteName(), "WinnerText_1");
    EXPECT_EQ(winner->m_Rank->Size(), (engine::Vec2{160, 160})) << "the crown shows at its natural size";
    // The loser never finished but is still appended after the winner, so the list names both
    // seats and can fill the results rows in order.
    EXPECT_EQ(Settings().arrWinnerList, (std::vector<std::string>{winner->PlayerName, loser->PlayerName}));
    EXPECT_EQ(harness->Audio().CountOf("Sounds/Audio/Full_Finished"), 1u);
    EXPECT_EQ(harness->Audio().CountOf("Sounds/Audio/Token_Finished"), 1u);

    // The results come 3 s after the end.
    harness->Advance(2.95);
    EXPECT_FALSE(IsPodiumUp());
    harness->Advance(0.1);
    ASSERT_TRUE(IsPodiumUp());
    EXPECT_EQ(RowTexts(false), Settings().arrWinnerList);
    EXPECT_EQ(RowTexts(true), (std::vector<std::string>{"Winner", "Looser"}));
    EXPECT_FLOAT_EQ(game->podiumScreen->bgSprite->Size().y, 560.0f);
    EXPECT_EQ(Settings().iWinnerPos, 1);
}

TEST_F(SnakesMatchTest, FourSeatsAgainstComputersToTheResults) {
    Open({"--match", "snakes", "--human", "Blue", "--computer", "3"}, 11);
    ASSERT_EQ(game->Players.size(), 4u);
    std::vector<std::string> order;
    for (SL_PlayerScript* seat : game->Players) {
        // Seats are named by colour with "Player" after it, so the colour given to --human decides
        // which one is not a computer. The list starts with that seat.
        order.push_back(seat->Name());
        EXPECT_EQ(seat->isAI, seat->Name() != "BluePlayer") << seat->Name();
        EXPECT_EQ(seat->PlayerName, seat->isAI ? "Computer" : "You");
    }
    EXPECT_EQ(order, (std::vector<std::string>{"BluePlayer", "RedPlayer", "GreenPlayer", "YellowPlayer"}));
    PlayToResults();
    const std::vector<std::string>& winners = Settings().arrWinnerList;
    ASSERT_EQ(winners.size(), 4u);
    // iWinnerPos counts the seats that finished, not the names listed: 3 here although the winner
    // list holds 4, and 1 in the two-seat match.
    EXPECT_EQ(Settings().iWinnerPos, 3);
    EXPECT_EQ(RowTexts(true), (std::vector<std::string>{"Winner", "Winner", "Winner", "Looser"}));
    // Two results rows gave a panel 560 high and four give 760, which is 100 for each of the two
    // further rows.
    EXPECT_FLOAT_EQ(game->podiumScreen->bgSprite->Size().y, 760.0f);
    testkit::ExpectBadgesOfTheirSeats(game->podiumScreen->arrRows, game->Players);
    // Crowns by finishing place, in finishing order; the fourth seat never finished.
    std::vector<std::string> crowns(3);
    for (SL_PlayerScript* seat : game->Players) {
        if (!seat->bIsFullFinish) {
            EXPECT_FALSE(seat->m_Rank->ActiveSelf());
            EXPECT_EQ(seat->PlayerName, winners.back());
            continue;
        }
        EXPECT_TRUE(seat->m_Rank->ActiveSelf());
        const std::string& crown = seat->m_Rank->SpriteName();
        // rfind with position 0 tests for a prefix. The digit after it then picks the slot:
        // "WinnerText_2" gives '2' - '1' = 1. If two seats shared a place, one slot would stay
        // empty and the comparison below would fail.
        ASSERT_EQ(crown.rfind("WinnerText_", 0), 0u) << crown;
        crowns[static_cast<size_t>(crown.back() - '1')] = crown;
    }
    EXPECT_EQ(crowns, (std::vector<std::string>{"WinnerText_1", "WinnerText_2", "WinnerText_3"}));
    EXPECT_EQ(harness->Audio().CountOf("Sounds/Audio/Full_Finished"), 3u);

    // A seat that carries a suffix label beside its crown names the place: 1st, 2nd, 3th.
    SL_PlayerScript* seat = game->Players.front();
    seat->lbl_Rank = seat->m_Rank->Add<engine::Label>("lbl_Rank");
    for (auto [iPlace, suffix] : {std::pair{1, "st"}, std::pair{2, "nd"}, std::pair{3, "th"}}) {
        // ShowCrown takes the place from this setting, so the loop can try all three places on one
        // seat. It overwrites the real result, which is why it comes after the checks on
        // iWinnerPos.
        Settings().iWinnerPos = iPlace;
        seat->ShowCrown();
        EXPECT_EQ(seat->lbl_Rank->Text(), suffix) << iPlace;
        EXPECT_EQ(seat->m_Rank->SpriteName(), "WinnerText_" + std::to_string(iPlace));
    }
}

TEST_F(SnakesMatchTest, WithNothingDrawnTheComputersDiceStayHiddenAndEveryRollKeepsItsTime) {
    // A person and three computers to the results, with looks drawn and with them skipped: the
    // same rolls (seat, value, game time) either way, and with nothing drawn no computer's die
    // ever shows while the person's still does.
    struct Roll {
        std::string seat;
        int iValue;
        double fTime;
        // Compares seat, value and time exactly, with no tolerance, so a roll that comes even
        // slightly later in one of the runs makes the lists differ.
        bool operator==(const Roll&) const = default;
    };
    std::vector<Roll> rolls[2];
    for (bool isSkipped : {false, true}) {
        SCOPED_TRACE(isSkipped ? "looks skipped" : "looks drawn");
        Open({"--match", "snakes", "--human", "Blue", "--computer", "3"}, 11, isSkipped);
        bool isComputerDieSeen = false;
        bool isPersonsDieSeen = false;
        // The hook is static and outlives the harness that Open replaces, while the lambda refers
        // to locals of this loop. It is set once the new harness exists and must be cleared before
        // the round ends.
        SnakesAndLadderGameScript::_OnRoll = [&](const SL_PlayerScript& seat, int iValue) {
            rolls[isSkipped ? 1 : 0].push_back({seat.Name(), iValue, harness->Now()});
            (seat.isAI ? isComputerDieSeen : isPersonsDieSeen) |= seat.m_Dice->ActiveSelf();
        };
        PlayToResults();
        SnakesAndLadderGameScript::_OnRoll = {};
        // The drawn run expects a computer's die to be seen, which proves that the hook can notice
        // one; the skipped run expects none.
        EXPECT_EQ(isComputerDieSeen, !isSkipped);
        EXPECT_TRUE(isPersonsDieSeen);
    }
    // Two empty lists would also be equal, so the first run must have recorded a fair number of
    // rolls.
    ASSERT_GT(rolls[0].size(), 20u);
    EXPECT_TRUE(rolls[1] == rolls[0]);
}

TEST_F(SnakesMatchTest, OneComputerPlaysOnTheTwoSeatLayout) {
    Open({"--match", "snakes", "--human", "Red", "--computer", "1"});
    EXPECT_TRUE(game->m_AI_Board->ActiveSelf());
    // arrPlayers holds the seats of the other layout, which stay hidden; the seats taking part are
    // those in Players.
    for (SL_PlayerScript* seat : game->arrPlayers) EXPECT_FALSE(seat->ActiveSelf());
    ASSERT_EQ(game->Players.size(), 2u);
    // Which of the two seats is the computer's is read from isAI, so the test does not depend on
    // their order.
    SL_PlayerScript* human = game->Players[0]->isAI ? game->Players[1] : game->Players[0];
    SL_PlayerScript* computer = human == game->Players[0] ? game->Players[1] : game->Players[0];
    EXPECT_TRUE(human->isRed);
    EXPECT_TRUE(computer->isYellow) << "red plays with its partner colour";
    EXPECT_EQ(human->PlayerName, "You");
    EXPECT_EQ(computer->m_Gotu->SpriteName(), "YellowHud");
    // The turn marker slides under the seat in turn.
    ASSERT_TRUE(harness->RunUntil([&] { return game->SelectedPlayer == computer; }, 120));
    harness->Advance(0.31);
    EXPECT_EQ(computer->ActiveUser->Position(), (engine::Vec2{138, 7}));
    ASSERT_TRUE(harness->RunUntil([&] { return game->SelectedPlayer == human; }, 120));
    harness->Advance(0.31);
    EXPECT_EQ(human->ActiveUser->Position(), (engine::Vec2{-138, 7}));
    // The arrow bounces vertically above the die in this layout.
    EXPECT_FLOAT_EQ(human->toPos.x, human->pos.x);
    EXPECT_FLOAT_EQ(human->toPos.y, human->pos.y - 30);
    PlayToResults();
    EXPECT_EQ(Settings().arrWinnerList.size(), 2u);
}

TEST_F(SnakesMatchTest, BoardTypeAndBackgroundRotateWithEveryMatch) {
    Open({"--match", "snakes", "--players", "Blue,Red"});
    struct Expected {
        int iType, iBackground;
        const char* icon;
    };
    // The type goes 1, 2, 0 while the background alternates 1, 0, 1, so the fourth match, checked
    // after the loop, pairs type 1 with background 0. The icon follows the background and not the
    // type: types 1 and 0 both show level-1-icon, over SL_Bg_1.
    for (Expected expected : {Expected{1, 1, "level-1-icon"}, Expected{2, 0, "level-2-icon"},
                              Expected{0, 1, "level-1-icon"}}) {
        SCOPED_TRACE(expected.iType);
        // Open sets the fixture's pointer for the first match only. A replay builds a new game
        // object, so the pointer is taken again from Instance at the start of a round.
        game = SnakesAndLadderGameScript::Instance;
        ASSERT_NE(game, nullptr);
        SL_ManageBGScript* manager = Background(*harness);
        EXPECT_EQ(Settings().iTypeOFSLIndex, expected.iType);
        EXPECT_EQ(ShownSet(manager), expected.iType);
        EXPECT_EQ(manager->textureBg->SpriteName(), "SL_Bg_" + std::to_string(expected.iBackground));
        EXPECT_EQ(manager->BgIcon->SpriteName(), expected.icon);
        PlayToResults();
        harness->Frame();  // the panel wires its buttons on its first frame
        // A replay loads a scene of the same name, so the current scene's name cannot show that
        // anything happened. The length of the history can, and it must be read before the tap.
        const size_t iLoads = harness->Engine().SceneHistory().size();
        ASSERT_TRUE(harness->Tap(game->podiumScreen->m_ReplayButton));
        if (harness->Ads().IsInterstitialShowing()) harness->PressBack();  // the next match waits for the ad
        ASSERT_TRUE(harness->RunUntil([&] { return harness->Engine().SceneHistory().size() > iLoads; }, 1.0));
        // One frame after the load, as in Open, before the next round reads Instance and the
        // background manager.
        harness->Frame();
        EXPECT_EQ(harness->CurrentScene(), "SnakesLaddersInGame");
    }
    // The change-background button changes the background only.
    game = SnakesAndLadderGameScript::Instance;
    SL_ManageBGScript* manager = Background(*harness);
    EXPECT_EQ(Settings().iTypeOFSLIndex, 1);
    EXPECT_EQ(manager->textureBg->SpriteName(), "SL_Bg_0");
    ASSERT_TRUE(harness->Tap(manager->m_ChanegBgButton));
    EXPECT_EQ(manager->textureBg->SpriteName(), "SL_Bg_1");
    EXPECT_EQ(manager->BgIcon->SpriteName(), "level-1-icon");
    ASSERT_TRUE(harness->Tap(manager->m_ChanegBgButton));
    EXPECT_EQ(manager->textureBg->SpriteName(), "SL_Bg_0");
    EXPECT_EQ(Settings().iTypeOFSLIndex, 1);
    EXPECT_EQ(ShownSet(manager), 1);
}

TEST_F(SnakesMatchTest, RemovingTheSeatInTurnHandsTheTurnOn) {
    Open({"--match", "snakes", "--players", "Red,Green,Yellow,Blue"});
    ASSERT_EQ(game->Players.size(), 4u);
    SL_PlayerScript* removed = game->SelectedPlayer;
    // Taken before the removal, while Players still has four entries. The modulo lets the last
    // seat be followed by the first.
    SL_PlayerScript* following = game->Players[static_cast<size_t>((game->iPlayerIndex + 1) % 4)];
    ASSERT_TRUE(harness->Tap(game->m_PauseButton));
    match::PauseScreenScript* pause = game->pauseScreenScript;
    ASSERT_TRUE(pause->ActiveSelf());
    match::PodiumRow* row = nullptr;
    for (match::PodiumRow* candidate : pause->arrRows) {
        // Rows are matched by the name they show, and hidden rows are passed over because their
        // labels belong to no listed player.
        if (candidate->ActiveSelf() && candidate->lbl_Name->Text() == removed->PlayerName) row = candidate;
    }
    ASSERT_NE(row, nullptr) << "every player is listed with a remove button";
    ASSERT_TRUE(harness->Tap(row->m_RemoveButton));

    EXPECT_FALSE(pause->ActiveSelf());
    // The removed seat is taken out of Players and hidden but not destroyed, so the pointer can
    // still be read here and after the match.
    EXPECT_FALSE(removed->ActiveSelf());
    EXPECT_TRUE(removed->arrGotu.empty());
    EXPECT_EQ(game->Players.size(), 3u);
    EXPECT_EQ(game->SelectedPlayer, following);
    // The arrow shows that the next seat's turn has really begun, not merely that it was selected.
    EXPECT_TRUE(following->m_Arrow->ActiveSelf());
    const std::vector<std::string>& names = Settings().arrOfPlayerName;
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(std::find(names.begin(), names.end(), removed->PlayerName), names.end());

    PlayToResults();
    const std::vector<std::string>& winners = Settings().arrWinnerList;
    EXPECT_EQ(winners.size(), 3u);
    EXPECT_EQ(std::find(winners.begin(), winners.end(), removed->PlayerName), winners.end());
}

TEST_F(SnakesMatchTest, RemovingAnEarlierSeatSkipsNobody) {
    Open({"--match", "snakes", "--players", "Red,Green,Yellow,Blue"}, 3);
    // Give the turn order a few turns, then remove a seat before the one in turn.
    while (game->iPlayerIndex < 2) {
        ASSERT_TRUE(harness->RunUntil([&] { return HumanTapTarget() != nullptr; }, 60));
        ASSERT_TRUE(harness->Tap(HumanTapTarget()));
    }
    const int iInTurn = game->iPlayerIndex;
    SL_PlayerScript* inTurn = game->SelectedPlayer;
    SL_PlayerScript* next = game->Players[static_cast<size_t>((iInTurn + 1) % 4)];
    // Removing seat 0 moves the others down by one. With seat 2 in turn, that seat lands at index
    // 1 and its follower at 2. If the index stayed at 2, the next turn would go to (2 + 1) % 3 = 0
    // and the follower would be passed over.
    game->RemodePlayer(game->Players[0]->PlayerName);
    EXPECT_EQ(game->SelectedPlayer, inTurn);
    // The seat in turn plays its turn; the one after it plays next.
    while (game->SelectedPlayer == inTurn) {
        ASSERT_TRUE(harness->RunUntil([&] { return game->SelectedPlayer != inTurn || HumanTapTarget() != nullptr; }, 60));
        if (game->SelectedPlayer != inTurn) break;
        ASSERT_TRUE(harness->Tap(HumanTapTarget()));
    }
    EXPECT_EQ(game->SelectedPlayer, next);
}

TEST_F(SnakesMatchTest, PauseAndTheBackKey) {
    Open({"--match", "snakes", "--players", "Blue,Red"});
    match::PauseScreenScript* pause = game->pauseScreenScript;
    harness->PressBack();
    harness->Frame();
    EXPECT_TRUE(pause->ActiveSelf());
    for (match::PodiumRow* row : pause->arrRows) EXPECT_FALSE(row->ActiveSelf()) << "two names list no rows";
    harness->PressBack();
    EXPECT_FALSE(pause->ActiveSelf());
    ASSERT_TRUE(harness->Tap(game->m_PauseButton));
    EXPECT_TRUE(pause->ActiveSelf());
    // The two presses of the back key made no tap sound; the single one counted comes from the
    // pause button.
    EXPECT_EQ(harness->Audio().CountOf("Sounds/Effects/Tap"), 1u);

    // The match waits behind the panel: the space key rolls nothing and no token moves.
    auto places = [&] {
        std::vector<int> list;
        for (SL_PlayerScript* seat : game->Players) list.push_back(seat->arrGotu.front()->iPos);
        return list;
    };
    // The arrow appears even with the panel open. Waiting for it makes sure a die is on offer,
    // otherwise Space would have nothing to roll and the checks below would prove nothing.
    ASSERT_TRUE(harness->RunUntil([&] { return game->SelectedPlayer->m_Arrow->ActiveSelf(); }, 5));
    const std::vector<int> before = places();
    SL_PlayerScript* inTurn = game->SelectedPlayer;
    harness->Advance(30);
    harness->PressSpace();
    harness->Advance(5);
    EXPECT_EQ(places(), before);
    EXPECT_EQ(game->SelectedPlayer, inTurn);
    EXPECT_FALSE(inTurn->m_SprtAnimationDice->IsAnimating()) << "no roll under the pause panel";
    ASSERT_TRUE(harness->Tap(pause->m_ResumeButton));
    EXPECT_FALSE(pause->ActiveSelf());

    // Resumed, the space key rolls again, up to the end.
    while (!game->isGameOver) {
        ASSERT_TRUE(RunMatchUntil([&] { return game->isGameOver || game->SelectedPlayer->m_Arrow->ActiveSelf(); }));
        if (!game->isGameOver) harness->PressSpace();
    }
    // These checks run in the 3 s between the end of the match and the results, while neither
    // panel is up. The wait of 3.1 s further down then covers that delay.
    harness->PressBack();
    EXPECT_FALSE(pause->ActiveSelf()) << "after the end the back key no longer opens it";
    // The tap has to land, or the next check would pass just because the button could not be
    // reached.
    EXPECT_TRUE(harness->Tap(game->m_PauseButton)) << "the button is there to tap";
    EXPECT_FALSE(pause->ActiveSelf()) << "nor does the pause button";
    ASSERT_TRUE(harness->RunUntil([&] { return IsPodiumUp(); }, 3.1));
    harness->PressBack();
    harness->Frames(3);
    // The fixture registers MainMenu as an empty scene, so there is somewhere to go; the three
    // frames give the change of scene time to happen.
    EXPECT_EQ(harness->CurrentScene(), "MainMenu") << "on the results the back key goes home";
}

}  // namespace
}  // namespace snakes
