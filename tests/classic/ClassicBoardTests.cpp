/*
 * Pins down the numbering, paths and special squares of a 15 by 15 board, then the scale, offsets
 * and draw order of tokens that share a square. One table of landmarks per colour drives the path
 * tests, so each colour has to meet the same rules from its own start. Some checks compare the
 * board's functions with one another, and fixed totals such as 52 track squares stop them from
 * agreeing on a wrong board. The tests share only constant data, so their order does not matter.
 */
#include "classic/ClassicBoard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "match/TokenLayout.h"

namespace classic {

using match::TokenLayout;
namespace {

struct ColourRow {
    std::string key;
    // Index 0 of the walking path, but index 1 of the emoji path.
    int iStart;
    int iBehindStart;  // the one track square the colour never walks
    int iHome;
    // Index 50 of the path: the last outer track square before the six squares of the home column.
    int iArrow;
};

const ColourRow COLOURS[] = {
    {"RedPlayer", 92, 91, 112, 106},
    {"GreenPlayer", 24, 9, 98, 8},
    {"YellowPlayer", 134, 135, 114, 120},
    {"BluePlayer", 202, 217, 128, 218},
};

// Squares count from 1 while rows and columns count from 0, so 1 has to come off before dividing
// by 15. For 113, 112 / 15 gives row 7 and the remainder gives column 7. Depth grows by 5 per row
// from 100, here 100 + 7 * 5 = 135, so lower rows get higher depths.
TEST(ClassicBoardTests, SquaresAreNumberedRowByRowFromTheTopLeft) {
    struct Row { int k, iRow, iColumn, iDepth; };
    for (Row row : {Row{1, 0, 0, 100}, Row{15, 0, 14, 100}, Row{16, 1, 0, 105}, Row{113, 7, 7, 135},
                    Row{225, 14, 14, 170}}) {
        SCOPED_TRACE(row.k);
        EXPECT_EQ(ClassicBoard::Row(row.k), row.iRow);
        EXPECT_EQ(ClassicBoard::Column(row.k), row.iColumn);
        EXPECT_EQ(ClassicBoard::TileDepth(row.k), row.iDepth);
    }
}

TEST(ClassicBoardTests, SquareWidthIsTheAreaWidthDividedInWholeUnits) {
    EXPECT_EQ(ClassicBoard::TileWidth(1080), 72);
    EXPECT_EQ(ClassicBoard::TileWidth(1080) * 15, 1080);
    // 1000 / 15 is cut down to 66, so fifteen squares cover 990 and 10 units stay unused.
    EXPECT_EQ(ClassicBoard::TileWidth(1000), 66);
    EXPECT_EQ(ClassicBoard::TileWidth(1000) * 15, 990);
}

TEST(ClassicBoardTests, EveryPathRunsFromItsStartToItsHomeAndSkipsTheSquareBehindItsStart) {
    for (const ColourRow& colour : COLOURS) {
        SCOPED_TRACE(colour.key);
        auto path = ClassicBoard::PathFor(colour.key);
        // The 57 squares are 51 of track plus 6 of home column. A wrong size ends the test here,
        // before index 50 is read.
        ASSERT_EQ(path.size(), 57u);
        EXPECT_EQ(path.front(), colour.iStart);
        EXPECT_EQ(path.back(), colour.iHome);
        EXPECT_EQ(path[50], colour.iArrow) << "the turn-in square closes the outer track";
        EXPECT_EQ(std::count(path.begin(), path.end(), colour.iBehindStart), 0);
        EXPECT_EQ(std::set<int>(path.begin(), path.end()).size(), 57u) << "no square twice";
        // Adjacent path squares touch, orthogonally or across the four cut corners.
        for (size_t i = 1; i < path.size(); ++i) {
            int dr = std::abs(ClassicBoard::Row(path[i]) - ClassicBoard::Row(path[i - 1]));
            int dc = std::abs(ClassicBoard::Column(path[i]) - ClassicBoard::Column(path[i - 1]));
            // A cut corner such as 96 to 82 changes row and column by one each, so both
            // differences may be 1. The sum must be at least 1 to reject a repeated square.
            EXPECT_TRUE(dr <= 1 && dc <= 1 && dr + dc >= 1) << path[i - 1] << " -> " << path[i];
        }
        // Safe squares sit at the same positions on every colour's path.
        for (size_t i = 0; i < path.size(); ++i) {
            // Starts fall at 0, 13, 26 and 39, a quarter of the 52-square track apart, and stars
            // lie 8 squares after each. Nothing from 51 on, the home column, counts as safe.
            bool isSafePosition = std::set<size_t>{0, 8, 13, 21, 26, 34, 39, 47}.count(i) > 0;
            EXPECT_EQ(ClassicBoard::IsSafeTile(path[i]), isSafePosition) << "position " << i;
        }
    }
}

TEST(ClassicBoardTests, TheTrackIsSharedAndCutsTheFourCorners) {
    std::set<int> track;
    for (const ColourRow& colour : COLOURS) {
        auto path = ClassicBoard::PathFor(colour.key);
        // The first 51 entries are the outer track; taking more would mix in the private home
        // columns.
        track.insert(path.begin(), path.begin() + 51);
        for (auto [from, to] : {std::pair{96, 82}, {84, 100}, {130, 144}, {142, 126}}) {
            auto it = std::find(path.begin(), path.end(), from);
            ASSERT_NE(it + 1, path.end());
            EXPECT_EQ(*(it + 1), to) << colour.key;
        }
    }
    // Each colour walks 51 track squares, and the one it skips is walked by the others, so the
    // union is 52.
    EXPECT_EQ(track.size(), 52u);
}

TEST(ClassicBoardTests, PathSquaresAreTheTrackAndTheHomeColumnsOnly) {
    std::set<int> walked;
    for (const ColourRow& colour : COLOURS) {
        auto path = ClassicBoard::PathFor(colour.key);
        walked.insert(path.begin(), path.end());
    }
    int iCount = 0;
    // Starts below 1 and ends above 225 so that numbers off the board are shown to be no path
    // squares.
    for (int k = -1; k <= 226; ++k) {
        EXPECT_EQ(ClassicBoard::IsPathSquare(k), walked.count(k) > 0) << k;
        iCount += ClassicBoard::IsPathSquare(k) ? 1 : 0;
    }
    // Shared track plus four home columns of six squares, which must not overlap: 76 in all.
    EXPECT_EQ(iCount, 52 + 4 * 6);
    // Where only emojis fly or nothing stands: the centre, the emoji flights' first squares, the yards.
    for (int k : {113, 77, 25, 201, 149, 1, 17, 225}) EXPECT_FALSE(ClassicBoard::IsPathSquare(k)) << k;
}

TEST(ClassicBoardTests, RedPathLandmarks) {
    auto red = ClassicBoard::PathFor("RedPlayer");
    EXPECT_EQ(red[39], 202) << "blue start";
    EXPECT_EQ(red[47], 123) << "star square";
}

TEST(ClassicBoardTests, SafeStarAndArrowSquares) {
    // Off the board too: a yard token's own square is asked as 0.
    for (int k = -1; k <= 226; ++k) {
        bool isStart = k == 92 || k == 24 || k == 134 || k == 202;
        bool isStar = k == 37 || k == 103 || k == 189 || k == 123;
        EXPECT_EQ(ClassicBoard::IsSafeTile(k), isStart || isStar) << k;
        EXPECT_EQ(ClassicBoard::IsStarTile(k), isStar) << k;
    }
    struct Row { int k; TileArea clr; int ratation; };
    // The arrows sit in the middle of the four board edges, each turned by a multiple of 90.
    for (Row row : {Row{106, TileArea::Red, 0}, Row{8, TileArea::Green, -90}, Row{120, TileArea::Yellow, 180},
                    Row{218, TileArea::Blue, 90}}) {
        // The result is null for a square without an arrow, so it is checked before it is read.
        const ClassicBoard::Arrow* arrow = ClassicBoard::ArrowAt(row.k);
        ASSERT_NE(arrow, nullptr) << row.k;
        EXPECT_EQ(arrow->clr, row.clr);
        EXPECT_EQ(arrow->ratation, row.ratation);
    }
    EXPECT_EQ(ClassicBoard::ArrowAt(113), nullptr);
}

TEST(ClassicBoardTests, ColourAreasAreYardStartAndHomeColumn) {
    struct Row { int k; TileArea area; };
    for (Row row : {Row{1, TileArea::Red}, Row{81, TileArea::Red}, Row{92, TileArea::Red}, Row{112, TileArea::Red},
                    Row{15, TileArea::Green}, Row{24, TileArea::Green}, Row{98, TileArea::Green},
                    Row{136, TileArea::Blue}, Row{202, TileArea::Blue}, Row{128, TileArea::Blue},
                    Row{225, TileArea::Yellow}, Row{134, TileArea::Yellow}, Row{114, TileArea::Yellow},
                    Row{113, TileArea::None}, Row{91, TileArea::None}, Row{7, TileArea::None},
                    Row{37, TileArea::None}}) {
        EXPECT_EQ(ClassicBoard::AreaOf(row.k), row.area) << row.k;
    }
    int iCounts[5] = {};
    for (int k = 1; k <= 225; ++k) {
        // The area's numeric value is the index, so the values must stay within 0 to 4.
        ++iCounts[static_cast<int>(ClassicBoard::AreaOf(k))];
    }
    // 36 yard squares (6 by 6), 1 start and 6 home column squares make 43. The rest of the track
    // belongs to no colour.
    EXPECT_EQ(iCounts[static_cast<int>(TileArea::Red)], 43);
    EXPECT_EQ(iCounts[static_cast<int>(TileArea::Yellow)], 43);
}

TEST(ClassicBoardTests, EmojiPathsEndInTheCentre) {
    for (const ColourRow& colour : COLOURS) {
        auto path = ClassicBoard::EmojiPathFor(colour.key);
        ASSERT_EQ(path.size(), 9u) << colour.key;
        EXPECT_EQ(path[1], colour.iStart) << colour.key;
        EXPECT_EQ(path.back(), ClassicBoard::CENTRE_TILE) << colour.key;
    }
    // An unknown key gives an empty path, so a caller has to check before taking its front or
    // back.
    EXPECT_TRUE(ClassicBoard::PathFor("PurplePlayer").empty());
}

TEST(TokenLayoutTests, ScaleAndOffsetsByCount) {
    struct Row { int n; float fScale; std::vector<float> offsets; };
    const Row rows[] = {
        {1, 1.0f, {0}},
        {2, 0.7f, {-12, 12}},
        {3, 0.6f, {-12, 0, 12}},
        {4, 0.5f, {-15, -5, 5, 15}},
        {5, 0.5f, {-20, -10, 0, 10, 20}},
        {6, 0.45f, {-20, -12, -4, 4, 12, 20}},
        {7, 0.45f, {-21, -14, -7, 0, 7, 14, 21}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.n);
        // Scales are fractions such as 0.7 and are compared with a rounding tolerance, while the
        // offsets are whole numbers that a float holds exactly.
        EXPECT_FLOAT_EQ(TokenLayout::Scale(row.n), row.fScale);
        EXPECT_EQ(TokenLayout::Offsets(row.n), row.offsets);
    }
}

TEST(TokenLayoutTests, WidestOffsetIsTheOuterTokensDistanceFromTheCentre) {
    // Running to 12 covers both the tabled counts up to 7 and the larger crowds.
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        float fWidest = 0.0f;
        for (float fOffset : TokenLayout::Offsets(n)) fWidest = std::max(fWidest, std::fabs(fOffset));
        EXPECT_EQ(TokenLayout::WidestOffset(n), fWidest);
    }
}

TEST(TokenLayoutTests, CrowdsBeyondTheTableStayOnTheSquareInOrder) {
    for (int n : {8, 12, 16}) {
        auto offsets = TokenLayout::Offsets(n);
        ASSERT_EQ(offsets.size(), static_cast<size_t>(n));
        EXPECT_TRUE(std::is_sorted(offsets.begin(), offsets.end()));
        // 36 is half of the 72-unit square that a 1080-wide area gives, so token centres stay
        // within it.
        EXPECT_GE(offsets.front(), -36.0f);
        EXPECT_LE(offsets.back(), 36.0f);
        EXPECT_LT(TokenLayout::Scale(n), TokenLayout::Scale(7));
    }
}

TEST(TokenLayoutTests, LaterTokensDrawAboveEarlierOnes) {
    auto first = TokenLayout::DepthsFor(140, 0);
    auto third = TokenLayout::DepthsFor(140, 2);
    EXPECT_EQ(first.iRing, 140);
    EXPECT_EQ(first.iBody, 142);
    EXPECT_EQ(first.iLabel, 143);
    // Two places later in the holder order lifts the body from 142 to 144, which clears the first
    // token's label at 143.
    EXPECT_EQ(third.iBody, 144);
    EXPECT_EQ(third.iLabel, 145);
}

}  // namespace
}  // namespace classic
