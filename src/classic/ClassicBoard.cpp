/*
 * Holds the board's fixed tables and answers questions about a square from them. Squares are
 * numbered from 1, row by row, and the same numbers serve the paths, safe squares, arrows and
 * colour areas, so a changed square has to be changed in each table that names it. Safe and path
 * queries go through lookup tables built from the lists on first use, while the path getters hand
 * out views of the lists themselves.
 */
#include "classic/ClassicBoard.h"

#include <algorithm>

namespace classic {

namespace {

template <size_t N>
bool Contains(const std::array<int, N>& list, int k) {
    return std::find(list.begin(), list.end(), k) != list.end();
}

// A colour area is its 6 x 6 yard corner plus its start square and home column.
bool InBlock(int k, int iFirstRow, int iFirstColumn) {
    // Rows and columns count from 0, so square 77 gives row 5, column 1 and lies in the block at
    // (0, 0), while 92 gives row 6 and falls just outside it.
    int iRow = ClassicBoard::Row(k);
    int iColumn = ClassicBoard::Column(k);
    return iRow >= iFirstRow && iRow < iFirstRow + 6 && iColumn >= iFirstColumn && iColumn < iFirstColumn + 6;
}

// The start square comes first, then the six home squares in walking order. These lie outside the
// 6 x 6 corners, so the block test alone would miss them.
constexpr std::array<int, 7> RED_EXTRA = {92, 107, 108, 109, 110, 111, 112};
constexpr std::array<int, 7> GREEN_EXTRA = {24, 23, 38, 53, 68, 83, 98};
constexpr std::array<int, 7> BLUE_EXTRA = {202, 203, 188, 173, 158, 143, 128};
constexpr std::array<int, 7> YELLOW_EXTRA = {134, 119, 118, 117, 116, 115, 114};

}  // namespace

// The four start squares and the four star squares together; a new star has to be entered here too
// before it counts as safe.
const std::array<int, 8> ClassicBoard::listSafeTileIndex = {92, 37, 24, 103, 134, 189, 202, 123};
// Each star is position 8 of one colour's path, for example 37 for red and 103 for green.
const std::array<int, 4> ClassicBoard::listStatTileIndex = {37, 103, 189, 123};
// Position 50 of each path, the last track square before the home column: red goes from 106 to
// 107.
const std::array<int, 4> ClassicBoard::listArrowTileIndex = {106, 8, 120, 218};

// The track is a ring of 52 squares walked clockwise, and each colour leaves out the one just
// before its own start: red turns in at 106 and never stands on 91. Neighbouring entries may touch
// only at a corner, as 96 and 82 do.
const std::array<int, ClassicBoard::PATH_LENGTH> ClassicBoard::listRedPathTileIndex = {
    92,  93,  94,  95,  96,  82,  67,  52,  37,  22,  7,   8,   9,   24,  39,  54,  69,  84,  100,
    101, 102, 103, 104, 105, 120, 135, 134, 133, 132, 131, 130, 144, 159, 174, 189, 204, 219, 218,
    217, 202, 187, 172, 157, 142, 126, 125, 124, 123, 122, 121, 106, 107, 108, 109, 110, 111, 112};
const std::array<int, ClassicBoard::PATH_LENGTH> ClassicBoard::listGreenPathTileIndex = {
    24,  39,  54,  69,  84,  100, 101, 102, 103, 104, 105, 120, 135, 134, 133, 132, 131, 130, 144,
    159, 174, 189, 204, 219, 218, 217, 202, 187, 172, 157, 142, 126, 125, 124, 123, 122, 121, 106,
    91,  92,  93,  94,  95,  96,  82,  67,  52,  37,  22,  7,   8,   23,  38,  53,  68,  83,  98};
const std::array<int, ClassicBoard::PATH_LENGTH> ClassicBoard::listBluePathTileIndex = {
    202, 187, 172, 157, 142, 126, 125, 124, 123, 122, 121, 106, 91,  92,  93,  94,  95,  96,  82,
    67,  52,  37,  22,  7,   8,   9,   24,  39,  54,  69,  84,  100, 101, 102, 103, 104, 105, 120,
    135, 134, 133, 132, 131, 130, 144, 159, 174, 189, 204, 219, 218, 203, 188, 173, 158, 143, 128};
const std::array<int, ClassicBoard::PATH_LENGTH> ClassicBoard::listYellowPathTileIndex = {
    134, 133, 132, 131, 130, 144, 159, 174, 189, 204, 219, 218, 217, 202, 187, 172, 157, 142, 126,
    125, 124, 123, 122, 121, 106, 91,  92,  93,  94,  95,  96,  82,  67,  52,  37,  22,  7,   8,
    9,   24,  39,  54,  69,  84,  100, 101, 102, 103, 104, 105, 120, 119, 118, 117, 116, 115, 114};

// One square inside the colour's corner block, the start square, the six home squares and the
// centre, which makes nine. It skips the lap of the track, so red goes straight from 92 to 107.
const std::array<int, ClassicBoard::EMOJI_PATH_LENGTH> ClassicBoard::listRedEmojiPathIndex = {
    77, 92, 107, 108, 109, 110, 111, 112, 113};
const std::array<int, ClassicBoard::EMOJI_PATH_LENGTH> ClassicBoard::listGreenEmojiPathIndex = {
    25, 24, 23, 38, 53, 68, 83, 98, 113};
const std::array<int, ClassicBoard::EMOJI_PATH_LENGTH> ClassicBoard::listBlueEmojiPathIndex = {
    201, 202, 203, 188, 173, 158, 143, 128, 113};
const std::array<int, ClassicBoard::EMOJI_PATH_LENGTH> ClassicBoard::listYellowEmojiPathIndex = {
    149, 134, 119, 118, 117, 116, 115, 114, 113};

bool ClassicBoard::IsSafeTile(int k) {
    // Asked for every token on every roll: one look-up per square instead of a scan of the list.
    static const std::array<bool, TILE_COUNT + 1> isSafe = [] {
        // One slot more than there are squares, so square numbers 1 to 225 index directly and slot
        // 0 stays false.
        std::array<bool, TILE_COUNT + 1> table{};
        for (int iSafe : listSafeTileIndex) table[static_cast<size_t>(iSafe)] = true;
        return table;
    }();
    // The range test must stay first, as it keeps 0, negative numbers and numbers above 225 from
    // indexing the table.
    return IsOnBoard(k) && isSafe[static_cast<size_t>(k)];
}

bool ClassicBoard::IsPathSquare(int k) {
    static const std::array<bool, TILE_COUNT + 1> isOnPath = [] {
        std::array<bool, TILE_COUNT + 1> table{};
        for (const auto* path : {&listRedPathTileIndex, &listGreenPathTileIndex, &listBluePathTileIndex,
                                 &listYellowPathTileIndex}) {
            // Squares shared by several paths are just marked again. The result is 52 track
            // squares plus 4 x 6 home squares, 76 in all; the centre 113 is not among them.
            for (int iSquare : *path) table[static_cast<size_t>(iSquare)] = true;
        }
        return table;
    }();
    return IsOnBoard(k) && isOnPath[static_cast<size_t>(k)];
}

bool ClassicBoard::IsStarTile(int k) { return Contains(listStatTileIndex, k); }

const ClassicBoard::Arrow* ClassicBoard::ArrowAt(int k) {
    // Static objects, so the returned pointer stays valid after the call and the caller does not
    // own it.
    static const Arrow RED{TileArea::Red, 0};
    static const Arrow GREEN{TileArea::Green, -90};
    static const Arrow YELLOW{TileArea::Yellow, 180};
    static const Arrow BLUE{TileArea::Blue, 90};
    // The cases repeat the squares of listArrowTileIndex, so both have to change together.
    switch (k) {
        case 106: return &RED;
        case 8: return &GREEN;
        case 120: return &YELLOW;
        case 218: return &BLUE;
        default: return nullptr;
    }
}

TileArea ClassicBoard::AreaOf(int k) {
    if (!IsOnBoard(k)) {
        return TileArea::None;
    }
    if (InBlock(k, 0, 0) || Contains(RED_EXTRA, k)) {
        return TileArea::Red;
    }
    // Corner blocks start at 0 or 9, since 9 + 6 reaches the board's edge at 15. Square 38 is row
    // 2, column 7, outside every block, and is green only through GREEN_EXTRA.
    if (InBlock(k, 0, 9) || Contains(GREEN_EXTRA, k)) {
        return TileArea::Green;
    }
    if (InBlock(k, 9, 0) || Contains(BLUE_EXTRA, k)) {
        return TileArea::Blue;
    }
    if (InBlock(k, 9, 9) || Contains(YELLOW_EXTRA, k)) {
        return TileArea::Yellow;
    }
    return TileArea::None;
}

// The index into the view is the token's position: red's position 8 is square 37. Keys must match
// exactly, and an unknown key gives an empty view, so check the size before indexing.
std::span<const int> ClassicBoard::PathFor(std::string_view colourKey) {
    if (colourKey == "RedPlayer") return listRedPathTileIndex;
    if (colourKey == "GreenPlayer") return listGreenPathTileIndex;
    if (colourKey == "BluePlayer") return listBluePathTileIndex;
    if (colourKey == "YellowPlayer") return listYellowPathTileIndex;
    return {};
}

std::span<const int> ClassicBoard::EmojiPathFor(std::string_view colourKey) {
    if (colourKey == "RedPlayer") return listRedEmojiPathIndex;
    if (colourKey == "GreenPlayer") return listGreenEmojiPathIndex;
    if (colourKey == "BluePlayer") return listBlueEmojiPathIndex;
    if (colourKey == "YellowPlayer") return listYellowEmojiPathIndex;
    return {};
}

}  // namespace classic
