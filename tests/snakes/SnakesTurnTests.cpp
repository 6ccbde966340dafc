// One token and one turn on the real screen, on game time: the walk, snakes, ladders and the
// exact finish with their reports and sounds, squares shared by two tokens, the die's timings
// for people and computers, and the space key.

#include <gtest/gtest.h>

#include <deque>

#include "SnakesMatchFixture.h"

namespace snakes {
namespace {

// Drives single tokens and whole turns through a running match by moving the harness clock, then
// checks places, sounds and times. The token tests take over the token's callback, so its reports
// collect in a list kept by the fixture, and start a walk with PlayRingAnim followed by GotuOnTap.
// The tests of a person's roll leave that callback alone and script the seat's random draws, so a
// roll runs on until the next seat is selected. Time limits are mostly checked by stopping just
// before and just after the moment.
struct Report {
    bool isTapAgin;
    bool isReachEnd;
    double fTime;
};

// RedTokenOn looks the seat up in the running match, so Open has to come first. The list of
// reports belongs to the fixture and outlives a match, so a test that opens several matches must
// clear it between them.
class SnakesTurnTest : public SnakesMatchTest {
protected:
    // The red token, taken out of the seat's hands: it reports here and starts on iSquare.
    SL_GotuScript* RedTokenOn(int iSquare) {
        SL_PlayerScript* red = SeatNamed("RedPlayer");
        EXPECT_NE(red, nullptr);
        SL_GotuScript* token = red->arrGotu.front();
        // Each report is stamped with game time as it arrives, which lets the tests measure how
        // long a walk took.
        token->_CallBack = [this](bool isTapAgin, bool isReachEnd) {
            listReports.push_back({isTapAgin, isReachEnd, harness->Now()});
        };
        // With 0 the token stays untouched at its entry point. Otherwise parent, iPos and both
        // flags are set together, since they describe one state: for square 96, iPos is 97, the
        // token no longer waits to start and it is on its way.
        if (iSquare > 0) {
            token->SetParent(Tile(iSquare)->tr_ParentOfGotus);
            token->SetPosition(1, 1);
            token->iPos = iSquare + 1;
            token->isReadyToStart = false;
            token->isOnWay = true;
        }
        return token;
    }

    // The order in which the named clips were played (others left out).
    std::vector<std::string> ClipsPlayed(const std::vector<std::string>& names) {
        std::vector<std::string> order;
        for (const auto& play : harness->Audio().Plays()) {
            if (std::find(names.begin(), names.end(), play.clip) != names.end()) order.push_back(play.clip);
        }
        return order;
    }

    // Scripted die draws for a seat: free-1 draws then die faces, one entry per call.
    static match::RandomRange Scripted(std::deque<int>& draws) {
        return [&draws](int a, int) {
            if (draws.empty()) return a;
            int v = draws.front();
            draws.pop_front();
            return v;
        };
    }

    // Filled by the callback that RedTokenOn installs, and also used as the signal that a walk has
    // reported.
    std::vector<Report> listReports;
};

const std::string MOVE = "Sounds/Audio/Move_Token";
const std::string HEAD = "Sounds/Audio/Snake_Kill_You_Head";
const std::string TAIL = "Sounds/Audio/Snake_Kill_You_Tell";
const std::string LADDER = "Sounds/Audio/Ladders-Up";
const std::string FINISH = "Sounds/Audio/Token_Finished";

TEST_F(SnakesTurnTest, ASnakeHeadSendsTheTokenDownToItsTail) {
    Open({"--match", "snakes", "--players", "Red,Blue", "--board", "0"});
    SL_GotuScript* token = RedTokenOn(96);
    // Sounds from opening the match would otherwise count as part of the move.
    harness->Audio().Clear();
    // The ring is given the roll, and the tap that follows carries no number: the tap moves the
    // token by the value passed here.
    token->PlayRingAnim(3);
    EXPECT_TRUE(token->ringSprite->ActiveSelf());
    token->GotuOnTap();
    EXPECT_FALSE(token->isTouchEnable);
    EXPECT_FALSE(token->ringSprite->ActiveSelf());
    // Taken after the tap and before the first frame, so the measured time covers the whole walk.
    const double fStart = harness->Now();
    harness->Frame();
    EXPECT_TRUE(Tile(96)->m_Glow->ActiveSelf()) << "the square a token leaves flashes";
    EXPECT_EQ(Tile(96)->m_Glow->SpriteName(), "redGlow");
    ASSERT_TRUE(harness->RunUntil([&] { return !listReports.empty(); }, 5));
    // One frame, three steps of 0.26 s, then 0.1 + 0.5 + 0.2 s of the bite.
    EXPECT_NEAR(listReports[0].fTime - fStart, 3 * 0.26 + 0.8, 0.05);
    EXPECT_FALSE(listReports[0].isTapAgin);
    EXPECT_FALSE(listReports[0].isReachEnd);
    // The walk goes 96 + 3 = 99, the snake leads to 60, and iPos holds one more than the square.
    EXPECT_EQ(token->iPos, 61) << "99 leads down to 60 on board type 0";
    EXPECT_EQ(token->Parent(), Tile(60)->tr_ParentOfGotus);
    EXPECT_EQ(token->gotu->Depth(), Tile(60)->iDepth + 1);
    // LADDER is in the filter although none is expected, so a stray climb sound would fail the
    // comparison.
    EXPECT_EQ(ClipsPlayed({MOVE, HEAD, TAIL, LADDER}), (std::vector<std::string>{MOVE, MOVE, MOVE, HEAD, TAIL}));
    // Runs well past the end of the move, so that a late second report would be caught.
    harness->Advance(2);
    EXPECT_EQ(listReports.size(), 1u) << "one report per move";
}

TEST_F(SnakesTurnTest, ALadderFootCarriesTheTokenUpWhileTheTurnPasses) {
    Open({"--match", "snakes", "--players", "Red,Blue", "--board", "2"});
    SL_GotuScript* token = RedTokenOn(36);
    harness->Audio().Clear();
    token->PlayRingAnim(3);
    token->GotuOnTap();
    const double fStart = harness->Now();
    ASSERT_TRUE(harness->RunUntil([&] { return !listReports.empty(); }, 5));
    // 3 * 0.26 is 0.78 s, the walk alone. A snake holds the report back for its bite, while a
    // ladder lets the turn go on at once.
    EXPECT_NEAR(listReports[0].fTime - fStart, 3 * 0.26, 0.05) << "the report does not wait for the climb";
    EXPECT_FALSE(listReports[0].isReachEnd);
    // Place and parent are already those of square 41 while the picture is still on its way up, so
    // code that reads the token after the report sees its final square.
    EXPECT_EQ(token->iPos, 42) << "39 leads up to 41 on board type 2";
    EXPECT_EQ(token->Parent(), Tile(41)->tr_ParentOfGotus);
    EXPECT_TRUE(token->IsTweening(engine::TweenKind::Position)) << "still climbing on screen";
    EXPECT_EQ(ClipsPlayed({MOVE, HEAD, TAIL, LADDER}), (std::vector<std::string>{MOVE, MOVE, MOVE, LADDER}));
    // Long enough for the climb to end, after which the token's drawn place must agree with the
    // square it has belonged to since the report.
    harness->Advance(1.05);
    EXPECT_FALSE(token->IsTweening(engine::TweenKind::Position));
    EXPECT_EQ(token->WorldPosition(), Tile(41)->WorldPosition()) << "alone on its square, centred";
}

TEST_F(SnakesTurnTest, TheWalkFollowsThePlanDownASnakeAndUpTheLadderAtItsTail) {
    // A board of our own where the tail of the snake on 30 is the foot of the ladder on 12.
    const BoardLinks board{{{30, 12}, {50, 5}}, {{12, 40}, {45, 60}}};
    struct Row {
        int iFrom, iMoveBy, iRestsOn;
        std::vector<std::string> clips;
    };
    // 27 + 3 = 30 slides to 12 and climbs to 40, so the bite's clips come before the ladder's. 47
    // + 3 = 50 ends at 5, which is no ladder's foot. 43 + 2 = 45 climbs to 60 after just two
    // steps.
    const Row rows[] = {
        {27, 3, 40, {MOVE, MOVE, MOVE, HEAD, TAIL, LADDER}},
        {47, 3, 5, {MOVE, MOVE, MOVE, HEAD, TAIL}},
        {9, 3, 40, {MOVE, MOVE, MOVE, LADDER}},
        {43, 2, 60, {MOVE, MOVE, LADDER}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "from " << row.iFrom << " by " << row.iMoveBy);
        Open({"--match", "snakes", "--players", "Red,Blue", "--board", "0"});
        // A report left from the previous row would end the wait below at once, before this row's
        // token had walked.
        listReports.clear();
        SL_GotuScript* token = RedTokenOn(row.iFrom);
        // The match itself is opened on board type 0; the links are replaced on this token alone.
        // The token holds a pointer, so the board is declared outside the loop and lives through
        // each walk.
        token->board = &board;
        harness->Audio().Clear();
        token->PlayRingAnim(row.iMoveBy);
        token->GotuOnTap();
        ASSERT_TRUE(harness->RunUntil([&] { return !listReports.empty(); }, 5));
        // For a ladder the report comes before the climb is over, so this waits for the token to
        // settle and gives a second report time to show up.
        harness->Advance(SL_GotuScript::LADDER_CLIMB_SECONDS + 0.1);
        EXPECT_EQ(token->iPos, row.iRestsOn + 1);
        EXPECT_EQ(token->Parent(), Tile(row.iRestsOn)->tr_ParentOfGotus);
        EXPECT_EQ(ClipsPlayed({MOVE, HEAD, TAIL, LADDER}), row.clips);
        EXPECT_EQ(listReports.size(), 1u) << "one report per move";
    }
}

TEST_F(SnakesTurnTest, WalksSnakesAndLaddersEndAlikeWhetherTheirLooksAreDrawnOrSkipped) {
    // With nothing drawn (as the simulator runs) no ring lights, a walk is one wait and a climb
    // is over at once; the report, every clip but the step sounds (all played, at the walk's
    // start) and where both tokens stand once settled must be those of the match on screen. A
    // blue token waits on the square the walk ends on, so that the two share it.
    const BoardLinks board{{{30, 12}, {50, 5}}, {{12, 40}, {45, 60}}};
    struct Row {
        int iFrom, iMoveBy, iRestsOn;
    };
    // One row for each way a walk can end: a plain square (24), a snake into a ladder (40), a
    // snake alone (5), a ladder alone (60) and the finish (100).
    const Row rows[] = {{20, 4, 24}, {27, 3, 40}, {47, 3, 5}, {43, 2, 60}, {97, 3, 100}};
    // What one run leaves behind. Both runs fill the same record, so the comparison after the loop
    // needs no knowledge of how either was played.
    struct Outcome {
        double fStart = -1;
        double fReport = -1;
        std::vector<std::string> clips;                     // in order
        std::vector<std::pair<std::string, double>> timed;  // all but the step sounds, with times
        int iPos = 0;
        engine::Vec2 position, scale, bluePosition, blueScale;
        int iDepth = 0, iBlueDepth = 0;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "from " << row.iFrom << " by " << row.iMoveBy);
        Outcome outcomes[2];
        // The drawn run goes first and fills entry 0, the skipped run fills entry 1. Each opens
        // its own match, so nothing carries over but the list of reports, which is cleared.
        for (bool isSkipped : {false, true}) {
            SCOPED_TRACE(isSkipped ? "looks skipped" : "looks drawn");
            // All arguments but the last are the same in both runs, so any difference found later
            // comes from skipping the looks.
            Open({"--match", "snakes", "--players", "Red,Blue", "--board", "0"}, 7, isSkipped);
            listReports.clear();
            SL_GotuScript* token = RedTokenOn(row.iFrom);
            token->board = &board;
            SL_GotuScript* blue = SeatNamed("BluePlayer")->arrGotu.front();
            blue->SetParent(Tile(row.iRestsOn)->tr_ParentOfGotus);
            blue->iPos = row.iRestsOn + 1;
            blue->isReadyToStart = false;
            blue->isOnWay = true;
            // Lays out the blue token alone on its square. The pause that follows lets this layout
            // finish before the start time is taken and the sounds are cleared.
            Tile(row.iRestsOn)->UpdateGotuSizeAndPos();
            harness->Advance(0.25);
            harness->Audio().Clear();
            Outcome& outcome = outcomes[isSkipped ? 1 : 0];
            outcome.fStart = harness->Now();
            token->PlayRingAnim(row.iMoveBy);
            EXPECT_EQ(token->ringSprite->ActiveSelf(), !isSkipped) << "the ring only shows";
            token->GotuOnTap();
            ASSERT_TRUE(harness->RunUntil([&] { return !listReports.empty(); }, 5));
            outcome.fReport = listReports[0].fTime;
            harness->Advance(SL_GotuScript::LADDER_CLIMB_SECONDS + 0.3);  // the climb and the layout's eases
            ASSERT_EQ(listReports.size(), 1u);
            for (const auto& play : harness->Audio().Plays()) {
                outcome.clips.push_back(play.clip);
                // Step sounds are left out of the timed list because a skipped walk plays them all
                // at its start. They stay in the plain list, where the order is the same in both
                // runs: steps come before any snake, ladder or finish clip.
                if (play.clip != MOVE) outcome.timed.emplace_back(play.clip, play.fTime);
            }
            outcome.iPos = token->iPos;
            EXPECT_EQ(token->Parent(), Tile(row.iRestsOn)->tr_ParentOfGotus);
            // Order of arrival matters here: blue stood on the square first, so red, coming later,
            // is listed after it.
            EXPECT_EQ(Tile(row.iRestsOn)->GetListOfGotus(), (std::vector<SL_GotuScript*>{blue, token}));
            outcome.position = token->Position();
            outcome.scale = token->Scale();
            outcome.iDepth = token->gotu->Depth();
            outcome.bluePosition = blue->Position();
            outcome.blueScale = blue->Scale();
            outcome.iBlueDepth = blue->gotu->Depth();
        }
        const Outcome& drawn = outcomes[0];
        const Outcome& skipped = outcomes[1];
        EXPECT_EQ(drawn.iPos, row.iRestsOn + 1);
        EXPECT_EQ(skipped.iPos, drawn.iPos);
        // The times below are compared as absolute clock values, which means something just when
        // both runs began at the same moment; hence the hard stop here.
        ASSERT_EQ(skipped.fStart, drawn.fStart);
        // Exact equality, not a tolerance: a walk made as one wait has to reach the same double as
        // one made step by step.
        EXPECT_EQ(skipped.fReport, drawn.fReport) << "to the last bit";
        EXPECT_EQ(skipped.clips, drawn.clips);
        EXPECT_EQ(skipped.timed, drawn.timed);
        EXPECT_EQ(skipped.position, drawn.position);
        EXPECT_EQ(skipped.scale, drawn.scale);
        EXPECT_EQ(skipped.iDepth, drawn.iDepth);
        EXPECT_EQ(skipped.bluePosition, drawn.bluePosition);
        EXPECT_EQ(skipped.blueScale, drawn.blueScale);
        EXPECT_EQ(skipped.iBlueDepth, drawn.iBlueDepth);
    }
}

TEST_F(SnakesTurnTest, OnlyTheExactRollFinishes) {
    Open({"--match", "snakes", "--players", "Red,Blue", "--board", "1"});
    SL_GotuScript* token = RedTokenOn(97);
    // From 97 these rolls would lead to 101, 102 and 103. Each is also ringed and tapped, not just
    // asked about, so the refusal has to hold in the tap as well as in IsCanBeMove.
    for (int moveBy : {4, 5, 6}) {
        SCOPED_TRACE(moveBy);
        EXPECT_FALSE(token->IsCanBeMove(moveBy));
        token->PlayRingAnim(moveBy);
        token->GotuOnTap();
        harness->Advance(2);
        EXPECT_TRUE(listReports.empty()) << "an overshooting roll moves nothing and reports nothing";
        EXPECT_EQ(token->iPos, 98);
    }
    // Asking changes nothing, so the token still stands on 97 for the finishing walk of 3 below.
    for (int moveBy : {1, 2, 3}) EXPECT_TRUE(token->IsCanBeMove(moveBy)) << moveBy;
    harness->Audio().Clear();
    token->PlayRingAnim(3);
    token->GotuOnTap();
    ASSERT_TRUE(harness->RunUntil([&] { return !listReports.empty(); }, 5));
    // Reaching the end reports both flags: the finish itself and another tap for the same player.
    EXPECT_TRUE(listReports[0].isTapAgin);
    EXPECT_TRUE(listReports[0].isReachEnd);
    EXPECT_TRUE(token->isFinish);
    // The finish replaces the on-the-way flag, so the two never hold together here. It is this
    // state that makes the last tap of the test do nothing.
    EXPECT_FALSE(token->isOnWay);
    EXPECT_EQ(token->Parent(), Tile(100)->tr_ParentOfGotus);
    EXPECT_EQ(harness->Audio().CountOf(FINISH), 1u);
    // A finished token ignores taps.
    token->PlayRingAnim(1);
    token->GotuOnTap();
    harness->Advance(1);
    EXPECT_EQ(listReports.size(), 1u);
}

TEST_F(SnakesTurnTest, ATokenWaitingAtTheEntryPointEntersOnlyWithAOne) {
    Open({"--match", "snakes", "--players", "Red,Blue", "--board", "0"});
    // With 0 the helper only swaps the callback, so the token is still where the match put it.
    SL_GotuScript* token = RedTokenOn(0);
    EXPECT_EQ(token->Parent()->Name(), "RedPoint");
    EXPECT_EQ(token->Parent()->Parent()->Name(), "m_EntryPoint");
    for (int moveBy = 2; moveBy <= 6; ++moveBy) EXPECT_FALSE(token->IsCanBeMove(moveBy)) << moveBy;
    ASSERT_TRUE(token->IsCanBeMove(1));
    token->PlayRingAnim(1);
    token->GotuOnTap();
    // Both flags change within the tap itself, before the clock has moved and long before the
    // report comes.
    EXPECT_TRUE(token->isOnWay);
    EXPECT_FALSE(token->isReadyToStart);
    ASSERT_TRUE(harness->RunUntil([&] { return !listReports.empty(); }, 2));
    // Square 1 is stored as 2, in line with the one-higher count used for each square.
    EXPECT_EQ(token->iPos, 2);
    EXPECT_EQ(token->Parent(), Tile(1)->tr_ParentOfGotus);
}

TEST_F(SnakesTurnTest, TwoTokensShareASquareSideBySide) {
    Open({"--match", "snakes", "--players", "Red,Blue", "--board", "0"});
    SL_GotuScript* red = RedTokenOn(20);
    SL_GotuScript* blue = SeatNamed("BluePlayer")->arrGotu.front();
    blue->SetParent(Tile(20)->tr_ParentOfGotus);
    blue->iPos = 21;
    blue->isReadyToStart = false;
    blue->isOnWay = true;
    // The tokens were put on the square by hand, so the layout is asked for by hand too; the wait
    // after it lets sizes and places settle.
    Tile(20)->UpdateGotuSizeAndPos();
    harness->Advance(0.25);
    EXPECT_LT(red->Position().x, 0.0f);
    // Two tokens stand at equal distances on either side of the square's centre, the first to
    // arrive on the left.
    EXPECT_FLOAT_EQ(blue->Position().x, -red->Position().x);
    EXPECT_FLOAT_EQ(red->Scale().x, 0.7f);
    EXPECT_FLOAT_EQ(blue->Scale().x, 0.7f);
    EXPECT_GT(blue->gotu->Depth(), red->gotu->Depth()) << "later tokens draw above";
    // On screen the two stand apart by a good part of a token, inside the square.
    const float fGap = blue->WorldPosition().x - red->WorldPosition().x;
    EXPECT_GT(fGap, 0.25f * Tile(20)->fW);
    EXPECT_LT(fGap, Tile(20)->fW);
}

TEST_F(SnakesTurnTest, APersonsRollAndTheAutomaticMove) {
    Open({"--match", "snakes", "--players", "Red,Blue", "--board", "0"});
    // The turn is not open to a person until the button is enabled; a tap before that would roll
    // nothing.
    ASSERT_TRUE(harness->RunUntil([&] { return game->SelectedPlayer->m_Button->IsEnabled(); }, 1));
    SL_PlayerScript* seat = game->SelectedPlayer;
    SL_GotuScript* token = seat->arrGotu.front();
    std::deque<int> draws{5};  // a free 1
    // Replaces the seat's random source before the tap, so that the roll takes the scripted value.
    seat->randomRange = Scripted(draws);

    ASSERT_TRUE(harness->Tap(seat->m_Button));
    const double fRoll = harness->Now();
    EXPECT_EQ(harness->Audio().CountOf("Sounds/Audio/Roll_Dice"), 1u);
    EXPECT_TRUE(seat->m_SprtDice->IsAnimating());
    EXPECT_FALSE(seat->m_Arrow->ActiveSelf());
    EXPECT_FALSE(seat->m_Button->IsEnabled()) << "one roll per turn";
    // The time already spent since the roll is taken off, so the check falls 0.48 s after the roll
    // however long the tap took. The next step leads to 0.52 s, with the end of the spin at 0.5 s
    // between them.
    harness->Advance(0.48 - (harness->Now() - fRoll));
    EXPECT_TRUE(seat->m_SprtDice->IsAnimating());
    harness->Advance(0.04);
    EXPECT_FALSE(seat->m_SprtDice->IsAnimating());
    EXPECT_EQ(seat->m_SprtDice->SpriteName(), "Dice_1");
    // Reads 70 after a free 1; the next test reads 65 after a roll without one.
    EXPECT_EQ(seat->snakesDie.iRandomMaxRank, 70);
    EXPECT_TRUE(token->ringSprite->ActiveSelf());
    EXPECT_TRUE(token->boxCollider->IsEnabled()) << "a person may tap the ringed token";
    const double fValue = fRoll + 0.5;
    // The die goes 0.45 s after a 1 that lets the token in; the token moves by itself at 0.5 s.
    harness->Advance(fValue + 0.44 - harness->Now());
    EXPECT_TRUE(seat->m_Dice->ActiveSelf());
    EXPECT_TRUE(token->isReadyToStart);
    // Now 0.46 s after the value showed: the die has gone at 0.45 s, but the token has not moved
    // yet.
    harness->Advance(0.02);
    EXPECT_FALSE(seat->m_Dice->ActiveSelf());
    EXPECT_TRUE(token->isReadyToStart);
    // Now 0.51 s, just past the automatic move at 0.5 s. Nobody tapped the token in between.
    harness->Advance(0.05);
    EXPECT_FALSE(token->isReadyToStart) << "the automatic tap moved the token";
    ASSERT_TRUE(harness->RunUntil([&] { return game->SelectedPlayer != seat; }, 2));
    // The label shows the square itself, 1, and not iPos, which is 2 at this point.
    EXPECT_EQ(seat->lbl_Pos->Text(), "1");
    EXPECT_EQ(game->SelectedPlayer->m_SprtDice->SpriteName(), "Dice_1") << "the next seat sees the value rolled";
}

TEST_F(SnakesTurnTest, ARollThatCannotMovePassesTheTurnAfterHalfASecond) {
    Open({"--match", "snakes", "--players", "Red,Blue", "--board", "0"});
    ASSERT_TRUE(harness->RunUntil([&] { return game->SelectedPlayer->m_Button->IsEnabled(); }, 1));
    SL_PlayerScript* seat = game->SelectedPlayer;
    // A roll without a free 1 takes two draws, so two values are needed. A four is of no use to a
    // token that still waits to enter, which makes the turn pass.
    std::deque<int> draws{40, 4};  // no free 1, then a four
    seat->randomRange = Scripted(draws);
    harness->PressSpace();
    const double fRoll = harness->Now();
    // 0.5 s of spinning and then 0.48 s of the half second before the turn passes. The 0.04 s
    // added later crosses that limit at 1.0 s after the roll.
    harness->Advance(0.5 + 0.48 - (harness->Now() - fRoll));
    EXPECT_EQ(game->SelectedPlayer, seat);
    EXPECT_EQ(seat->m_SprtDice->SpriteName(), "Dice_4");
    EXPECT_EQ(seat->snakesDie.iRandomMaxRank, 65);
    harness->Advance(0.04);
    EXPECT_NE(game->SelectedPlayer, seat);
    EXPECT_FALSE(seat->m_Dice->ActiveSelf());
    // The value rolled is handed on even when no token could use it.
    EXPECT_EQ(game->SelectedPlayer->m_SprtDice->SpriteName(), "Dice_4");
    EXPECT_TRUE(seat->arrGotu.front()->isReadyToStart);
}

TEST_F(SnakesTurnTest, AComputerRollsAfterAPauseAndTheSpaceKeyNeverRollsForIt) {
    Open({"--match", "snakes", "--human", "Blue", "--computer", "3"}, 5);
    ASSERT_TRUE(harness->RunUntil([&] { return game->SelectedPlayer->isAI && !game->SelectedPlayer->m_SprtDice->IsAnimating(); }, 60));
    // Wait for the start of a fresh computer turn.
    SL_PlayerScript* previous = game->SelectedPlayer;
    // The turn found first may already be partly over. Waiting for the selection to change to
    // another computer seat gives the turn's true start, from which the pause is measured.
    ASSERT_TRUE(harness->RunUntil([&] { return game->SelectedPlayer != previous && game->SelectedPlayer->isAI; }, 60));
    SL_PlayerScript* seat = game->SelectedPlayer;
    const double fTurn = harness->Now();
    // Earlier turns have rolled already, so the test compares against this count and not against
    // zero.
    const size_t iRolls = harness->Audio().CountOf("Sounds/Audio/Roll_Dice");
    EXPECT_FALSE(seat->m_Arrow->ActiveSelf());
    EXPECT_TRUE(seat->m_Dice->ActiveSelf());
    // Pressed during the computer's pause, when a person's seat would have rolled. The unchanged
    // count at 0.78 s shows that the key had no effect, and the single extra roll at 0.82 s that
    // the pause was not upset.
    harness->PressSpace();
    harness->Advance(0.78 - (harness->Now() - fTurn));
    EXPECT_EQ(harness->Audio().CountOf("Sounds/Audio/Roll_Dice"), iRolls) << "no roll before 0.8 s";
    harness->Advance(0.04);
    EXPECT_EQ(harness->Audio().CountOf("Sounds/Audio/Roll_Dice"), iRolls + 1);
    EXPECT_TRUE(seat->m_SprtDice->IsAnimating());
    EXPECT_FALSE(seat->arrGotu.front()->boxCollider->IsEnabled()) << "a computer's token takes no taps";
}

}  // namespace
}  // namespace snakes
