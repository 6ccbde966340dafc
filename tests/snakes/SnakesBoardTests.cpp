// The board as the rules read it: the display order, the three board types' tables as the
// controller and squares look them up, and the painted artwork built from the same tables.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "art/SnakesBoardGeometry.h"
#include "snakes/SnakesBoard.h"
#include "storage/Constants.h"

namespace snakes {
namespace {

using Table = std::map<int, int>;

// Both maps run from the square a token leaves to the square it ends on: {28, 6} among the snakes
// is a head on 28 with its tail on 6, {4, 25} among the ladders a foot on 4 with its top on 25.
// Keys are unique, so size() counts the distinct heads or feet of a board.
struct BoardType {
    Table snakes;
    Table ladders;
};

// The three boards as the game's rule book prints them.
const BoardType BOARDS[3] = {
    {{{28, 6}, {40, 3}, {43, 25}, {55, 32}, {87, 64}, {90, 54}, {99, 60}},
     {{4, 25}, {12, 31}, {15, 56}, {22, 58}, {50, 69}, {62, 81}, {67, 93}, {77, 96}}},
    {{{11, 9}, {36, 14}, {43, 22}, {57, 17}, {66, 47}, {81, 63}, {90, 49}, {94, 53}, {96, 65}, {99, 78}},
     {{2, 23}, {4, 26}, {8, 51}, {28, 47}, {39, 60}, {42, 80}, {45, 95}, {52, 68}, {69, 93}}},
    {{{27, 5}, {43, 17}, {52, 34}, {62, 60}, {65, 47}, {90, 70}, {93, 67}, {95, 75}, {97, 58}, {99, 81}},
     {{2, 23}, {9, 28}, {25, 47}, {30, 50}, {39, 41}, {45, 57}, {51, 73}, {64, 85}, {79, 98}, {89, 91}}},
};

TEST(SnakesBoardTests, DisplayOrderRunsSerpentineFromTheTopLeft) {
    // Typed as the board is seen, top row first, so display index i sits at row i / 10, column i %
    // 10: index 17 is rows[1][7], square 88. The direction flips on each row, which puts 81 right
    // under 100 and square 1 at index 90.
    const int rows[10][10] = {
        {100, 99, 98, 97, 96, 95, 94, 93, 92, 91}, {81, 82, 83, 84, 85, 86, 87, 88, 89, 90},
        {80, 79, 78, 77, 76, 75, 74, 73, 72, 71}, {61, 62, 63, 64, 65, 66, 67, 68, 69, 70},
        {60, 59, 58, 57, 56, 55, 54, 53, 52, 51}, {41, 42, 43, 44, 45, 46, 47, 48, 49, 50},
        {40, 39, 38, 37, 36, 35, 34, 33, 32, 31}, {21, 22, 23, 24, 25, 26, 27, 28, 29, 30},
        {20, 19, 18, 17, 16, 15, 14, 13, 12, 11}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
    const auto& order = SnakesBoard::listSnakesAndLadderIndex();
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(order[static_cast<size_t>(i)], rows[i / 10][i % 10]) << "display index " << i;
    }
    // Unlike the display order, the path simply counts up: entry 0 is square 1 and entry 99 is
    // square 100.
    const auto& path = SnakesBoard::listPathTileIndex();
    for (int k = 0; k < 100; ++k) EXPECT_EQ(path[static_cast<size_t>(k)], k + 1);
}

TEST(SnakesBoardTests, EveryBoardTypeLooksUpItsOwnSnakesAndLadders) {
    // The loops and BOARDS are fixed at three types, so another count stops the test here instead
    // of leaving a board unchecked.
    ASSERT_EQ(storage::Constants::MAX_TYPE_OF_SL, 3);
    for (int type = 0; type < 3; ++type) {
        SCOPED_TRACE(type);
        // Asking about all 100 squares, and not just the tables' keys, also catches a link that
        // the rule book does not have. A square without one must give 0, which can't be mistaken
        // for a destination because squares start at 1.
        for (int square = 1; square <= 100; ++square) {
            auto snake = BOARDS[type].snakes.find(square);
            auto ladder = BOARDS[type].ladders.find(square);
            EXPECT_EQ(SnakesBoard::SnakeTail(type, square), snake == BOARDS[type].snakes.end() ? 0 : snake->second)
                << square;
            EXPECT_EQ(SnakesBoard::LadderTop(type, square), ladder == BOARDS[type].ladders.end() ? 0 : ladder->second)
                << square;
        }
        // The head lists hold exactly the tables' keys.
        const std::vector<int> headList = SnakesBoard::SnakeHeads(type);
        const std::vector<int> footList = SnakesBoard::LadderFeet(type);
        // As sets, the lists compare equal whatever order the squares come in.
        std::set<int> heads(headList.begin(), headList.end());
        std::set<int> feet(footList.begin(), footList.end());
        std::set<int> snakeKeys, ladderKeys;
        for (auto [head, tail] : BOARDS[type].snakes) snakeKeys.insert(head);
        for (auto [foot, top] : BOARDS[type].ladders) ladderKeys.insert(foot);
        EXPECT_EQ(heads, snakeKeys);
        EXPECT_EQ(feet, ladderKeys);
    }
    // Square 99 is a snake's head on all three boards and square 4 a ladder's foot on types 0 and
    // 1, so the zeros here come from the type, one step outside 0 to 2 on either side, and not
    // from the square.
    EXPECT_EQ(SnakesBoard::SnakeTail(3, 99), 0) << "an unknown board type has no snakes";
    EXPECT_EQ(SnakesBoard::LadderTop(-1, 4), 0);
}

TEST(SnakesBoardTests, NoHeadIsAFootAndEveryEndIsOnTheBoard) {
    for (int type = 0; type < 3; ++type) {
        SCOPED_TRACE(type);
        std::set<int> heads, tails, feet, tops;
        for (int square = 1; square <= 100; ++square) {
            // A result of 0 skips the block. On type 0, square 28 gives 6 and files 28 under heads
            // and 6 under tails, while square 29 files nothing.
            if (int tail = SnakesBoard::SnakeTail(type, square)) {
                heads.insert(square);
                tails.insert(tail);
                // A negative tail would count as true above and still be below its head, so the
                // lower bound needs its own check.
                EXPECT_GE(tail, 1);
                EXPECT_LT(tail, square) << "a snake leads down";
            }
            if (int top = SnakesBoard::LadderTop(type, square)) {
                feet.insert(square);
                tops.insert(top);
                EXPECT_LE(top, 99) << "a ladder never carries a token to the finish";
                EXPECT_GT(top, square) << "a ladder leads up";
            }
        }
        EXPECT_FALSE(heads.count(100)) << "the finish is never a snake's head";
        for (int foot : feet) EXPECT_FALSE(heads.count(foot)) << "square " << foot << " is a head and a foot";
        // A token set down by one link must not stand at the start of one of the other kind. Two
        // links may share an end, though: on type 0, snake 43 and ladder 4 both lead to 25.
        for (int tail : tails) EXPECT_FALSE(feet.count(tail)) << "snake tail " << tail << " is a ladder foot";
        for (int top : tops) EXPECT_FALSE(heads.count(top)) << "ladder top " << top << " is a snake head";
    }
}

TEST(SnakesBoardTests, PaintedSetsPutEverySnakeAndLadderOnItsSquares) {
    constexpr double fBoard = 1000.0;
    constexpr double fCell = fBoard / 10;
    // Cells are 100 wide at this board size, so the tolerance is a two-hundredth of a cell and
    // neighbouring squares can't be confused.
    auto near = [](art::Point a, art::Point b) { return std::hypot(a.x - b.x, a.y - b.y) < 0.5; };
    // The square the rules put at a grid cell is the square the artwork paints there.
    for (int i = 0; i < 100; ++i) {
        core::GridCell cell = SnakesBoard::CellOfDisplayIndex(i);
        // Adding 0.5 moves from the cell's corner to its middle: column 0, row 0 gives (50, 50).
        art::Point centre{(cell.iColumn + 0.5) * fCell, (cell.iRow + 0.5) * fCell};
        int square = SnakesBoard::listSnakesAndLadderIndex()[static_cast<size_t>(i)];
        EXPECT_TRUE(near(art::SnakesSquareCentre(square, fBoard), centre)) << "square " << square;
    }
    for (int type = 0; type < 3; ++type) {
        SCOPED_TRACE(type);
        for (core::BoardLink snake : core::SnakesOfBoard(type)) {
            EXPECT_EQ(SnakesBoard::SnakeTail(type, snake.iFrom), snake.iTo) << "painted snake " << snake.iFrom;
            std::vector<art::Point> spine = art::SnakeSpine(snake, fBoard);
            // front() and back() need a point to read, and the head and tail need one each.
            ASSERT_GE(spine.size(), 2u);
            EXPECT_TRUE(near(spine.front(), art::SnakesSquareCentre(snake.iFrom, fBoard))) << snake.iFrom;
            EXPECT_TRUE(near(spine.back(), art::SnakesSquareCentre(snake.iTo, fBoard))) << snake.iTo;
        }
        for (core::BoardLink ladder : core::LaddersOfBoard(type)) {
            EXPECT_EQ(SnakesBoard::LadderTop(type, ladder.iFrom), ladder.iTo) << "painted ladder " << ladder.iFrom;
            art::LadderRails rails = art::LadderGeometry(ladder, fBoard);
            // The rails run on either side of the ladder's middle, so each end is compared by the
            // midpoint between its left and right rail.
            art::Point foot{(rails.footLeft.x + rails.footRight.x) / 2, (rails.footLeft.y + rails.footRight.y) / 2};
            art::Point top{(rails.topLeft.x + rails.topRight.x) / 2, (rails.topLeft.y + rails.topRight.y) / 2};
            EXPECT_TRUE(near(foot, art::SnakesSquareCentre(ladder.iFrom, fBoard))) << ladder.iFrom;
            EXPECT_TRUE(near(top, art::SnakesSquareCentre(ladder.iTo, fBoard))) << ladder.iTo;
        }
        // Every snake and ladder of the rules is painted: the painted lists are no shorter.
        EXPECT_EQ(core::SnakesOfBoard(type).size(), BOARDS[type].snakes.size());
        EXPECT_EQ(core::LaddersOfBoard(type).size(), BOARDS[type].ladders.size());
    }
}

TEST(SnakesBoardTests, DepthsAndStepTimes) {
    struct DepthRow { int iSquare, iDepth; };
    // The rows sit on both sides of a change: depth starts at 100 and grows by 5 after every 15
    // squares. Square 30 gives 100 + 5 * (29 / 15) = 105 in whole numbers, and square 31 gives
    // 110.
    for (DepthRow row : {DepthRow{1, 100}, DepthRow{15, 100}, DepthRow{16, 105}, DepthRow{30, 105},
                         DepthRow{31, 110}, DepthRow{90, 125}, DepthRow{91, 130}, DepthRow{100, 130}}) {
        EXPECT_EQ(SnakesBoard::TileDepth(row.iSquare), row.iDepth) << row.iSquare;
    }
    // The index is the argument itself. 0 and 7 lie just outside the range 1 to 6 and must give no
    // time; within it the time is longest at 2 and falls by 0.02 s a step, while 1 is as short as
    // 5.
    const float steps[8] = {0.0f, 0.22f, 0.28f, 0.26f, 0.24f, 0.22f, 0.20f, 0.0f};
    for (int n = 0; n <= 7; ++n) EXPECT_FLOAT_EQ(SnakesBoard::StepSeconds(n), steps[n]) << n;
}

}  // namespace
}  // namespace snakes
