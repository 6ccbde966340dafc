// The Snakes and Ladders board as rules: square numbers in display order (the 10 x 10
// serpentine grid read row by row from the top left), the snake and ladder tables of the three
// board types, square depths and the step time of a move. Plain rules over storage::Constants;
// no engine.
#pragma once

#include <array>
#include <vector>

#include "core/SnakeLadderTables.h"

namespace snakes {

class SnakesBoard {
public:
    static constexpr int SQUARE_COUNT = core::SL_SQUARE_COUNT;
    static constexpr int COLUMNS = core::SL_GRID_SIZE;
    static constexpr int FINAL_SQUARE = SQUARE_COUNT;
    static constexpr int BASE_TILE_DEPTH = 100;

    // listSnakesAndLadderIndex: the square number shown at each grid cell, row by row from the
    // top left (100, 99, ... 91, then 81 ... 90, ... down to 1 ... 10).
    static const std::array<int, SQUARE_COUNT>& listSnakesAndLadderIndex();
    // listPathTileIndex: 1, 2, ... 100, the order a token walks.
    static const std::array<int, SQUARE_COUNT>& listPathTileIndex();
    // Grid cell (row 0 at the top, column 0 at the left) of the square at a display index.
    static core::GridCell CellOfDisplayIndex(int iDisplayIndex);

    // The tail of the snake whose head is iSquare on board type iType; 0 when there is none.
    static int SnakeTail(int iType, int iSquare);
    // The top of the ladder whose foot is iSquare on board type iType; 0 when there is none.
    static int LadderTop(int iType, int iSquare);
    static bool IsSnakeHead(int iType, int iSquare) { return SnakeTail(iType, iSquare) != 0; }
    static bool IsLadderFoot(int iType, int iSquare) { return LadderTop(iType, iSquare) != 0; }
    static std::vector<int> SnakeHeads(int iType);
    static std::vector<int> LadderFeet(int iType);

    // Draw depth base of a square: later rows (counted in fifteens) draw above earlier ones.
    static int TileDepth(int iSquare) { return BASE_TILE_DEPTH + ((iSquare - 1) / 15) * 5; }
    // Seconds per square of a move of n squares; 0 for a length outside 1..6.
    static float StepSeconds(int n);
};

}  // namespace snakes
