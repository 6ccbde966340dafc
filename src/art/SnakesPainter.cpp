// The Snakes and Ladders pictures: the numbered 10 x 10 board "SL_Board", one transparent
// snakes-and-ladders artwork set per board type "SL_Set_<type>" (drawn from
// core/SnakeLadderTables.h) that the screen lays over the board, the two full-screen
// backgrounds and the two background icons.
#include <array>
#include <cmath>
#include <string>

#include "art/Draw.h"
#include "art/SnakesBoardGeometry.h"
#include "art/SpriteDef.h"

namespace art {

namespace {

using namespace draw;

// The board and the artwork sets share this size. The sets are laid over the board, so a different
// size for either would move snakes and ladders off their squares.
constexpr double kBoardUnits = 1080.0;

// Square colours in a playful pattern, picked by row and column.
constexpr std::array<uint32_t, 5> kSquareColors{0xFFE0B2, 0xC8E6C9, 0xBBDEFB, 0xF8BBD0, 0xFFF59D};

// Snake skins: body, band.
constexpr std::array<std::array<uint32_t, 2>, 5> kSnakeSkins{{
    {0x43A047, 0xC0CA33}, {0xE53935, 0xFFB300}, {0x8E24AA, 0xF06292},
    {0x1E88E5, 0x4DD0E1}, {0xF4511E, 0x6D4C41}}};

// Each layer covers the one before: base, coloured squares, gold finish square, grid lines,
// numbers.
void PaintNumberedBoard(cairo_t* cr, double size) {
    const double cell = size / core::SL_GRID_SIZE;
    RoundedRect(cr, 0, 0, size, size, 16);
    SetColor(cr, kBoard);
    cairo_fill(cr);
    cairo_save(cr);
    // cairo_fill has consumed the path, so it is built again for the clip. The clip trims the
    // corner squares to the rounded outline and lasts until the restore at the end.
    RoundedRect(cr, 0, 0, size, size, 16);
    cairo_clip(cr);
    for (int square = 1; square <= core::SL_SQUARE_COUNT; ++square) {
        const core::GridCell c = core::SnakesSquareCell(square);
        const double x = c.iColumn * cell, y = c.iRow * cell;
        // One row down moves 3 places through the five colours and one column right moves 1, so a
        // square never shares its base colour with a neighbour, diagonals included. Row 0 starts
        // at colour 0, row 1 at colour 3.
        const uint32_t rgb = kSquareColors[static_cast<size_t>((c.iRow * 3 + c.iColumn) % 5)];
        cairo_rectangle(cr, x, y, cell, cell);
        SetColor(cr, (c.iRow + c.iColumn) % 2 == 0 ? Hex(rgb) : Lighter(Hex(rgb), 0.55));
        cairo_fill(cr);
    }
    // The finish square shines in gold.
    const core::GridCell last = core::SnakesSquareCell(core::SL_SQUARE_COUNT);
    cairo_rectangle(cr, last.iColumn * cell, last.iRow * cell, cell, cell);
    FillVertical(cr, Hex(0xFFE082), Hex(0xFFB300), last.iRow * cell, (last.iRow + 1) * cell);
    StarPath(cr, (last.iColumn + 0.5) * cell, (last.iRow + 0.58) * cell, cell * 0.3, cell * 0.13, 5);
    SetColor(cr, Hex(0xFFFFFF, 0.55));
    cairo_fill(cr);

    SetColor(cr, Hex(0x000000, 0.12));
    cairo_set_line_width(cr, 2);
    // Inner lines only, gathered into a single stroke. Stroked one by one, the translucent lines
    // would be darker where they cross.
    for (int i = 1; i < core::SL_GRID_SIZE; ++i) {
        cairo_move_to(cr, i * cell, 0);
        cairo_line_to(cr, i * cell, size);
        cairo_move_to(cr, 0, i * cell);
        cairo_line_to(cr, size, i * cell);
    }
    cairo_stroke(cr);
    // A second loop, because numbers drawn with the squares would lie under the grid lines, and
    // the last one under the gold square.
    for (int square = 1; square <= core::SL_SQUARE_COUNT; ++square) {
        const core::GridCell c = core::SnakesSquareCell(square);
        const std::string label = std::to_string(square);
        Text(cr, label, c.iColumn * cell + cell * 0.27, c.iRow * cell + cell * 0.2, cell * 0.24,
             Weight::Bold, Hex(0x4A4F63, 0.85));
    }
    cairo_restore(cr);
}

void PaintLadder(cairo_t* cr, core::BoardLink ladder, double size) {
    const LadderRails rails = LadderGeometry(ladder, size);
    const double cell = size / core::SL_GRID_SIZE;
    const auto railsPath = [&](cairo_t* c) {
        cairo_move_to(c, rails.footLeft.x, rails.footLeft.y);
        cairo_line_to(c, rails.topLeft.x, rails.topLeft.y);
        cairo_move_to(c, rails.footRight.x, rails.footRight.y);
        cairo_line_to(c, rails.topRight.x, rails.topRight.y);
    };
    const double length = std::hypot(rails.topLeft.x - rails.footLeft.x, rails.topLeft.y - rails.footLeft.y);
    // The number of gaps between rungs. A ladder 540 long on 108-unit cells gives 540 / 45.36, cut
    // to 11, so 10 rungs are drawn. The minimum of 2 leaves even the shortest ladder one rung.
    const int rungs = std::max(2, static_cast<int>(length / (cell * 0.42)));
    const auto rungsPath = [&](cairo_t* c) {
        // Starting at 1 and stopping before `rungs` keeps the rail ends free. Both rails are
        // divided at the same fraction, so the rungs are parallel.
        for (int i = 1; i < rungs; ++i) {
            const double t = static_cast<double>(i) / rungs;
            cairo_move_to(c, rails.footLeft.x + (rails.topLeft.x - rails.footLeft.x) * t,
                          rails.footLeft.y + (rails.topLeft.y - rails.footLeft.y) * t);
            cairo_line_to(c, rails.footRight.x + (rails.topRight.x - rails.footRight.x) * t,
                          rails.footRight.y + (rails.topRight.y - rails.footRight.y) * t);
        }
    };
    // Set outside the save and restore pairs below, so round caps stay in force on the context
    // after the ladder is finished.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Shadow, outline, wood, then a light edge on each rail.
    cairo_save(cr);
    // Rails and rungs go into one stroke here, so the translucent shadow has an even tone where
    // they meet.
    cairo_translate(cr, 5, 8);
    railsPath(cr);
    rungsPath(cr);
    SetColor(cr, Hex(0x000000, 0.22));
    cairo_set_line_width(cr, cell * 0.15);
    cairo_stroke(cr);
    cairo_restore(cr);
    const double widths[] = {cell * 0.15, cell * 0.10};
    const Rgba colors[] = {Hex(0x5D3A1A), Hex(0xC68642)};
    // The wide dark pass is the outline and the narrower one the wood: at 108-unit cells 16.2 and
    // 10.8, which leaves a 2.7 rim on each side of a rail. In the second pass the light rungs run
    // over the rails' dark inner rim, so the wood joins up, and the rails then cover the rung
    // ends.
    for (int pass = 0; pass < 2; ++pass) {
        rungsPath(cr);
        SetColor(cr, colors[pass]);
        cairo_set_line_width(cr, widths[pass] * 0.8);
        cairo_stroke(cr);
        railsPath(cr);
        cairo_set_line_width(cr, widths[pass]);
        cairo_stroke(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, -cell * 0.02, -cell * 0.02);
    railsPath(cr);
    SetColor(cr, Hex(0xE8B77A));
    cairo_set_line_width(cr, cell * 0.03);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Body half-width along the spine: full behind the head, tapering to a point at the tail.
double SnakeHalfWidth(double t, double cell) { return cell * (0.17 - 0.13 * t * t); }

// The body outline: both flanks of the spine at the tapered half-width plus `extra`, as one
// polygon, so a whole snake fills in a few calls.
struct Flanks {
    // Both lists run in step with the spine: entry i on either side belongs to spine point i.
    // BandsPath depends on this.
    std::vector<Point> left, right;
};

// The direction at each point is taken from its two neighbours, or from one neighbour at the ends,
// which keeps the flanks smooth through the curves. The spine needs at least two points because
// `t` divides by n - 1. At 108-unit cells the half-width goes from 18.36 at the head to 4.32 at
// the tail.
Flanks BodyFlanks(const std::vector<Point>& spine, double cell, double extra) {
    Flanks f;
    const size_t n = spine.size();
    for (size_t i = 0; i < n; ++i) {
        const Point a = spine[i == 0 ? 0 : i - 1];
        const Point b = spine[i + 1 < n ? i + 1 : n - 1];
        const double dx = b.x - a.x, dy = b.y - a.y;
        // The lower limit prevents a division by zero when neighbouring points coincide.
        const double len = std::max(1e-6, std::hypot(dx, dy));
        const double t = static_cast<double>(i) / static_cast<double>(n - 1);
        const double w = SnakeHalfWidth(t, cell) + extra;
        f.left.push_back(Point{spine[i].x - dy / len * w, spine[i].y + dx / len * w});
        f.right.push_back(Point{spine[i].x + dy / len * w, spine[i].y - dx / len * w});
    }
    return f;
}

void BodyPath(cairo_t* cr, const std::vector<Point>& spine, double cell, double extra) {
    const Flanks f = BodyFlanks(spine, cell, extra);
    cairo_new_sub_path(cr);
    for (const Point& p : f.left) cairo_line_to(cr, p.x, p.y);
    // Goes back from tail to head so that the two flanks form one closed outline. The test comes
    // before the decrement takes effect, which lets an unsigned index reach 0 and stop.
    for (size_t i = f.right.size(); i-- > 0;) cairo_line_to(cr, f.right[i].x, f.right[i].y);
    cairo_close_path(cr);
    Circle(cr, spine.front().x, spine.front().y, SnakeHalfWidth(0, cell) + extra);
}

// Coloured bands across the body, every other group of four spine steps.
void BandsPath(cairo_t* cr, const std::vector<Point>& spine, double cell) {
    const Flanks f = BodyFlanks(spine, cell, 0);
    // Each step adds one four-sided piece between points i and i + 1, hence the bound. Pieces 4 to
    // 7 form the first band, 12 to 15 the next, and with 65 points the last band is 60 to 63.
    for (size_t i = 4; i + 1 < spine.size(); ++i) {
        if ((i / 4) % 2 == 0) continue;
        cairo_move_to(cr, f.left[i].x, f.left[i].y);
        cairo_line_to(cr, f.left[i + 1].x, f.left[i + 1].y);
        cairo_line_to(cr, f.right[i + 1].x, f.right[i + 1].y);
        cairo_line_to(cr, f.right[i].x, f.right[i].y);
        cairo_close_path(cr);
    }
}

void PaintSnakeHead(cairo_t* cr, const std::vector<Point>& spine, double cell, Rgba body) {
    const Point head = spine.front();
    // Looking three steps back gives the heading, so the spine must have at least four points.
    // After the rotation below, positive x points forward out of the snake's mouth.
    const Point next = spine[3];
    const double angle = std::atan2(head.y - next.y, head.x - next.x);
    cairo_save(cr);
    cairo_translate(cr, head.x, head.y);
    cairo_rotate(cr, angle);
    const double r = cell * 0.25;
    // Forked tongue, then the head, then eyes looking forward.
    cairo_move_to(cr, r * 0.9, 0);
    // The tongue starts at 0.9 r, while the stretched head reaches 1.2 r, so the head painted
    // afterwards hides its root.
    cairo_line_to(cr, r * 1.55, 0);
    cairo_line_to(cr, r * 1.8, -r * 0.22);
    cairo_move_to(cr, r * 1.55, 0);
    cairo_line_to(cr, r * 1.8, r * 0.22);
    SetColor(cr, Hex(0xD32F2F));
    cairo_set_line_width(cr, r * 0.12);
    cairo_stroke(cr);
    cairo_save(cr);
    // Stretches the head along its heading. The scale is undone before the eyes are drawn, which
    // would otherwise become ovals.
    cairo_scale(cr, 1.2, 1.0);
    Circle(cr, 0, 0, r + 3);
    SetColor(cr, Darker(body, 0.45));
    cairo_fill(cr);
    Circle(cr, 0, 0, r);
    FillRadial(cr, r * 0.2, -r * 0.3, r * 1.3, Lighter(body, 0.35), body);
    cairo_restore(cr);
    // The two passes mirror the eyes across the heading. The pupil sits further forward than the
    // white, and the glint is shifted the same way in both eyes.
    for (double side : {-1.0, 1.0}) {
        Circle(cr, r * 0.35, side * r * 0.45, r * 0.3);
        SetColor(cr, kWhite);
        cairo_fill(cr);
        Circle(cr, r * 0.45, side * r * 0.45, r * 0.16);
        SetColor(cr, kInk);
        cairo_fill(cr);
        Circle(cr, r * 0.5, side * r * 0.45 - r * 0.06, r * 0.06);
        SetColor(cr, kWhite);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void PaintSnake(cairo_t* cr, core::BoardLink snake, double size, int index) {
    const double cell = size / core::SL_GRID_SIZE;
    const std::vector<Point> spine = SnakeSpine(snake, size);
    // The skins repeat after five snakes, so index 5 wears skin 0 again.
    const auto& skin = kSnakeSkins[static_cast<size_t>(index) % kSnakeSkins.size()];
    const Rgba body = Hex(skin[0]), band = Hex(skin[1]);
    cairo_save(cr);
    cairo_translate(cr, 5, 8);
    BodyPath(cr, spine, cell, 0);
    SetColor(cr, Hex(0x000000, 0.2));
    cairo_fill(cr);
    cairo_restore(cr);
    // A body 3 units wider in a dark shade goes down first. The exact body painted over it leaves
    // a 3-unit outline.
    BodyPath(cr, spine, cell, 3);
    SetColor(cr, Darker(body, 0.45));
    cairo_fill(cr);
    BodyPath(cr, spine, cell, 0);
    SetColor(cr, body);
    cairo_fill(cr);
    BandsPath(cr, spine, cell);
    SetColor(cr, band);
    cairo_fill(cr);
    // A glossy stripe along the back.
    cairo_save(cr);
    cairo_translate(cr, -cell * 0.04, -cell * 0.05);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, spine[2].x, spine[2].y);
    // With 65 points the stripe stops at point 58, short of the thin end of the tail.
    for (size_t i = 3; i + 6 < spine.size(); ++i) cairo_line_to(cr, spine[i].x, spine[i].y);
    SetColor(cr, Hex(0xFFFFFF, 0.35));
    cairo_set_line_width(cr, cell * 0.05);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The head comes last to cover the front of the body and the start of the stripe.
    PaintSnakeHead(cr, spine, cell, body);
}

// Ladders go first, so a snake lies on top wherever the two cross. Nothing is painted behind them,
// which lets the board show through.
void PaintArtworkSet(cairo_t* cr, int iType, double size) {
    for (core::BoardLink ladder : core::LaddersOfBoard(iType)) PaintLadder(cr, ladder, size);
    int index = 0;
    for (core::BoardLink snake : core::SnakesOfBoard(iType)) PaintSnake(cr, snake, size, index++);
}

void PaintBoardOnly(cairo_t* cr, const SpriteDef& def) { PaintNumberedBoard(cr, def.fWidth); }

void PaintSetOnly(cairo_t* cr, const SpriteDef& def) { PaintArtworkSet(cr, def.iParam, def.fWidth); }

// Background 0: a sunny meadow; background 1: a twilight sky. Both keep the middle calm so the
// board reads well on top of them.
void PaintMeadow(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    FillVertical(cr, Hex(0x81D4FA), Hex(0xC5E1A5), 0, h);
    const std::array<std::array<double, 3>, 6> hills{{
        {w * 0.1, h * 1.05, w * 0.6}, {w * 0.8, h * 1.08, w * 0.7}, {w * 0.45, h * 1.15, w * 0.65},
        {w * 0.2, -h * 0.02, w * 0.18}, {w * 0.75, h * 0.05, w * 0.12}, {w * 0.5, h * 0.02, w * 0.08}}};
    // Each entry is centre x, centre y and radius. The first three are hills centred below the
    // bottom edge, the rest clouds at the top. At 1080 x 1920 only the gradient shows between
    // about y 232, where the sun ends, and y 1318, where the highest hill begins.
    for (size_t i = 0; i < hills.size(); ++i) {
        Circle(cr, hills[i][0], hills[i][1], hills[i][2]);
        SetColor(cr, i < 3 ? Hex(i % 2 ? 0x7CB342 : 0x9CCC65) : Hex(0xFFFFFF, 0.55));
        cairo_fill(cr);
    }
    Circle(cr, w * 0.86, h * 0.07, w * 0.09);
    FillRadial(cr, w * 0.86, h * 0.07, w * 0.09, Hex(0xFFF59D), Hex(0xFFCA28));
}

void PaintTwilight(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    FillVertical(cr, Hex(0x283593), Hex(0x8E24AA), 0, h);
    // A fixed seed gives the same stars on each paint, so the icon shows the same sky as the full
    // background. The arithmetic wraps at 32 bits by design of the type.
    uint32_t seed = 12345;
    for (int i = 0; i < 90; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double x = (seed >> 8) % 1000 / 1000.0 * w;
        seed = seed * 1664525u + 1013904223u;
        const double y = (seed >> 8) % 1000 / 1000.0 * h;
        // Size and opacity reuse the bits of the step that gave y: the radius is 2 to 6 and the
        // opacity 0.35 to 0.84.
        const double r = 2 + (seed >> 4) % 5;
        StarPath(cr, x, y, r * 1.6, r * 0.6, 4);
        SetColor(cr, Hex(0xFFFFFF, 0.35 + ((seed >> 12) % 50) / 100.0));
        cairo_fill(cr);
    }
    Circle(cr, w * 0.18, h * 0.08, w * 0.08);
    SetColor(cr, Hex(0xFFF8E1));
    cairo_fill(cr);
    // A disc in a sky-like colour covers part of the moon and leaves a crescent. Its colour is
    // fixed, so it has to be adjusted along with the gradient.
    Circle(cr, w * 0.21, h * 0.07, w * 0.07);
    SetColor(cr, Hex(0x2E3192));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        Circle(cr, w * (0.15 + 0.35 * i), h * 1.02, w * 0.45);
        SetColor(cr, Hex(0x4A148C, 0.35 + 0.15 * i));
        cairo_fill(cr);
    }
}

void PaintBackground(cairo_t* cr, const SpriteDef& def) {
    if (def.iParam == 0) {
        PaintMeadow(cr, def.fWidth, def.fHeight);
    } else {
        PaintTwilight(cr, def.fWidth, def.fHeight);
    }
}

// The change-background button's icon: a round thumbnail of the background it switches to.
void PaintBackgroundIcon(cairo_t* cr, const SpriteDef& def) {
    const double s = def.fWidth, c = s / 2, r = s * 0.42;
    SoftShadow(cr, [&](cairo_t* x) { Circle(x, c, c, r); }, 0, s * 0.04, s * 0.05, Hex(0x000000, 0.35));
    cairo_save(cr);
    Circle(cr, c, c, r);
    cairo_clip(cr);
    // Transforms apply to the drawing in reverse order: up by 420, scaled down, then moved to the
    // circle's corner. This shows the middle 1080 x 1080 of the 1920-high picture, since (1920 -
    // 1080) / 2 = 420. In a 120-unit icon, y 420 lands at 9.6 and y 1500 at 110.4.
    cairo_translate(cr, c - r, c - r);
    cairo_scale(cr, 2 * r / 1080.0, 2 * r / 1080.0);
    cairo_translate(cr, 0, -420);
    if (def.iParam == 0) {
        PaintMeadow(cr, 1080, 1920);
    } else {
        PaintTwilight(cr, 1080, 1920);
    }
    cairo_restore(cr);
    // Drawn after the restore, because the clip would cut off the outer half of the ring.
    Circle(cr, c, c, r);
    SetColor(cr, kWhite);
    cairo_set_line_width(cr, s * 0.06);
    cairo_stroke(cr);
    const std::string digit = std::to_string(def.iParam + 1);
    TextOutlined(cr, digit, c, c, s * 0.36, Weight::Bold, kWhite, Hex(0x000000, 0.45), s * 0.03);
}

}  // namespace

void AddSnakesSprites(SpriteList& list) {
    list.push_back({"SL_Board", kBoardUnits, kBoardUnits, PaintBoardOnly});
    for (int t = 0; t < core::MAX_TYPE_OF_SL; ++t) {
        // The number in the name is also the parameter PaintSetOnly uses to look up the ladders
        // and snakes, so the two must stay equal.
        list.push_back({"SL_Set_" + std::to_string(t), kBoardUnits, kBoardUnits, PaintSetOnly, t});
    }
    list.push_back({"SL_Bg_0", 1080, 1920, PaintBackground, 0});
    list.push_back({"SL_Bg_1", 1080, 1920, PaintBackground, 1});
    // Icon names count from 1 and parameters from 0. The painter adds 1 for the digit, so
    // "level-1-icon" shows a 1 over background 0.
    list.push_back({"level-1-icon", 120, 120, PaintBackgroundIcon, 0});
    list.push_back({"level-2-icon", 120, 120, PaintBackgroundIcon, 1});
}

}  // namespace art
