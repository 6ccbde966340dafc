/*
 * Keeps the variant's board as constant tables and answers lookups by square number or colour key.
 * A colour's path leaves out its own home and ends on 13, so it covers 24 of the 25 squares. The
 * tables depend on each other: an arrow stands on the fifteenth square of its colour's path, the
 * last before the inner ring.
 */
#include "variant/OrvinBoard.h"

#include <algorithm>

namespace variant {

namespace {

// Red's home is 3, so its path starts beside it on 2. Its fifteenth square is 4, where red's arrow
// stands, and the sixteenth is 9 on the inner ring.
constexpr OrvinBoard::Path RED_PATH = {2, 1, 6, 11, 16, 21, 22, 23, 24, 25, 20, 15, 10, 5, 4,
                                       9, 14, 19, 18, 17, 12, 7, 8, 13};
constexpr OrvinBoard::Path GREEN_PATH = {10, 5, 4, 3, 2, 1, 6, 11, 16, 21, 22, 23, 24, 25, 20,
                                         19, 18, 17, 12, 7, 8, 9, 14, 13};
constexpr OrvinBoard::Path BLUE_PATH = {16, 21, 22, 23, 24, 25, 20, 15, 10, 5, 4, 3, 2, 1, 6,
                                        7, 8, 9, 14, 19, 18, 17, 12, 13};
constexpr OrvinBoard::Path YELLOW_PATH = {24, 25, 20, 15, 10, 5, 4, 3, 2, 1, 6, 11, 16, 21, 22,
                                          17, 12, 7, 8, 9, 14, 19, 18, 13};

// The four homes come first, then the stars. A changed home must also change in HomeOf, and a
// changed star in STAR_SQUARES.
constexpr std::array<int, 8> SAFE_SQUARES = {3, 11, 15, 23, 7, 9, 17, 19};
constexpr std::array<int, 4> STAR_SQUARES = {7, 9, 17, 19};

constexpr std::array<OrvinBoard::Arrow, 4> ARROWS = {{
    {4, "RedPlayer", 180.0f},
    {20, "GreenPlayer", 90.0f},
    {22, "YellowPlayer", 0.0f},
    {6, "BluePlayer", -90.0f},
}};

template <size_t N>
bool Contains(const std::array<int, N>& list, int iSquare) {
    return std::find(list.begin(), list.end(), iSquare) != list.end();
}

}  // namespace

const OrvinBoard::Path& OrvinBoard::PathOf(std::string_view colourKey) {
    if (colourKey == "GreenPlayer") return GREEN_PATH;
    if (colourKey == "BluePlayer") return BLUE_PATH;
    if (colourKey == "YellowPlayer") return YELLOW_PATH;
    return RED_PATH;
}

std::string_view OrvinBoard::HomeOf(int iSquare) {
    switch (iSquare) {
        case 3: return "RedPlayer";
        case 15: return "GreenPlayer";
        case 11: return "BluePlayer";
        case 23: return "YellowPlayer";
        default: return "";
    }
}

bool OrvinBoard::IsSafe(int iSquare) { return Contains(SAFE_SQUARES, iSquare); }

bool OrvinBoard::IsStar(int iSquare) { return Contains(STAR_SQUARES, iSquare); }

// The result points into the constant table, so the caller does not own it. It is null for a
// square without an arrow, such as 13.
const OrvinBoard::Arrow* OrvinBoard::ArrowOn(int iSquare) {
    for (const Arrow& arrow : ARROWS) {
        if (arrow.iSquare == iSquare) return &arrow;
    }
    return nullptr;
}

const std::array<OrvinBoard::Arrow, 4>& OrvinBoard::Arrows() { return ARROWS; }

}  // namespace variant
