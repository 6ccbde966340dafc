/*
 * Checks the snakes and ladders boards in layers, each trusting the one before. The link tables
 * are tested as plain numbers, then the square centres as coordinates, then the spines and rails
 * against those centres. Last, the painted artwork is sampled at points worked out from the same
 * tables and geometry. A wrong table entry can therefore surface in several tests, so read the
 * table tests first.
 */
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "ArtTestUtil.h"
#include "art/SnakesBoardGeometry.h"
#include "core/SnakeLadderTables.h"

namespace {

// Board side in UI units. Ten squares to a row make each square 108 wide, and the distances below
// are in the same units.
constexpr double kBoard = 1080.0;

double Distance(art::Point a, art::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

TEST(SnakeLadderTableTests, TablesKeepTheirPromises) {
    for (int type = 0; type < core::MAX_TYPE_OF_SL; ++type) {
        SCOPED_TRACE(type);
        std::set<int> heads, tails, feet, tops;
        for (core::BoardLink s : core::SnakesOfBoard(type)) {
            // With the tail below the head, a lower limit on the tail and an upper limit on the
            // head keep both ends within 1 to 100.
            EXPECT_LT(s.iTo, s.iFrom);
            EXPECT_GE(s.iTo, 1);
            EXPECT_LE(s.iFrom, 100);
            heads.insert(s.iFrom);
            tails.insert(s.iTo);
        }
        for (core::BoardLink l : core::LaddersOfBoard(type)) {
            EXPECT_GT(l.iTo, l.iFrom);
            EXPECT_GE(l.iFrom, 1);
            EXPECT_LE(l.iTo, 100);
            feet.insert(l.iFrom);
            tops.insert(l.iTo);
        }
        // A foot on a snake's head would give one square two links, and a foot on a tail would
        // start a second move after a slide.
        for (int f : feet) EXPECT_FALSE(heads.count(f) || tails.count(f)) << f;
        // A ladder must not deliver the player onto a snake's head. Tops are not compared with
        // tails, since ending two links on one square starts nothing.
        for (int t : tops) EXPECT_FALSE(heads.count(t)) << t;
    }
    EXPECT_EQ(core::SnakesOfBoard(0).size(), 7u);
    EXPECT_EQ(core::LaddersOfBoard(2).size(), 10u);
    // A type without a table gives an empty list, not an error.
    EXPECT_TRUE(core::SnakesOfBoard(3).empty());
}

TEST(SnakeLadderTableTests, TargetFollowsSnakesAndLaddersAndLeavesOtherSquares) {
    struct Row {
        int iType, iSquare, iTarget;
    };
    // On type 0, square 99 slides to 60, 4 climbs to 25 and 5 stays put. Type 7 has no links, so
    // 99 stays 99 there instead of borrowing the snake of type 0.
    for (Row row : {Row{0, 99, 60}, Row{0, 4, 25}, Row{0, 5, 5}, Row{1, 11, 9}, Row{1, 45, 95},
                    Row{2, 62, 60}, Row{2, 89, 91}, Row{2, 100, 100}, Row{7, 99, 99}}) {
        SCOPED_TRACE(row.iSquare);
        EXPECT_EQ(core::SnakeOrLadderTarget(row.iType, row.iSquare), row.iTarget);
    }
}

TEST(SnakesBoardGeometryTests, SquaresRunInSerpentineOrderFromTheBottomLeft) {
    const double cell = kBoard / 10;
    struct Row {
        int iSquare;
        double column, row;
    };
    // Rows count from the top, squares from the bottom, and the direction flips on each row, so 10
    // and 11 share column 9. Square 55 has 54 before it: five full rows up is row 4, and four
    // steps in from the right is column 5, giving the centre (594, 486).
    for (Row r : {Row{1, 0, 9}, Row{10, 9, 9}, Row{11, 9, 8}, Row{20, 0, 8}, Row{21, 0, 7}, Row{91, 9, 0},
                  Row{100, 0, 0}, Row{55, 5, 4}}) {
        SCOPED_TRACE(r.iSquare);
        const art::Point p = art::SnakesSquareCentre(r.iSquare, kBoard);
        EXPECT_DOUBLE_EQ(p.x, (r.column + 0.5) * cell);
        EXPECT_DOUBLE_EQ(p.y, (r.row + 0.5) * cell);
    }
}

TEST(SnakesBoardGeometryTests, PaintedSnakesAndLaddersJoinTheSquaresOfTheTables) {
    for (int type = 0; type < core::MAX_TYPE_OF_SL; ++type) {
        SCOPED_TRACE(type);
        for (core::BoardLink s : core::SnakesOfBoard(type)) {
            const std::vector<art::Point> spine = art::SnakeSpine(s, kBoard);
            // The spine runs from head to tail, so its order matters as well as its end points.
            EXPECT_LT(Distance(spine.front(), art::SnakesSquareCentre(s.iFrom, kBoard)), 0.01);
            EXPECT_LT(Distance(spine.back(), art::SnakesSquareCentre(s.iTo, kBoard)), 0.01);
        }
        for (core::BoardLink l : core::LaddersOfBoard(type)) {
            const art::LadderRails r = art::LadderGeometry(l, kBoard);
            // Neither rail passes through the square's centre; the point midway between them does.
            const art::Point foot{(r.footLeft.x + r.footRight.x) / 2, (r.footLeft.y + r.footRight.y) / 2};
            const art::Point top{(r.topLeft.x + r.topRight.x) / 2, (r.topLeft.y + r.topRight.y) / 2};
            EXPECT_LT(Distance(foot, art::SnakesSquareCentre(l.iFrom, kBoard)), 0.01);
            EXPECT_LT(Distance(top, art::SnakesSquareCentre(l.iTo, kBoard)), 0.01);
        }
    }
}

// The picture itself: every snake head covers its square's centre, every ladder rail is painted
// at its foot, and a square that no snake or ladder comes near is left clear.
TEST(SnakesBoardGeometryTests, ArtworkSetPaintsExactlyTheTable) {
    const float fScale = 0.5f;
    for (int type = 0; type < core::MAX_TYPE_OF_SL; ++type) {
        SCOPED_TRACE(type);
        const art::Image set = arttest::Paint("SL_Set_" + std::to_string(type), fScale);
        for (core::BoardLink s : core::SnakesOfBoard(type)) {
            const art::Point head = art::SnakesSquareCentre(s.iFrom, kBoard);
            EXPECT_GT(arttest::AtUnits(set, fScale, head.x, head.y).a, 200) << "snake head " << s.iFrom;
        }
        for (core::BoardLink l : core::LaddersOfBoard(type)) {
            const art::LadderRails r = art::LadderGeometry(l, kBoard);
            // Samples the left rail a fifth of the way up, away from its very end.
            const double t = 0.2;
            const double x = r.footLeft.x + (r.topLeft.x - r.footLeft.x) * t;
            const double y = r.footLeft.y + (r.topLeft.y - r.footLeft.y) * t;
            EXPECT_GT(arttest::AtUnits(set, fScale, x, y).a, 200) << "ladder foot " << l.iFrom;
        }
        int clearSquares = 0;
        for (int square = 1; square <= 100; ++square) {
            const art::Point c = art::SnakesSquareCentre(square, kBoard);
            // Starts above any distance possible on the board, so the first point measured
            // replaces it.
            double nearest = 1e9;
            for (core::BoardLink s : core::SnakesOfBoard(type)) {
                for (art::Point p : art::SnakeSpine(s, kBoard)) nearest = std::min(nearest, Distance(c, p));
            }
            for (core::BoardLink l : core::LaddersOfBoard(type)) {
                const art::Point a = art::SnakesSquareCentre(l.iFrom, kBoard), b = art::SnakesSquareCentre(l.iTo, kBoard);
                // Walks the ladder's centre line in 51 points, both ends included.
                for (int i = 0; i <= 50; ++i) {
                    const art::Point p{a.x + (b.x - a.x) * i / 50.0, a.y + (b.y - a.y) * i / 50.0};
                    nearest = std::min(nearest, Distance(c, p));
                }
            }
            // Squares with a link within 70 units of their centre are skipped, because its painted
            // width could reach the sampled pixel.
            if (nearest < 70) continue;
            ++clearSquares;
            EXPECT_LT(arttest::AtUnits(set, fScale, c.x, c.y).a, 20) << "square " << square;
        }
        // Without this the clear-square check could pass by skipping the whole board.
        EXPECT_GT(clearSquares, 3);
    }
}
