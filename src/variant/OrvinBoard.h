// The 5 x 5 board of the Orvin variant as plain data: squares numbered 1..25 row by row from the
// top left, the four colours' paths (15 outer squares counter-clockwise, 8 inner squares
// clockwise, then the centre 13), home, safe, star and arrow squares, square depths. No engine.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace variant {

class OrvinBoard {
public:
    static constexpr int COLUMNS = 5;
    static constexpr int SQUARE_COUNT = 25;
    static constexpr int CENTRE = 13;
    static constexpr int PATH_LENGTH = 24;        // positions 1..24; 24 is the centre
    static constexpr int OUTER_LENGTH = 15;       // positions 1..15 run on the outer ring
    static constexpr int INNER_FIRST = 16;        // positions 16..23 circle the inner ring
    static constexpr int INNER_LAST = 23;
    static constexpr int BASE_TILE_DEPTH = 100;

    using Path = std::array<int, PATH_LENGTH>;

    struct Arrow {
        int iSquare;
        std::string_view colourKey;  // whose path turns into the inner ring here
        float fRotation;             // degrees, about the axis facing the viewer
    };

    // The squares of a colour's path by position (element k - 1 is position k); the red path
    // for a key that names no colour.
    static const Path& PathOf(std::string_view colourKey);
    // The colour key whose home is the square, or "" (red 3, green 15, blue 11, yellow 23).
    static std::string_view HomeOf(int iSquare);
    static bool IsSafe(int iSquare);  // homes and the four stars: no capture there
    static bool IsStar(int iSquare);  // 7, 9, 17, 19
    static const Arrow* ArrowOn(int iSquare);
    static const std::array<Arrow, 4>& Arrows();
    // Drawing depth base of a square: 100 for squares 1-15, 105 for 16-25.
    static int TileDepth(int iSquare) { return BASE_TILE_DEPTH + ((iSquare - 1) / 15) * 5; }
};

}  // namespace variant
