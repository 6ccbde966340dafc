// The classic 15 x 15 board as data: square numbering, colour areas, safe and star squares,
// turn-in arrows, the four colour paths and the four emoji paths. Plain data, no engine.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace classic {

// Which colour area tints a square's background; None for the plain track and the centre.
enum class TileArea { None, Red, Green, Blue, Yellow };

class ClassicBoard {
public:
    static constexpr int SIDE = 15;
    static constexpr int TILE_COUNT = SIDE * SIDE;
    static constexpr int CENTRE_TILE = 113;
    // A colour path runs from the colour's start square (position 0) to its final home square
    // (position 56): 51 squares of the shared track, then the 6 squares of its home column.
    static constexpr int PATH_LENGTH = 57;
    static constexpr int EMOJI_PATH_LENGTH = 9;
    // Draw depth of the top row; each lower row draws 5 above the row before it.
    static constexpr int BASE_TILE_DEPTH = 100;
    static constexpr int TILE_DEPTH_PER_ROW = 5;

    struct Arrow {
        TileArea clr;
        int ratation;  // degrees
    };

    static const std::array<int, 8> listSafeTileIndex;
    static const std::array<int, 4> listStatTileIndex;
    static const std::array<int, 4> listArrowTileIndex;

    static const std::array<int, PATH_LENGTH> listRedPathTileIndex;
    static const std::array<int, PATH_LENGTH> listGreenPathTileIndex;
    static const std::array<int, PATH_LENGTH> listBluePathTileIndex;
    static const std::array<int, PATH_LENGTH> listYellowPathTileIndex;

    static const std::array<int, EMOJI_PATH_LENGTH> listRedEmojiPathIndex;
    static const std::array<int, EMOJI_PATH_LENGTH> listGreenEmojiPathIndex;
    static const std::array<int, EMOJI_PATH_LENGTH> listBlueEmojiPathIndex;
    static const std::array<int, EMOJI_PATH_LENGTH> listYellowEmojiPathIndex;

    // Square k (1..225) lies in row (k - 1) div 15 from the top, column (k - 1) mod 15.
    static int Row(int k) { return (k - 1) / SIDE; }
    static int Column(int k) { return (k - 1) % SIDE; }
    static bool IsOnBoard(int k) { return k >= 1 && k <= TILE_COUNT; }
    static int TileDepth(int k) { return BASE_TILE_DEPTH + Row(k) * TILE_DEPTH_PER_ROW; }
    // Square width for an available board width, in whole units.
    static int TileWidth(int iAreaWidth) { return iAreaWidth / SIDE; }

    // Whether square k lies on a colour path: the only squares a token stands on or leaves.
    static bool IsPathSquare(int k);
    static bool IsSafeTile(int k);
    static bool IsStarTile(int k);
    // The arrow carried by a turn-in square; nullptr for every other square.
    static const Arrow* ArrowAt(int k);
    // Tested red, green, blue, yellow in that order, as the background tint is.
    static TileArea AreaOf(int k);

    // Path squares and emoji path of a colour key ("RedPlayer" ...); empty for an unknown key.
    static std::span<const int> PathFor(std::string_view colourKey);
    static std::span<const int> EmojiPathFor(std::string_view colourKey);
};

}  // namespace classic
