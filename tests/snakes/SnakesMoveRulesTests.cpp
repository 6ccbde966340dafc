// Where a token may go: entering only with a 1, the exact finish on square 100, and where a
// move ends after a snake or a ladder of each board type.

#include <gtest/gtest.h>

#include "snakes/SnakesMoveRules.h"

namespace snakes {
namespace {

// Checks the movement rules on plain values, with no scene: the first test asks whether a roll is
// allowed from a place, the other two ask for the whole plan of a move. A plan is requested either
// by board type number or with a BoardLinks value passed in, which lets a test use a snake and
// ladder that meet. Squares count from 1, while a place stores the square plus one, so square 97
// is held as 98.
GotuPlace OnSquare(int iSquare) { return GotuPlace{iSquare + 1, false, true, false}; }

TEST(SnakesMoveRulesTests, WhichRollsFit) {
    // The first three rows rest on a default-built place meaning a token that has not entered yet.
    const GotuPlace waiting{};
    const GotuPlace finished{101, false, false, true};
    struct Row {
        const char* what;
        GotuPlace place;
        int iMoveBy;
        bool isMovable;
    };
    // Each limit is tried from both sides: 97 + 3 lands on 100 and is allowed, 97 + 4 would be 101
    // and is refused. A move by 0 is refused even in mid-board.
    for (const Row& row : {Row{"waiting, 1", waiting, 1, true}, Row{"waiting, 2", waiting, 2, false},
                           Row{"waiting, 6", waiting, 6, false}, Row{"on 97, 1", OnSquare(97), 1, true},
                           Row{"on 97, 3", OnSquare(97), 3, true}, Row{"on 97, 4", OnSquare(97), 4, false},
                           Row{"on 97, 6", OnSquare(97), 6, false}, Row{"on 94, 6", OnSquare(94), 6, true},
                           Row{"on 99, 1", OnSquare(99), 1, true}, Row{"on 99, 2", OnSquare(99), 2, false},
                           Row{"on 1, 6", OnSquare(1), 6, true}, Row{"finished, 1", finished, 1, false},
                           Row{"on 50, 0", OnSquare(50), 0, false}}) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(SnakesMoveRules::IsCanBeMove(row.place, row.iMoveBy), row.isMovable);
    }
}

TEST(SnakesMoveRulesTests, WhereAMoveEnds) {
    struct Row {
        int iType, iFrom, iMoveBy;
        int iLanding, iFinal;
        MoveEnd end;
    };
    // The same square can differ by board type: 62 is a snake's head on type 2 but a ladder's foot
    // on type 0. A start of 0 stands for the entry, so moving by 1 lands on square 1.
    for (Row row : {Row{0, 96, 3, 99, 60, MoveEnd::Snake}, Row{2, 36, 3, 39, 41, MoveEnd::Ladder},
                    Row{0, 97, 3, 100, 100, MoveEnd::Finish}, Row{1, 0, 1, 1, 1, MoveEnd::Plain},
                    Row{1, 1, 1, 2, 23, MoveEnd::Ladder}, Row{1, 6, 5, 11, 9, MoveEnd::Snake},
                    Row{2, 61, 1, 62, 60, MoveEnd::Snake}, Row{0, 10, 2, 12, 31, MoveEnd::Ladder},
                    Row{0, 10, 3, 13, 13, MoveEnd::Plain}, Row{2, 88, 1, 89, 91, MoveEnd::Ladder}}) {
        SCOPED_TRACE(testing::Message() << "type " << row.iType << " from " << row.iFrom << " by " << row.iMoveBy);
        MovePlan plan = SnakesMoveRules::Plan(row.iType, row.iFrom, row.iMoveBy);
        EXPECT_EQ(plan.iLanding, row.iLanding);
        EXPECT_EQ(plan.iFinal, row.iFinal);
        EXPECT_EQ(plan.end, row.end);
    }
}

TEST(SnakesMoveRulesTests, ASnakeWhoseTailIsALadderFootSlidesThenClimbs) {
    const BoardLinks board{{{30, 12}, {50, 5}}, {{12, 40}, {45, 60}}};
    struct Row {
        int iFrom, iMoveBy;
        int iSnakeTail, iLadderTop, iFinal;
        MoveEnd end;
    };
    // A 0 in iSnakeTail or iLadderTop means that link was not used. 27 + 3 reaches 30, slides to
    // 12 and climbs to 40, and the end is named after the last link taken, the ladder.
    for (Row row : {Row{27, 3, 12, 40, 40, MoveEnd::Ladder}, Row{47, 3, 5, 0, 5, MoveEnd::Snake},
                    Row{9, 3, 0, 40, 40, MoveEnd::Ladder}, Row{10, 3, 0, 0, 13, MoveEnd::Plain}}) {
        SCOPED_TRACE(testing::Message() << "from " << row.iFrom << " by " << row.iMoveBy);
        const MovePlan plan = SnakesMoveRules::Plan(board, row.iFrom, row.iMoveBy);
        EXPECT_EQ(plan.iSnakeTail, row.iSnakeTail);
        EXPECT_EQ(plan.iLadderTop, row.iLadderTop);
        EXPECT_EQ(plan.iFinal, row.iFinal);
        EXPECT_EQ(plan.end, row.end);
    }
}

}  // namespace
}  // namespace snakes
