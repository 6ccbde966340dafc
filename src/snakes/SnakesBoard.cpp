/*
 * Answers board questions from two sources: the square orders are computed here, while snakes and
 * ladders are read from the storage::Constants tables. Each order is built once, on its first
 * request, and then handed out by reference. A board type outside the tables yields no links
 * instead of an error.
 */
#include "snakes/SnakesBoard.h"

#include "storage/Constants.h"

namespace snakes {

namespace {

using storage::Constants;

std::array<int, SnakesBoard::SQUARE_COUNT> BuildDisplayOrder() {
    std::array<int, SnakesBoard::SQUARE_COUNT> order{};
    for (int iSquare = 1; iSquare <= SnakesBoard::SQUARE_COUNT; ++iSquare) {
        core::GridCell cell = core::SnakesSquareCell(iSquare);
        // Inverts the square-to-cell mapping: the cell's row-by-row index is the slot and the
        // square is the value, so square 100 in the top left cell goes to slot 0.
        order[static_cast<size_t>(cell.iRow * SnakesBoard::COLUMNS + cell.iColumn)] = iSquare;
    }
    return order;
}

std::array<int, SnakesBoard::SQUARE_COUNT> BuildPathOrder() {
    std::array<int, SnakesBoard::SQUARE_COUNT> order{};
    for (int i = 0; i < SnakesBoard::SQUARE_COUNT; ++i) order[static_cast<size_t>(i)] = i + 1;
    return order;
}

// 0 can stand for "no link" because squares count from 1; IsSnakeHead and IsLadderFoot rely on it.
int LookUp(const std::vector<std::map<int, int>>& tables, int iType, int iSquare) {
    if (iType < 0 || iType >= static_cast<int>(tables.size())) return 0;
    const std::map<int, int>& table = tables[static_cast<size_t>(iType)];
    auto it = table.find(iSquare);
    return it == table.end() ? 0 : it->second;
}

std::vector<int> HeadsOf(const std::vector<std::vector<int>>& lists, int iType) {
    if (iType < 0 || iType >= static_cast<int>(lists.size())) return {};
    return lists[static_cast<size_t>(iType)];
}

}  // namespace

const std::array<int, SnakesBoard::SQUARE_COUNT>& SnakesBoard::listSnakesAndLadderIndex() {
    static const std::array<int, SQUARE_COUNT> order = BuildDisplayOrder();
    return order;
}

const std::array<int, SnakesBoard::SQUARE_COUNT>& SnakesBoard::listPathTileIndex() {
    static const std::array<int, SQUARE_COUNT> order = BuildPathOrder();
    return order;
}

core::GridCell SnakesBoard::CellOfDisplayIndex(int iDisplayIndex) {
    // Index 37 gives row 3, column 7.
    return core::GridCell{iDisplayIndex / COLUMNS, iDisplayIndex % COLUMNS};
}

int SnakesBoard::SnakeTail(int iType, int iSquare) {
    return LookUp(Constants::listDicSnakeHeadToTailIndex, iType, iSquare);
}

int SnakesBoard::LadderTop(int iType, int iSquare) {
    return LookUp(Constants::listDicLadderHeadToTailIndex, iType, iSquare);
}

std::vector<int> SnakesBoard::SnakeHeads(int iType) { return HeadsOf(Constants::listSnakeHeadTileIndex, iType); }

std::vector<int> SnakesBoard::LadderFeet(int iType) { return HeadsOf(Constants::listLadderHeadTileIndex, iType); }

float SnakesBoard::StepSeconds(int n) {
    // Short moves step slowly enough to follow; long ones a little faster.
    constexpr std::array<float, 6> STEP_BY_LENGTH = {0.22f, 0.28f, 0.26f, 0.24f, 0.22f, 0.20f};
    // Lengths 1..6 map to slots 0..5: a 2 takes 2 x 0.28 = 0.56 s in all, a 6 takes 6 x 0.20 = 1.2
    // s.
    if (n < 1 || n > 6) return 0.0f;
    return STEP_BY_LENGTH[static_cast<size_t>(n - 1)];
}

}  // namespace snakes
