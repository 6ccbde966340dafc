// The classic 15 x 15 board picture and the classic square decorations (square background,
// star and turn-in arrow markers, the four square glows).
#include <array>
#include <cmath>

#include "art/Draw.h"
#include "art/SpriteDef.h"

namespace art {

namespace {

using namespace draw;

constexpr double kCell = 72.0;   // UI units per square on the 1080-unit board
constexpr int kSquaresPerSide = 15;

// Zero-based position, counted from the top left corner.
struct Cell {
    int iRow;
    int iColumn;
};

// Squares are numbered from 1, row by row from the top left. Square 92 gives 91 / 15 = row 6 and
// 91 % 15 = column 1.
constexpr Cell CellOf(int k) { return Cell{(k - 1) / kSquaresPerSide, (k - 1) % kSquaresPerSide}; }

// Start square, home column (from the track inwards) and turn-in square of each colour, in the
// order red, green, yellow, blue.
constexpr std::array<int, 4> kStartSquare{92, 24, 134, 202};
// The sixth square of each list lies in the 3 x 3 centre, not on the track: 112 is row 7, column
// 6.
constexpr std::array<std::array<int, 6>, 4> kHomeColumn{{
    {107, 108, 109, 110, 111, 112},
    {23, 38, 53, 68, 83, 98},
    {119, 118, 117, 116, 115, 114},
    {203, 188, 173, 158, 143, 128}}};
// The middle square of each outer edge, in the same colour order; the angles below turn each arrow
// towards the centre.
constexpr std::array<int, 4> kArrowSquare{106, 8, 120, 218};
constexpr std::array<double, 4> kArrowAngleDeg{0, 90, 180, -90};  // screen angles (y down)
constexpr std::array<int, 4> kStarSquare{37, 103, 189, 123};
// Top left corner of each 6 x 6 yard: red top left, green top right, yellow bottom right, blue
// bottom left.
constexpr std::array<Cell, 4> kYardOrigin{{{0, 0}, {0, 9}, {9, 9}, {9, 0}}};

// Colour of the home area a square belongs to, or -1 for a plain track square.
int HomeAreaColor(int k) {
    // Start squares count as part of the home area, so 92 gives 0 (red) just as 107 does, while
    // the arrow square 106 gives -1 and stays plain.
    for (int c = 0; c < 4; ++c) {
        if (kStartSquare[static_cast<size_t>(c)] == k) return c;
        for (int h : kHomeColumn[static_cast<size_t>(c)]) {
            if (h == k) return c;
        }
    }
    return -1;
}

// True on the four arms of the cross, 72 squares in all. The 3 x 3 centre is left out because
// PaintCentre fills it, and the yards fail both tests.
bool IsTrackSquare(Cell cell) {
    const bool inMiddleRows = cell.iRow >= 6 && cell.iRow <= 8;
    const bool inMiddleColumns = cell.iColumn >= 6 && cell.iColumn <= 8;
    return (inMiddleRows || inMiddleColumns) && !(inMiddleRows && inMiddleColumns);
}

// Only builds the path; the caller sets the colour and fills. The transform is restored before
// returning while the path stays as placed. At angle 0 the arrow points right, and positive angles
// turn it clockwise as y points down.
void PaintArrowShape(cairo_t* cr, double cx, double cy, double size, double angleDeg) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angleDeg * M_PI / 180.0);
    const double s = size / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, -s * 0.8, -s * 0.28);
    cairo_line_to(cr, s * 0.05, -s * 0.28);
    cairo_line_to(cr, s * 0.05, -s * 0.62);
    cairo_line_to(cr, s * 0.85, 0);
    cairo_line_to(cr, s * 0.05, s * 0.62);
    cairo_line_to(cr, s * 0.05, s * 0.28);
    cairo_line_to(cr, -s * 0.8, s * 0.28);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void PaintYard(cairo_t* cr, int iColor) {
    const Rgba color = PlayerColor(iColor);
    const Cell origin = kYardOrigin[static_cast<size_t>(iColor)];
    const double x = origin.iColumn * kCell;
    const double y = origin.iRow * kCell;
    const double size = 6 * kCell;
    cairo_rectangle(cr, x, y, size, size);
    FillVertical(cr, Lighter(color, 0.08), Darker(color, 0.08), y, y + size);

    // With a 432-unit yard this leaves a panel of 432 - 2 * 64.8 = 302.4 units.
    const double inset = kCell * 0.9;
    const double inner = size - 2 * inset;
    SoftShadow(cr, [&](cairo_t* c) { RoundedRect(c, x + inset, y + inset, inner, inner, 40); }, 0, 6, 10,
               Hex(0x000000, 0.28));
    RoundedRect(cr, x + inset, y + inset, inner, inner, 40);
    SetColor(cr, kBoard);
    cairo_fill(cr);

    // Four token slots; their centres are 2 and 4 squares in from the yard's corner.
    for (int i = 0; i < 4; ++i) {
        // Slots run left to right, then down. Green's slot 1 is at x = 648 + 4 * 72 = 936, y = 2 *
        // 72 = 144.
        const double sx = x + (i % 2 == 0 ? 2 : 4) * kCell;
        const double sy = y + (i < 2 ? 2 : 4) * kCell;
        Circle(cr, sx, sy + 3, 47);
        SetColor(cr, Hex(0x000000, 0.10));
        cairo_fill(cr);
        Circle(cr, sx, sy, 47);
        FillVertical(cr, Lighter(color, 0.15), Darker(color, 0.1), sy - 47, sy + 47);
        Circle(cr, sx, sy, 36);
        SetColor(cr, Darker(color, 0.18));
        cairo_fill(cr);
        // Two units lower and three smaller than the dark disc, so the dark rim is 5 units thick
        // at the top and 1 at the bottom, and the slot looks hollow.
        Circle(cr, sx, sy + 2, 33);
        SetColor(cr, Lighter(color, 0.25));
        cairo_fill(cr);
    }
}

// Squares without a home colour are not filled; they show the board colour that PaintLudoBoard
// laid down first.
void PaintTrack(cairo_t* cr) {
    for (int k = 1; k <= kSquaresPerSide * kSquaresPerSide; ++k) {
        const Cell cell = CellOf(k);
        if (!IsTrackSquare(cell)) continue;
        const double x = cell.iColumn * kCell;
        const double y = cell.iRow * kCell;
        const int area = HomeAreaColor(k);
        if (area >= 0) {
            cairo_rectangle(cr, x, y, kCell, kCell);
            const Rgba c = PlayerColor(area);
            FillVertical(cr, Lighter(c, 0.1), Darker(c, 0.05), y, y + kCell);
        }
    }
    // Thin grid lines over the track only.
    SetColor(cr, draw::kGrid);
    cairo_set_line_width(cr, 2.0);
    // A second pass, so that no colour fill can cover a neighbour's line.
    for (int k = 1; k <= kSquaresPerSide * kSquaresPerSide; ++k) {
        const Cell cell = CellOf(k);
        if (!IsTrackSquare(cell)) continue;
        // Inset by half the line width, so the stroke stays inside its own square. Two neighbours'
        // lines lie side by side and read as one 4-unit line.
        cairo_rectangle(cr, cell.iColumn * kCell + 1, cell.iRow * kCell + 1, kCell - 2, kCell - 2);
    }
    cairo_stroke(cr);
}

// Must follow PaintTrack, whose colour fills would hide the stars on the start squares.
void PaintStarSquares(cairo_t* cr) {
    for (int k : kStarSquare) {
        const Cell cell = CellOf(k);
        const double cx = (cell.iColumn + 0.5) * kCell;
        const double cy = (cell.iRow + 0.5) * kCell;
        StarPath(cr, cx, cy + 2, 27, 12, 5);
        SetColor(cr, Hex(0x000000, 0.12));
        cairo_fill(cr);
        StarPath(cr, cx, cy, 27, 12, 5);
        SetColor(cr, Hex(0x8D8A84));
        cairo_set_line_width(cr, 3);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Keeps the path for the fill below, which then covers the inner half of the outline and
        // leaves 1.5 units showing.
        cairo_stroke_preserve(cr);
        SetColor(cr, Hex(0xE9E4D8));
        cairo_fill(cr);
    }
    // The start squares are safe too: a white star on the colour.
    for (int k : kStartSquare) {
        const Cell cell = CellOf(k);
        StarPath(cr, (cell.iColumn + 0.5) * kCell, (cell.iRow + 0.5) * kCell, 25, 11, 5);
        SetColor(cr, Hex(0xFFFFFF, 0.9));
        cairo_fill(cr);
    }
}

void PaintTurnInArrows(cairo_t* cr) {
    // One index picks the square, the angle and the player colour, so the three must keep the same
    // colour order.
    for (size_t c = 0; c < 4; ++c) {
        const Cell cell = CellOf(kArrowSquare[c]);
        const double cx = (cell.iColumn + 0.5) * kCell;
        const double cy = (cell.iRow + 0.5) * kCell;
        PaintArrowShape(cr, cx, cy + 2, 56, kArrowAngleDeg[c]);
        SetColor(cr, Hex(0x000000, 0.15));
        cairo_fill(cr);
        PaintArrowShape(cr, cx, cy, 56, kArrowAngleDeg[c]);
        SetColor(cr, PlayerColor(static_cast<int>(c)));
        cairo_fill(cr);
    }
}

void PaintCentre(cairo_t* cr) {
    // The centre spans squares 6 to 8 on both axes, 432 to 648 units, with its middle at 540.
    const double x0 = 6 * kCell, y0 = 6 * kCell, x1 = 9 * kCell, y1 = 9 * kCell;
    const double cx = 7.5 * kCell, cy = 7.5 * kCell;
    // Each colour's triangle faces its home column: red left, green top, yellow right, blue bottom.
    const std::array<std::array<double, 4>, 4> edges{{
        {x0, y0, x0, y1}, {x0, y0, x1, y0}, {x1, y0, x1, y1}, {x0, y1, x1, y1}}};
    for (size_t c = 0; c < 4; ++c) {
        const auto& e = edges[c];
        cairo_new_path(cr);
        cairo_move_to(cr, e[0], e[1]);
        cairo_line_to(cr, e[2], e[3]);
        cairo_line_to(cr, cx, cy);
        cairo_close_path(cr);
        const Rgba col = PlayerColor(static_cast<int>(c));
        // The radius, 115.2 units, reaches just past the middle of each outer edge, 108 units
        // away.
        FillRadial(cr, cx, cy, 1.6 * kCell, Darker(col, 0.12), Lighter(col, 0.1));
    }
    SetColor(cr, Hex(0xFFFFFF, 0.85));
    cairo_set_line_width(cr, 3);
    // The diagonals run along the seams between the triangles, so they are drawn after them; the
    // disc that follows hides the point where they cross.
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_move_to(cr, x1, y0);
    cairo_line_to(cr, x0, y1);
    cairo_stroke(cr);
    SoftShadow(cr, [&](cairo_t* c) { Circle(c, cx, cy, 30); }, 0, 4, 6, Hex(0x000000, 0.3));
    Circle(cr, cx, cy, 30);
    FillVertical(cr, Hex(0xFFFFFF), Hex(0xECE6D8), cy - 30, cy + 30);
    StarPath(cr, cx, cy, 19, 8, 5);
    SetColor(cr, kGold);
    cairo_fill(cr);
}

// The Patterns look: each colour's shape mark on the five squares of its home column.
void PaintHomeColumnMarks(cairo_t* cr) {
    for (int c = 0; c < 4; ++c) {
        for (int k : kHomeColumn[static_cast<size_t>(c)]) {
            const Cell cell = CellOf(k);
            // Drops the sixth entry, which lies under the centre triangles, and leaves five marks
            // per colour.
            if (!IsTrackSquare(cell)) continue;
            PatternMark(cr, c, (cell.iColumn + 0.5) * kCell, (cell.iRow + 0.5) * kCell, kCell * 0.24, Hex(0x262B3A, 0.8),
                        Hex(0xFFFFFF, 0.9), 2.0);
        }
    }
}

// Fills the rounded base, then paints the parts in board units. The order matters: stars and
// arrows lie on the track, and the optional marks lie on the coloured home columns.
void PaintLudoBoard(cairo_t* cr, const SpriteDef& def) {
    RoundedRect(cr, 0, 0, def.fWidth, def.fHeight, 14);
    SetColor(cr, kBoard);
    cairo_fill(cr);
    cairo_save(cr);
    // Maps the 1080-unit layout to the sprite's size. It is 1 for the sizes registered below, and
    // the helpers can use kCell whatever the size.
    cairo_scale(cr, def.fWidth / (kSquaresPerSide * kCell), def.fHeight / (kSquaresPerSide * kCell));
    RoundedRect(cr, 0, 0, kSquaresPerSide * kCell, kSquaresPerSide * kCell, 14);
    // Without the clip the square corners of the yards would stick out of the rounded board.
    cairo_clip(cr);
    for (int c = 0; c < 4; ++c) PaintYard(cr, c);
    PaintTrack(cr);
    PaintStarSquares(cr);
    PaintTurnInArrows(cr);
    PaintCentre(cr);
    if (def.iParam2 != 0) PaintHomeColumnMarks(cr);
    cairo_restore(cr);
}

// A plain square background, white so the screen can tint it by colour area.
void PaintTile(cairo_t* cr, const SpriteDef& def) {
    RoundedRect(cr, 1, 1, def.fWidth - 2, def.fHeight - 2, def.fWidth * 0.12);
    SetColor(cr, kWhite);
    cairo_fill(cr);
}

void PaintStarMarker(cairo_t* cr, const SpriteDef& def) {
    // On the 72-unit sprite r is 28.8, which leaves room for the shadow and the outline.
    const double cx = def.fWidth / 2, cy = def.fHeight / 2, r = def.fWidth * 0.4;
    StarPath(cr, cx, cy + r * 0.08, r, r * 0.45, 5);
    SetColor(cr, Hex(0x000000, 0.18));
    cairo_fill(cr);
    StarPath(cr, cx, cy, r, r * 0.45, 5);
    FillVertical(cr, Hex(0xFFE082), Hex(0xFFA000), cy - r, cy + r);
    StarPath(cr, cx, cy, r, r * 0.45, 5);
    SetColor(cr, Hex(0xFFFFFF, 0.8));
    cairo_set_line_width(cr, r * 0.08);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// White so that the screen tints it with the colour of the path that turns in here.
void PaintArrowMarker(cairo_t* cr, const SpriteDef& def) {
    const double cx = def.fWidth / 2, cy = def.fHeight / 2;
    // Drawn at angle 0, pointing right, so another direction has to come from turning the sprite.
    PaintArrowShape(cr, cx, cy + def.fWidth * 0.04, def.fWidth * 0.8, 0);
    SetColor(cr, Hex(0x000000, 0.2));
    cairo_fill(cr);
    PaintArrowShape(cr, cx, cy, def.fWidth * 0.8, 0);
    SetColor(cr, kWhite);
    cairo_fill(cr);
}

// iParam is the player colour. The middle is a much lighter tint and the colour grows stronger
// towards the edge.
void PaintGlow(cairo_t* cr, const SpriteDef& def) {
    const Rgba color = PlayerColor(def.iParam);
    const double w = def.fWidth, h = def.fHeight;
    RoundedRect(cr, 0, 0, w, h, w * 0.16);
    // The radius, 51.84 units on a 72-unit square, just covers the corner distance of 50.9.
    FillRadial(cr, w / 2, h / 2, w * 0.72, Lighter(color, 0.75), WithAlpha(color, 0.85));
    // A 4-unit line on a path 3 units in covers 1 to 5 units from the edge, so the sprite's border
    // does not cut it.
    RoundedRect(cr, 3, 3, w - 6, h - 6, w * 0.14);
    SetColor(cr, WithAlpha(kWhite, 0.9));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

}  // namespace

void AddBoardSprites(SpriteList& list) {
    list.push_back({"LudoBoard", 1080, 1080, PaintLudoBoard});
    // The last value is iParam2; being non-zero, it turns on the home column marks.
    list.push_back({"LudoBoard_Pattern", 1080, 1080, PaintLudoBoard, 0, 1});
    list.push_back({"Tile", 72, 72, PaintTile});
    list.push_back({"Star", 72, 72, PaintStarMarker});
    list.push_back({"Arrow", 72, 72, PaintArrowMarker});
    // The order must match the player colours, since the index is also passed as iParam: 2 gives
    // yellowGlow and paints yellow.
    const char* glowNames[] = {"redGlow", "greenGlow", "yellowGlow", "blueGlow"};
    for (int c = 0; c < 4; ++c) list.push_back({glowNames[c], 72, 72, PaintGlow, c});
}

}  // namespace art
