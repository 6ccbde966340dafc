// The snakes and ladders of the three Snakes and Ladders boards, and where a square lies on the
// 10 x 10 serpentine grid. Rules and the painted boards both read this table, so they agree.
// Header-only, standard library only.
#pragma once

#include <array>
#include <span>

namespace core {

constexpr int MAX_TYPE_OF_SL = 3;
constexpr int SL_SQUARE_COUNT = 100;
constexpr int SL_GRID_SIZE = 10;  // squares per row and per column

// One snake or ladder: a token that stops on iFrom leaves on iTo. For a snake iFrom is the head
// and iTo the tail (iTo < iFrom); for a ladder iFrom is the foot and iTo the top (iTo > iFrom).
struct BoardLink {
    int iFrom = 0;
    int iTo = 0;
};

namespace detail {
inline constexpr std::array<BoardLink, 7> kSnakes0{{
    {28, 6}, {40, 3}, {43, 25}, {55, 32}, {87, 64}, {90, 54}, {99, 60}}};
inline constexpr std::array<BoardLink, 8> kLadders0{{
    {4, 25}, {12, 31}, {15, 56}, {22, 58}, {50, 69}, {62, 81}, {67, 93}, {77, 96}}};
inline constexpr std::array<BoardLink, 10> kSnakes1{{
    {11, 9}, {36, 14}, {43, 22}, {57, 17}, {66, 47}, {81, 63}, {90, 49}, {94, 53}, {96, 65}, {99, 78}}};
inline constexpr std::array<BoardLink, 9> kLadders1{{
    {2, 23}, {4, 26}, {8, 51}, {28, 47}, {39, 60}, {42, 80}, {45, 95}, {52, 68}, {69, 93}}};
inline constexpr std::array<BoardLink, 10> kSnakes2{{
    {27, 5}, {43, 17}, {52, 34}, {62, 60}, {65, 47}, {90, 70}, {93, 67}, {95, 75}, {97, 58}, {99, 81}}};
inline constexpr std::array<BoardLink, 10> kLadders2{{
    {2, 23}, {9, 28}, {25, 47}, {30, 50}, {39, 41}, {45, 57}, {51, 73}, {64, 85}, {79, 98}, {89, 91}}};
}  // namespace detail

// The snakes of board type iType (head -> tail); empty for a type outside 0 .. MAX_TYPE_OF_SL - 1.
constexpr std::span<const BoardLink> SnakesOfBoard(int iType) {
    switch (iType) {
        case 0: return detail::kSnakes0;
        case 1: return detail::kSnakes1;
        case 2: return detail::kSnakes2;
        default: return {};
    }
}

// The ladders of board type iType (foot -> top); empty for an unknown type.
constexpr std::span<const BoardLink> LaddersOfBoard(int iType) {
    switch (iType) {
        case 0: return detail::kLadders0;
        case 1: return detail::kLadders1;
        case 2: return detail::kLadders2;
        default: return {};
    }
}

// Where a token that stops on iSquare ends up: the other end of a snake or ladder, else iSquare.
constexpr int SnakeOrLadderTarget(int iType, int iSquare) {
    for (BoardLink link : SnakesOfBoard(iType)) {
        if (link.iFrom == iSquare) return link.iTo;
    }
    for (BoardLink link : LaddersOfBoard(iType)) {
        if (link.iFrom == iSquare) return link.iTo;
    }
    return iSquare;
}

// Grid cell of a square: row 0 is the top row, column 0 the left column. Square 1 is at the
// bottom left; odd rows counted from the bottom run right to left (the serpentine order).
struct GridCell {
    int iRow = 0;
    int iColumn = 0;
};

constexpr GridCell SnakesSquareCell(int iSquare) {
    const int iFromBottom = (iSquare - 1) / SL_GRID_SIZE;
    const int iInRow = (iSquare - 1) % SL_GRID_SIZE;
    const int iColumn = (iFromBottom % 2 == 0) ? iInRow : SL_GRID_SIZE - 1 - iInRow;
    return GridCell{SL_GRID_SIZE - 1 - iFromBottom, iColumn};
}

static_assert(SnakesSquareCell(1).iRow == 9 && SnakesSquareCell(1).iColumn == 0);
static_assert(SnakesSquareCell(11).iColumn == 9 && SnakesSquareCell(100).iColumn == 0);
static_assert(SnakesSquareCell(100).iRow == 0);

}  // namespace core
