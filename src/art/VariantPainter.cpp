// The 5 x 5 variant's pictures: board frame, square, the four-colour centre "RGBY_Bg", star,
// arrow and its background, and the active-seat highlight.
#include <array>
#include <string>

#include "art/Draw.h"
#include "art/SpriteDef.h"

namespace art {

namespace {

using namespace draw;

// The variant's own colour values.
constexpr Rgba kOrvinRed = Hex(0xEF2C2C);
constexpr Rgba kOrvinGreen = Hex(0x60CC08);
constexpr Rgba kOrvinBlue = Hex(0x22D6CF);
constexpr Rgba kOrvinYellow = Hex(0xFFE30C);

void PaintOrvinBoard(cairo_t* cr, const SpriteDef& def) {
    const double s = def.fWidth;
    SoftShadow(cr, [&](cairo_t* c) { RoundedRect(c, 8, 8, s - 16, s - 16, 40); }, 0, 10, 14, Hex(0x000000, 0.35));
    RoundedRect(cr, 8, 8, s - 16, s - 16, 40);
    FillVertical(cr, Hex(0x3949AB), Hex(0x283593), 0, s);
    RoundedRect(cr, 22, 22, s - 44, s - 44, 30);
    SetColor(cr, Hex(0x1A237E));
    cairo_fill(cr);
    // Faint diagonals through the centre hint at the inner ring's turn.
    SetColor(cr, Hex(0xFFFFFF, 0.06));
    cairo_set_line_width(cr, 6);
    cairo_move_to(cr, 40, 40);
    cairo_line_to(cr, s - 40, s - 40);
    cairo_move_to(cr, s - 40, 40);
    cairo_line_to(cr, 40, s - 40);
    cairo_stroke(cr);
}

// White so that home squares can be tinted; a soft bevel keeps it from looking flat.
void PaintOrvinTile(cairo_t* cr, const SpriteDef& def) {
    const double s = def.fWidth, r = s * 0.14;
    RoundedRect(cr, 2, 6, s - 4, s - 8, r);
    SetColor(cr, Hex(0xBDBDBD));
    cairo_fill(cr);
    RoundedRect(cr, 2, 2, s - 4, s - 8, r);
    FillVertical(cr, kWhite, Hex(0xF1F1F1), 0, s);
}

// A home square of one colour, white for tinting like "Orvin_Tile"; the Patterns look adds the
// colour's shape mark, dark so that the tint leaves it dark.
void PaintOrvinHomeTile(cairo_t* cr, const SpriteDef& def) {
    PaintOrvinTile(cr, def);
    if (def.iParam2 == 0) return;
    const double c = def.fWidth / 2;
    PatternMark(cr, def.iParam, c, c - 2, def.fWidth * 0.2, Hex(0x3A3A3A, 0.85), kWhite, def.fWidth * 0.02);
}

void PaintRgbyCentre(cairo_t* cr, const SpriteDef& def) {
    const double s = def.fWidth, c = s / 2, r = s * 0.14;
    cairo_save(cr);
    RoundedRect(cr, 2, 2, s - 4, s - 4, r);
    cairo_clip(cr);
    // Each colour faces its home square: red top, green right, yellow bottom, blue left.
    const std::array<Rgba, 4> colors{kOrvinRed, kOrvinGreen, kOrvinYellow, kOrvinBlue};
    const std::array<std::array<double, 4>, 4> edges{{{0, 0, s, 0}, {s, 0, s, s}, {s, s, 0, s}, {0, s, 0, 0}}};
    for (size_t i = 0; i < 4; ++i) {
        cairo_move_to(cr, edges[i][0], edges[i][1]);
        cairo_line_to(cr, edges[i][2], edges[i][3]);
        cairo_line_to(cr, c, c);
        cairo_close_path(cr);
        FillRadial(cr, c, c, s * 0.7, Darker(colors[i], 0.15), Lighter(colors[i], 0.15));
    }
    cairo_restore(cr);
    SetColor(cr, Hex(0xFFFFFF, 0.9));
    cairo_set_line_width(cr, s * 0.02);
    cairo_move_to(cr, 2, 2);
    cairo_line_to(cr, s - 2, s - 2);
    cairo_move_to(cr, s - 2, 2);
    cairo_line_to(cr, 2, s - 2);
    cairo_stroke(cr);
    Circle(cr, c, c, s * 0.16);
    SetColor(cr, kWhite);
    cairo_fill(cr);
    StarPath(cr, c, c, s * 0.11, s * 0.05, 5);
    SetColor(cr, kGold);
    cairo_fill(cr);
}

void PaintOrvinStar(cairo_t* cr, const SpriteDef& def) {
    const double s = def.fWidth, c = s / 2;
    StarPath(cr, c, c + s * 0.03, s * 0.42, s * 0.19, 5);
    SetColor(cr, Hex(0x000000, 0.18));
    cairo_fill(cr);
    StarPath(cr, c, c, s * 0.42, s * 0.19, 5);
    SetColor(cr, Hex(0xBDBDBD));
    cairo_set_line_width(cr, s * 0.04);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    FillVertical(cr, Hex(0xF5F5F5), Hex(0xD6D6D6), c - s * 0.4, c + s * 0.4);
}

void PaintOrvinArrow(cairo_t* cr, const SpriteDef& def) {
    const double s = def.fWidth, c = s / 2;
    const auto arrow = [&](cairo_t* x, double dy) {
        cairo_move_to(x, s * 0.16, c - s * 0.1 + dy);
        cairo_line_to(x, s * 0.52, c - s * 0.1 + dy);
        cairo_line_to(x, s * 0.52, c - s * 0.26 + dy);
        cairo_line_to(x, s * 0.86, c + dy);
        cairo_line_to(x, s * 0.52, c + s * 0.26 + dy);
        cairo_line_to(x, s * 0.52, c + s * 0.1 + dy);
        cairo_line_to(x, s * 0.16, c + s * 0.1 + dy);
        cairo_close_path(x);
    };
    arrow(cr, s * 0.03);
    SetColor(cr, Hex(0x000000, 0.2));
    cairo_fill(cr);
    arrow(cr, 0);
    SetColor(cr, kWhite);
    cairo_fill(cr);
}

void PaintOrvinArrowBg(cairo_t* cr, const SpriteDef& def) {
    const double s = def.fWidth, c = s / 2;
    Circle(cr, c, c, s * 0.44);
    SetColor(cr, Hex(0x000000, 0.12));
    cairo_fill(cr);
    Circle(cr, c, c, s * 0.44);
    SetColor(cr, Hex(0xFFFFFF, 0.5));
    cairo_set_line_width(cr, s * 0.03);
    cairo_stroke(cr);
}

// White glow ring; the seat tints it with its highlight colour and pulses it.
void PaintHighlight(cairo_t* cr, const SpriteDef& def) {
    const double w = def.fWidth, h = def.fHeight;
    for (int i = 0; i < 6; ++i) {
        RoundedRect(cr, 4 + i * 3, 4 + i * 3, w - 8 - i * 6, h - 8 - i * 6, 36 - i * 2);
        SetColor(cr, Hex(0xFFFFFF, 0.12 + i * 0.05));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
}

}  // namespace

void AddVariantSprites(SpriteList& list) {
    list.push_back({"Orvin_Board", 1080, 1080, PaintOrvinBoard});
    list.push_back({"Orvin_Tile", 216, 216, PaintOrvinTile});
    const std::array<const char*, 4> colorNames{"Red", "Green", "Yellow", "Blue"};
    for (int c = 0; c < 4; ++c) {
        const std::string home = std::string("Orvin_HomeTile-") + colorNames[static_cast<size_t>(c)];
        list.push_back({home, 216, 216, PaintOrvinHomeTile, c, 0});
        list.push_back({home + "_Pattern", 216, 216, PaintOrvinHomeTile, c, 1});
    }
    list.push_back({"RGBY_Bg", 216, 216, PaintRgbyCentre});
    list.push_back({"Orvin_Star", 120, 120, PaintOrvinStar});
    list.push_back({"Orvin_Arrow", 120, 120, PaintOrvinArrow});
    list.push_back({"Orvin_ArrowBg", 120, 120, PaintOrvinArrowBg});
    list.push_back({"Orvin_Highlight", 480, 220, PaintHighlight});
}

}  // namespace art
