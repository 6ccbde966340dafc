/*
 * Samples single pixels of the classic board, the dice and the tokens at places where a known
 * colour must appear. Positions are given in UI units and turned into pixels by the painting
 * scale, so the scale passed when painting and when sampling must be the same. Colours are
 * compared with a tolerance, or just as light against dark, which leaves room for shading and
 * smoothed edges.
 */
#include <string>

#include <gtest/gtest.h>

#include "ArtTestUtil.h"
#include "art/Art.h"

using arttest::AtUnits;
using arttest::IsNear;
using arttest::Paint;
using arttest::Pixel;

namespace {

constexpr float kScale = 0.5f;
constexpr double kSquare = 72.0;  // UI units per classic square

// Squares count from 1, left to right and top to bottom, 15 to a row. Square 22 gives row 1 and
// column 6, so its centre is (468, 108) in units and pixel (234, 54) at half scale.
Pixel SquareCentre(const art::Image& board, int k) {
    const int row = (k - 1) / 15, column = (k - 1) % 15;
    return AtUnits(board, kScale, (column + 0.5) * kSquare, (row + 0.5) * kSquare);
}

// A point near the square's corner, clear of stars and arrows.
Pixel SquareCorner(const art::Image& board, int k) {
    // 0.15 of a square is 10.8 units in from its left and top edges; for square 1 that is pixel
    // (5, 5).
    const int row = (k - 1) / 15, column = (k - 1) % 15;
    return AtUnits(board, kScale, (column + 0.15) * kSquare, (row + 0.15) * kSquare);
}

}  // namespace

// Squares 1, 15, 225 and 211 are the board's corners, clockwise from the top left, so a mirrored
// or turned board fails on the yards at once.
TEST(ClassicBoardPixelTests, YardsHomeColumnsAndSquaresSitWhereTheBoardModelPutsThem) {
    const art::Image board = Paint("LudoBoard", kScale);
    struct Row {
        int iSquare;
        int r, g, b;
    };
    // Yard corners, start squares and home columns in their colours; a plain track square white.
    for (Row row : {Row{1, 0xE5, 0x39, 0x35}, Row{15, 0x43, 0xA0, 0x47}, Row{225, 0xFD, 0xD8, 0x35},
                    Row{211, 0x1E, 0x88, 0xE5}, Row{92, 0xE5, 0x39, 0x35}, Row{110, 0xE5, 0x39, 0x35},
                    Row{24, 0x43, 0xA0, 0x47}, Row{68, 0x43, 0xA0, 0x47}, Row{134, 0xFD, 0xD8, 0x35},
                    Row{116, 0xFD, 0xD8, 0x35}, Row{202, 0x1E, 0x88, 0xE5}, Row{158, 0x1E, 0x88, 0xE5},
                    Row{93, 0xFB, 0xF7, 0xEE}, Row{9, 0xFB, 0xF7, 0xEE}}) {
        SCOPED_TRACE(row.iSquare);
        const Pixel p = SquareCorner(board, row.iSquare);
        EXPECT_TRUE(IsNear(p, row.r, row.g, row.b, 30)) << p.r << "," << p.g << "," << p.b;
    }
}

TEST(ClassicBoardPixelTests, StarAndArrowSquaresAreMarked) {
    const art::Image board = Paint("LudoBoard", kScale);
    // Serves as the reference for the stars: its own colour is checked first, so differing from it
    // means something is drawn there.
    const Pixel plain = SquareCentre(board, 22);
    EXPECT_TRUE(IsNear(plain, 0xFB, 0xF7, 0xEE, 8));
    for (int star : {37, 103, 189, 123}) {
        SCOPED_TRACE(star);
        EXPECT_FALSE(IsNear(SquareCentre(board, star), plain.r, plain.g, plain.b, 8));
    }
    struct Arrow {
        int iSquare;
        int r, g, b;
    };
    // These are the middle squares of the left, top, right and bottom edges, whose centres must
    // show the arrow's colour.
    for (Arrow a : {Arrow{106, 0xE5, 0x39, 0x35}, Arrow{8, 0x43, 0xA0, 0x47}, Arrow{120, 0xFD, 0xD8, 0x35},
                    Arrow{218, 0x1E, 0x88, 0xE5}}) {
        SCOPED_TRACE(a.iSquare);
        EXPECT_TRUE(IsNear(SquareCentre(board, a.iSquare), a.r, a.g, a.b, 30));
    }
}

TEST(DicePixelTests, FacesShowDarkPipsOnWhite) {
    struct Row {
        const char* name;
        bool isCentrePip;
    };
    for (Row row : {Row{"Dice_1", true}, Row{"Dice_2", false}, Row{"Dice_3", true}, Row{"Dice_4", false},
                    Row{"Dice_5", true}, Row{"Dice_6", false}, Row{"Dice_8", false}}) {
        SCOPED_TRACE(row.name);
        const art::Image die = Paint(row.name, 1.0f);
        // The die is 120 units wide, so (60, 60) is its centre.
        const Pixel centre = AtUnits(die, 1.0f, 60, 60);
        const Pixel corner = AtUnits(die, 1.0f, 60 - 24, 60 - 24);  // the upper-left pip, where faces have one
        const Pixel face = AtUnits(die, 1.0f, 60, 60 - 36);         // plain face near the top edge
        EXPECT_GT(face.r, 200);
        // Comparing the two booleans checks both ways: a pip must be there on 1, 3 and 5, and must
        // be missing on the other faces.
        EXPECT_EQ(centre.r < 110, row.isCentrePip) << centre.r;
        // A single pip sits in the centre, so that face has no corner pip to check.
        if (std::string(row.name) != "Dice_1") {
            EXPECT_LT(corner.r, 110);
        }
    }
}

TEST(DicePixelTests, RollFramesShowTheDieAtDifferentAngles) {
    // Counts frames from 1 up to the first missing name, so a gap in the numbering ends the count
    // early.
    int frames = 0;
    while (art::HasSprite("Dice_Animation_" + std::to_string(frames + 1))) ++frames;
    ASSERT_GE(frames, 6);
    // Compares neighbours only: 1 with 2, 2 with 3 and so on. Two equal frames in a row would look
    // like a pause in the roll.
    for (int i = 1; i < frames; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(Paint("Dice_Animation_" + std::to_string(i), kScale).rgba,
                  Paint("Dice_Animation_" + std::to_string(i + 1), kScale).rgba);
    }
}

TEST(TokenPixelTests, TokensAreTheirColourWithAWhiteRim) {
    struct Row {
        const char* name;
        int r, g, b;
    };
    for (Row row : {Row{"RedGotu", 0xE5, 0x39, 0x35}, Row{"GreenGotu", 0x43, 0xA0, 0x47},
                    Row{"YellowGotu", 0xFD, 0xD8, 0x35}, Row{"BlueGotu", 0x1E, 0x88, 0xE5}}) {
        SCOPED_TRACE(row.name);
        // Offsets below are taken from the point (36, 34). At double scale the body sample at (36,
        // 53) is pixel (72, 106), and the rim sample at (8, 34) is pixel (16, 68).
        const art::Image token = Paint(row.name, 2.0f);
        // Between the inner ring and the rim, below the highlight.
        const Pixel body = AtUnits(token, 2.0f, 36, 34 + 19);
        EXPECT_TRUE(IsNear(body, row.r, row.g, row.b, 45)) << body.r << "," << body.g << "," << body.b;
        const Pixel rim = AtUnits(token, 2.0f, 36 - 28, 34);
        // A sum above 600 out of 765 means an average channel above 200, which the body colours do
        // not reach.
        EXPECT_GT(rim.r + rim.g + rim.b, 600);
    }
}
