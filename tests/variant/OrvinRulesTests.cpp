// The Orvin variant's rules as tables: the four paths and the board's squares, which throws
// move a token, the last token's circling of the inner ring, the throw's faces, the extra
// throw and the computer's choice.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "variant/OrvinBoard.h"
#include "variant/OrvinRules.h"

namespace variant {
namespace {

const char* const KEYS[4] = {"RedPlayer", "GreenPlayer", "BluePlayer", "YellowPlayer"};

// Each row follows one colour's path by index. With the home left out, the outer ring gives 15
// squares, so positions 1 to 15 are outer, 16 to 23 are inner and 24 is the centre. The walking
// and moving tests below count on this numbering.
TEST(OrvinBoardTests, EveryPathRunsTheOuterRingThenTheInnerRingToTheCentreAvoidingItsHome) {
    // Squares are numbered 1 to 25 row by row, five to a row. These eight surround the centre, 13,
    // which is left out because the path reaches it only as its last entry.
    const std::set<int> inner = {7, 8, 9, 12, 14, 17, 18, 19};
    struct Row { const char* key; int iHome; int iFirst; int iTurn; };
    // First and turn squares are the two outer neighbours of the home, so the path goes right
    // round the ring: red has home 3, enters at 2 and turns inwards from 4.
    for (Row row : {Row{"RedPlayer", 3, 2, 4}, Row{"GreenPlayer", 15, 10, 20}, Row{"BluePlayer", 11, 16, 6},
                    Row{"YellowPlayer", 23, 24, 22}}) {
        SCOPED_TRACE(row.key);
        const OrvinBoard::Path& path = OrvinBoard::PathOf(row.key);
        EXPECT_EQ(OrvinBoard::HomeOf(row.iHome), row.key);
        EXPECT_EQ(std::count(path.begin(), path.end(), row.iHome), 0);
        EXPECT_EQ(path.front(), row.iFirst);
        EXPECT_EQ(path[OrvinBoard::OUTER_LENGTH - 1], row.iTurn);  // the arrow square
        // The check must be fatal, because the next line dereferences the pointer.
        ASSERT_NE(OrvinBoard::ArrowOn(row.iTurn), nullptr);
        EXPECT_EQ(OrvinBoard::ArrowOn(row.iTurn)->colourKey, row.key);
        EXPECT_EQ(path.back(), OrvinBoard::CENTRE);
        EXPECT_EQ(std::set<int>(path.begin(), path.end()).size(), path.size()) << "no square twice";
        for (int k = 0; k < OrvinBoard::OUTER_LENGTH; ++k) EXPECT_EQ(inner.count(path[static_cast<size_t>(k)]), 0u);
        for (int k = OrvinBoard::OUTER_LENGTH; k < OrvinBoard::PATH_LENGTH - 1; ++k) {
            EXPECT_EQ(inner.count(path[static_cast<size_t>(k)]), 1u);
        }
        // Every step goes to a neighbouring square: along a row or a column, or (into the inner
        // ring) one diagonal step.
        for (size_t k = 1; k < path.size(); ++k) {
            // Subtracting one makes the number zero-based, so that / 5 gives the row and % 5 the
            // column. Without it, square 5 would count as the start of the second row. The larger
            // of the two differences is 1 for any neighbour, diagonals included, while 5 to 6
            // differs by four columns and fails.
            const int a = path[k - 1] - 1, b = path[k] - 1;
            EXPECT_LE(std::max(std::abs(a / 5 - b / 5), std::abs(a % 5 - b % 5)), 1) << path[k - 1] << "->" << path[k];
        }
    }
}

TEST(OrvinBoardTests, SafeStarAndDepthOfSquares) {
    struct Row { int iSquare; bool isSafe; bool isStar; int iDepth; };
    // The homes are safe without being stars, the inner ring's corners are both, and the centre is
    // neither. For depth, the samples up to square 15 expect 100 and those from 16 on expect 105.
    for (Row row : {Row{3, true, false, 100}, Row{11, true, false, 100}, Row{15, true, false, 100},
                    Row{23, true, false, 105}, Row{7, true, true, 100}, Row{9, true, true, 100},
                    Row{17, true, true, 105}, Row{19, true, true, 105}, Row{13, false, false, 100},
                    Row{1, false, false, 100}, Row{16, false, false, 105}, Row{25, false, false, 105}}) {
        SCOPED_TRACE(row.iSquare);
        EXPECT_EQ(OrvinBoard::IsSafe(row.iSquare), row.isSafe);
        EXPECT_EQ(OrvinBoard::IsStar(row.iSquare), row.isStar);
        EXPECT_EQ(OrvinBoard::TileDepth(row.iSquare), row.iDepth);
    }
}

TEST(OrvinRulesTests, WhichThrowsMoveAToken) {
    // The first field is the next position to enter, not the one the token stands on. A waiting
    // token therefore has 1, a token standing on 22 has 23, and a finished one has 25, past the
    // centre.
    const OrvinPlace waiting{1, true, false, false};
    struct Row { OrvinPlace place; int n; int iFinished; bool isMovable; };
    // A throw of n from iPos ends on iPos + n - 1, so 23 with a 2 lands on 24 and with a 3 would
    // overshoot. Overshooting is allowed only when the seat's other three tokens are finished,
    // hence the same throw of 8 failing with 2 and passing with 3.
    const std::vector<Row> rows = {
        {waiting, 1, 0, true}, {waiting, 2, 0, false}, {waiting, 3, 0, false},
        {waiting, 4, 0, true}, {waiting, 8, 0, true},
        {{23, false, true, false}, 1, 0, true},   // position 22: 1 or 2 only
        {{23, false, true, false}, 2, 0, true},   // exactly onto the centre
        {{23, false, true, false}, 3, 0, false},
        {{23, false, true, false}, 8, 2, false},
        {{23, false, true, false}, 8, 3, true},   // the seat's last token circles on
        {{22, false, true, false}, 3, 3, true},
        {{25, false, false, true}, 1, 3, false},  // finished
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("iPos " + std::to_string(row.place.iPos) + " throw " + std::to_string(row.n) + " finished " +
                     std::to_string(row.iFinished));
        EXPECT_EQ(OrvinRules::IsCanBeMove(row.place, row.n, row.iFinished), row.isMovable);
    }
}

TEST(OrvinRulesTests, AMoveStandsOnThePathPositionsInTurnAndTheLastTokenCirclesTheInnerRing) {
    struct Row { int iPos; int n; bool isLast; std::vector<int> positions; };
    // The list holds n positions and starts with iPos itself, unless the last token has to circle.
    // That token enters 24 only when the throw ends there; otherwise 23 is followed by 16, as in
    // 22, 23, 16 and on to 21 for an 8.
    const std::vector<Row> rows = {
        {1, 4, false, {1, 2, 3, 4}},                          // red leaves with a 4: square 11
        {1, 8, false, {1, 2, 3, 4, 5, 6, 7, 8}},              // and with an 8: square 23
        {22, 3, true, {22, 23, 24}},                          // exactly onto the centre
        {22, 8, true, {22, 23, 16, 17, 18, 19, 20, 21}},      // round the inner ring
        {24, 2, true, {16, 17}},                              // from position 23 straight back
        {24, 1, true, {24}},
        {23, 2, false, {23, 24}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("iPos " + std::to_string(row.iPos) + " throw " + std::to_string(row.n));
        EXPECT_EQ(OrvinRules::Walk(row.iPos, row.n, row.isLast), row.positions);
    }
    // Ties positions to squares: red's path begins 2, 1, 6, 11, so its fourth position is square
    // 11. The - 1 turns a position counted from one into an array index.
    const OrvinBoard::Path& red = OrvinBoard::PathOf("RedPlayer");
    EXPECT_EQ(red[4 - 1], 11);
    EXPECT_EQ(red[8 - 1], 23);
}

TEST(OrvinRulesTests, TheThrowNeverDrawsItsFirstFaceAndGivesOnlyOneToEight) {
    std::map<int, int> counts;
    for (int k = 1; k < 10; ++k) {
        // The stub stands in for the random draw and returns each of 1 to 9 once, so the tally
        // shows the exact weights: 2 and 3 come up three times in nine, the others once. Zero, the
        // first face, is never drawn, and the upper bound of 10 is exclusive.
        counts[OrvinRules::BuildUpChaalNumber([k](int a, int b) {
            EXPECT_EQ(a, 1);
            EXPECT_EQ(b, 10);
            return k;
        })] += 1;
    }
    EXPECT_EQ(counts, (std::map<int, int>{{1, 1}, {2, 3}, {3, 3}, {4, 1}, {8, 1}}));
    struct Row { int n; bool isExtra; bool isLeaving; };
    // A 1 brings a token out but earns no extra throw, so the two rules need separate flags.
    for (Row row : {Row{1, false, true}, Row{2, false, false}, Row{3, false, false}, Row{4, true, true},
                    Row{8, true, true}}) {
        SCOPED_TRACE(row.n);
        EXPECT_EQ(OrvinRules::IsExtraThrow(row.n), row.isExtra);
        EXPECT_EQ(OrvinRules::IsLeavingThrow(row.n), row.isLeaving);
    }
}

TEST(OrvinRulesTests, WalkHomeTimesByHowFarTheTokenGot) {
    struct Row { int iPos; float fSeconds; };
    // The rows pin both ends of each band, so moving a limit by one breaks a row: 3 still takes
    // 0.5 seconds, while 4 already takes 0.7.
    for (Row row : {Row{2, 0.5f}, Row{3, 0.5f}, Row{4, 0.7f}, Row{7, 0.7f}, Row{8, 1.0f}, Row{11, 1.0f},
                    Row{12, 1.2f}, Row{24, 1.2f}}) {
        SCOPED_TRACE(row.iPos);
        EXPECT_FLOAT_EQ(OrvinRules::HomeWalkSeconds(row.iPos), row.fSeconds);
    }
    EXPECT_FLOAT_EQ(OrvinRules::StepSeconds(8), 0.15f);
    EXPECT_FLOAT_EQ(OrvinRules::StepSeconds(4), 0.2f);
}

TEST(OrvinRulesTests, TheComputerPicksCaptureOrWaitingThenSafeThenExposed) {
    // The first three flags mark a capture, a waiting token and a safe square. An exposed
    // candidate differs from a plain one only in the fourth flag.
    const OrvinCandidate capture{true, false, false, true};
    const OrvinCandidate waiting{false, true, false, false};
    const OrvinCandidate safe{false, false, true, true};
    const OrvinCandidate exposed{false, false, false, true};
    const OrvinCandidate plain{false, false, false, false};
    struct Row { std::vector<OrvinCandidate> list; int iDraw; int iChoice; };
    // The expected choice is an index into the whole list, not into the preferred group. The draw
    // matters when a capture and a waiting token compete, or when no group fits and it picks the
    // index directly.
    const std::vector<Row> rows = {
        {{exposed, capture, waiting}, 0, 1},   // both there: the coin's 0 takes the capture
        {{exposed, capture, waiting}, 1, 2},   // and its 1 the waiting token
        {{waiting, safe, exposed}, 0, 0},
        {{exposed, safe}, 0, 1},
        {{exposed, exposed}, 0, 0},            // the first of its group
        {{plain, plain, plain}, 2, 2},         // nothing fits: any token
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.iChoice);
        // The stub ignores the bounds it is given and returns the row's fixed draw, which makes
        // the choice repeatable.
        EXPECT_EQ(OrvinRules::Choose(row.list, [&](int, int) { return row.iDraw; }), row.iChoice);
    }
    // With no candidates there is no valid index, so the answer is -1 and callers must test for it
    // before indexing.
    EXPECT_EQ(OrvinRules::Choose({}, [](int, int) { return 0; }), -1);
}

}  // namespace
}  // namespace variant
