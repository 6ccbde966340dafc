/*
 * Checks the movement, capture and safety rules of GotuRules, plus the timing of the walk home, on
 * single tokens built with TokenAt, with BoardOccupancy supplying the other tokens where captures
 * matter. Two numberings run through the cases: a token's iPos is 1 in the yard, 2 on the start
 * square and 58 at home, while the path index is iPos - 2. A roll of m therefore looks at index
 * iPos - 2 + m, which each colour maps to its own board squares.
 */
#include "classic/GotuRules.h"

#include <gtest/gtest.h>

#include "BoardOccupancy.h"

namespace classic {
namespace {

using fixture::BoardOccupancy;
using fixture::TokenAt;

// Outside the yard a roll is allowed while iPos + m stays at or below 58: 55 + 3 = 58 moves, 55 +
// 4 = 59 does not. Zero and negative rolls need their own refusal, since 10 + 0 would pass that
// limit. A refused roll always gives 0 steps.
TEST(GotuRulesTests, WhichRollsMoveAToken) {
    struct Row { int iPos; int m; bool isMovable; int iSteps; };
    const Row rows[] = {
        {1, 1, false, 0}, {1, 5, false, 0}, {1, 6, true, 1},   // the yard needs a six, and enters one step
        {2, 6, true, 6},  {2, 1, true, 1},                     // on the start square
        {55, 3, true, 3}, {55, 4, false, 0}, {55, 6, false, 0},  // three places left: exact home only
        {57, 1, true, 1}, {57, 2, false, 0},
        {58, 1, false, 0}, {58, 6, false, 0},                  // home never moves
        {10, 0, false, 0}, {10, -1, false, 0},                 // a turn lost to the timer moves nothing
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "iPos " << row.iPos << " m " << row.m);
        GotuPlace gotu = TokenAt("RedPlayer", "red", row.iPos);
        EXPECT_EQ(GotuRules::IsCanBeMove(gotu, row.m), row.isMovable);
        EXPECT_EQ(GotuRules::StepsFor(gotu, row.m), row.iSteps);
    }
}

TEST(GotuRulesTests, FromItsStartSquareATokenHasFiftySixPlacesToGo) {
    GotuPlace gotu = TokenAt("BluePlayer", "blue", GotuRules::START_POS);
    // The rule takes step counts beyond a die's six: 2 + 56 = 58 is exactly home, and 57 is
    // refused, not shortened to fit.
    EXPECT_TRUE(GotuRules::IsCanBeMove(gotu, 56));
    EXPECT_FALSE(GotuRules::IsCanBeMove(gotu, 57));
    EXPECT_EQ(GotuRules::SquareAt(gotu, GotuRules::TargetIndex(gotu, 56)), 128);
}

TEST(GotuRulesTests, CapturesOnlyOnUnsafeSquaresHoldingAnOpponent) {
    // Red at position 3 (square 95); a roll of m lands on red path position 3 + m.
    struct Row { const char* what; int iSquare; const char* occupant; int m; bool isKill; };
    const Row rows[] = {
        {"opponent on a plain square", 82, "blue", 2, true},
        {"two opponents of one colour", 67, "green", 3, true},
        {"own token is no target", 82, "red", 2, false},
        {"star square is safe", 37, "blue", 5, false},
        {"opponent start square is safe", 24, "green", 10, false},
        {"empty square", 52, nullptr, 4, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        BoardOccupancy board;
        if (row.occupant) {
            board.Put(row.iSquare, row.occupant);
            // The word "two" in the label is what puts the second token down, so rewording that
            // label changes the case being tested.
            if (std::string(row.what).find("two") != std::string::npos) board.Put(row.iSquare, row.occupant);
        }
        GotuPlace gotu = TokenAt("RedPlayer", "red", 5);  // path position 3
        // Stops the row if the roll lands elsewhere, because a false capture result on the wrong
        // square would prove nothing.
        ASSERT_EQ(GotuRules::SquareAt(gotu, GotuRules::TargetIndex(gotu, row.m)), row.iSquare);
        EXPECT_EQ(GotuRules::IsKillToOther(gotu, row.m, board.Query()), row.isKill);
        // This looks at the square alone, so it holds for the own-token and empty rows too,
        // although neither is a capture.
        EXPECT_EQ(GotuRules::IsCaptureSquare(row.iSquare),
                  row.iSquare != 37 && row.iSquare != 24);
    }
}

TEST(GotuRulesTests, AYardTokenLooksPastItsStartSquare) {
    // With a six a red yard token tests path position 5 (square 82), though it only enters on 92.
    BoardOccupancy board;
    board.Put(82, "yellow");
    GotuPlace yard = TokenAt("RedPlayer", "red", GotuRules::YARD_POS);
    EXPECT_TRUE(GotuRules::IsKillToOther(yard, 6, board.Query()));
    EXPECT_EQ(GotuRules::StepsFor(yard, 6), 1);
    EXPECT_FALSE(GotuRules::IsCanBeSafe(yard, 6));
    // Index -1 + 1 = 0 is the start square. The answer is about the square only; a yard token
    // still cannot move on a one.
    EXPECT_TRUE(GotuRules::IsCanBeSafe(yard, 1)) << "the start square itself is safe";
}

TEST(GotuRulesTests, NoCaptureTestPastHome) {
    BoardOccupancy board;
    // iPos 56 is index 54, so a roll of 3 looks at index 57, one beyond the home index 56.
    GotuPlace gotu = TokenAt("RedPlayer", "red", 56);
    EXPECT_FALSE(GotuRules::IsKillToOther(gotu, 3, board.Query()));
    EXPECT_FALSE(GotuRules::IsCanBeSafe(gotu, 3));
    EXPECT_TRUE(GotuRules::IsCanBeLal(gotu, 3));
    EXPECT_FALSE(GotuRules::IsCanBeLal(gotu, 2)) << "landing on home is index 57";
}

TEST(GotuRulesTests, SafetyOfTheCurrentSquare) {
    struct Row { int iPos; bool isNotSafe; };
    // Indexes 0, 8 and 47 are safe; 3 and 11 sit one place past a safe square.
    for (Row row : {Row{2, false}, Row{3, true}, Row{10, false}, Row{11, true}, Row{49, false}}) {
        EXPECT_EQ(GotuRules::IsNotSafe(TokenAt("GreenPlayer", "green", row.iPos)), row.isNotSafe) << row.iPos;
    }
}

TEST(GotuRulesTests, TheWalkHomeTakesLongerFromFarther) {
    struct Row { int iPos; float fWalk; };
    // The pairs pin both sides of each change in time: 3 and 4, 7 and 8, 11 and 12. The step time
    // is the walk divided by iPos, so 40 gives 1.2 / 40 = 0.03.
    for (Row row : {Row{2, 0.5f}, Row{3, 0.5f}, Row{4, 0.7f}, Row{7, 0.7f}, Row{8, 1.0f}, Row{11, 1.0f},
                    Row{12, 1.2f}, Row{40, 1.2f}}) {
        SCOPED_TRACE(row.iPos);
        EXPECT_FLOAT_EQ(GotuRules::BackToHomeWalkTime(row.iPos), row.fWalk);
        EXPECT_FLOAT_EQ(GotuRules::BackToHomeStepTime(row.iPos) * static_cast<float>(row.iPos), row.fWalk);
    }
}

}  // namespace
}  // namespace classic
