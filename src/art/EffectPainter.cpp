// Effects and match markers: the star-burst and its particle, the finishing badges
// "WinnerText_1" ... "WinnerText_3", coins and the crown, the timer ring, the life heart, the
// turn arrow, the highlighter ring and the loading spinner.
#include <array>
#include <cmath>
#include <string>

#include "art/Draw.h"
#include "art/SpriteDef.h"

namespace art {

namespace {

using namespace draw;

void PaintStarParticle(cairo_t* cr, const SpriteDef& def) {
    const double s = def.fWidth, c = s / 2;
    Circle(cr, c, c, s * 0.5);
    FillRadial(cr, c, c, s * 0.5, Hex(0xFFF59D, 0.6), Hex(0xFFC107, 0));
    StarPath(cr, c, c, s * 0.42, s * 0.18, 5);
    // The gradient's centre sits above the star's own, so the upper part looks lit.
    FillRadial(cr, c, c - s * 0.1, s * 0.45, Hex(0xFFFDE7), kGold);
}

// Paints back to front: halo, rays, small stars, then the white star in the middle.
void PaintStarBurst(cairo_t* cr, const SpriteDef& def) {
    const double s = def.fWidth, c = s / 2;
    Circle(cr, c, c, s * 0.5);
    FillRadial(cr, c, c, s * 0.5, Hex(0xFFF8E1, 0.85), Hex(0xFFC107, 0));
    for (int i = 0; i < 12; ++i) {
        // Twelve wedges, 30 degrees apart and 0.16 radians wide, gather in one path, so the fill
        // after the loop paints them together with one gradient.
        const double a = i * M_PI / 6;
        cairo_move_to(cr, c, c);
        cairo_line_to(cr, c + std::cos(a - 0.08) * s * 0.5, c + std::sin(a - 0.08) * s * 0.5);
        cairo_line_to(cr, c + std::cos(a + 0.08) * s * 0.5, c + std::sin(a + 0.08) * s * 0.5);
        cairo_close_path(cr);
    }
    FillRadial(cr, c, c, s * 0.5, Hex(0xFFFFFF, 0.8), Hex(0xFFE082, 0));
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4 + 0.3;
        // Odd stars are smaller and nearer the centre: about 77 units out on the 256 sprite,
        // against 97 for the even ones. The outermost reach is 0.38 + 0.075 = 0.455 of the width,
        // inside the edge.
        const double r = s * (i % 2 ? 0.3 : 0.38);
        StarPath(cr, c + std::cos(a) * r, c + std::sin(a) * r, s * (i % 2 ? 0.05 : 0.075), s * 0.03, 5);
        SetColor(cr, i % 3 == 0 ? Hex(0xFFFFFF) : kGold);
        cairo_fill(cr);
    }
    StarPath(cr, c, c, s * 0.16, s * 0.07, 5);
    SetColor(cr, kWhite);
    cairo_fill(cr);
}

// Adds a closed outline without painting it. The middle point touches y, the outer points sit at
// 30% of h, and the foot narrows to between 12% and 88% of w.
void CrownPath(cairo_t* cr, double x, double y, double w, double h) {
    cairo_move_to(cr, x, y + h * 0.3);
    cairo_line_to(cr, x + w * 0.25, y + h * 0.6);
    cairo_line_to(cr, x + w * 0.5, y);
    cairo_line_to(cr, x + w * 0.75, y + h * 0.6);
    cairo_line_to(cr, x + w, y + h * 0.3);
    cairo_line_to(cr, x + w * 0.88, y + h);
    cairo_line_to(cr, x + w * 0.12, y + h);
    cairo_close_path(cr);
}

// Stacks a darker copy 5% lower as an edge, the body, balls on the three points, a band and a
// jewel. The balls are centred on the points with radius 0.07 w, so they and the lower copy reach
// past the given box.
void PaintCrownShape(cairo_t* cr, double x, double y, double w, double h, Rgba light, Rgba dark) {
    CrownPath(cr, x, y + h * 0.05, w, h);
    SetColor(cr, Darker(dark, 0.35));
    cairo_fill(cr);
    CrownPath(cr, x, y, w, h);
    FillVertical(cr, light, dark, y, y + h);
    for (double px : {0.0, 0.5, 1.0}) {
        Circle(cr, x + w * px, y + (px == 0.5 ? 0.0 : h * 0.3), w * 0.07);
        SetColor(cr, light);
        cairo_fill(cr);
    }
    RoundedRect(cr, x + w * 0.12, y + h * 0.78, w * 0.76, h * 0.22, h * 0.05);
    SetColor(cr, Darker(dark, 0.15));
    cairo_fill(cr);
    Circle(cr, x + w * 0.5, y + h * 0.62, w * 0.07);
    SetColor(cr, Hex(0xE53935));
    cairo_fill(cr);
}

// A medal with a crown for places 1 to 3: gold, silver and bronze, with "1st", "2nd", "3rd".
void PaintWinnerBadge(cairo_t* cr, const SpriteDef& def) {
    const double s = def.fWidth, c = s / 2;
    const std::array<std::array<uint32_t, 2>, 3> metals{{{0xFFE57F, 0xFFA000}, {0xF5F5F5, 0x9E9E9E}, {0xFFCC80, 0xA1572B}}};
    const std::array<const char*, 3> labels{"1st", "2nd", "3rd"};
    // Zero-based and unchecked: 0 to 2 pick metal and label together, so both tables must keep the
    // same order.
    const size_t place = static_cast<size_t>(def.iParam);
    const Rgba light = Hex(metals[place][0]), dark = Hex(metals[place][1]);
    // Ribbon tails.
    for (double side : {-1.0, 1.0}) {
        // The sign of side mirrors the tail about the middle. The medal is painted later and hides
        // the upper ends.
        cairo_move_to(cr, c + side * s * 0.08, c + s * 0.1);
        cairo_line_to(cr, c + side * s * 0.3, c + s * 0.46);
        cairo_line_to(cr, c + side * s * 0.2, c + s * 0.44);
        cairo_line_to(cr, c + side * s * 0.16, c + s * 0.5);
        cairo_line_to(cr, c - side * s * 0.02, c + s * 0.14);
        cairo_close_path(cr);
        SetColor(cr, side < 0 ? Hex(0xE53935) : Hex(0x1E88E5));
        cairo_fill(cr);
    }
    // The medal sits below the middle to make room for the crown: on the 160 sprite it runs from
    // 44.8 to 140.8, while the crown's box is 3.2 to 38.4.
    const double cy = c + s * 0.08, r = s * 0.3;
    SoftShadow(cr, [&](cairo_t* x) { Circle(x, c, cy, r); }, 0, s * 0.03, s * 0.03, Hex(0x000000, 0.4));
    Circle(cr, c, cy, r);
    FillVertical(cr, light, dark, cy - r, cy + r);
    Circle(cr, c, cy, r * 0.8);
    // The rim's gradient turned upside down makes the inner disc look sunk in.
    FillVertical(cr, dark, light, cy - r, cy + r);
    DiscGloss(cr, c, cy, r * 0.8, 0.45);
    TextOutlined(cr, labels[place], c, cy + r * 0.05, r * 0.62, Weight::Bold, kWhite, Darker(dark, 0.35), r * 0.07);
    PaintCrownShape(cr, c - s * 0.2, s * 0.02, s * 0.4, s * 0.22, light, dark);
}

void PaintCrown(cairo_t* cr, const SpriteDef& def) {
    PaintCrownShape(cr, def.fWidth * 0.06, def.fHeight * 0.08, def.fWidth * 0.88, def.fHeight * 0.8,
                    Hex(0xFFE57F), Hex(0xFFA000));
}

void PaintCoin(cairo_t* cr, double cx, double cy, double r) {
    // This dark disc shows as the coin's edge, so a coin reaches 1.12 r below its centre but only
    // r above it.
    Circle(cr, cx, cy + r * 0.12, r);
    SetColor(cr, Hex(0xC77800));
    cairo_fill(cr);
    Circle(cr, cx, cy, r);
    FillVertical(cr, Hex(0xFFE57F), Hex(0xFFA000), cy - r, cy + r);
    Circle(cr, cx, cy, r * 0.74);
    SetColor(cr, Hex(0xE69500));
    cairo_set_line_width(cr, r * 0.1);
    cairo_stroke(cr);
    StarPath(cr, cx, cy, r * 0.42, r * 0.18, 5);
    SetColor(cr, Hex(0xFFF3C4));
    cairo_fill(cr);
    DiscGloss(cr, cx, cy, r, 0.5);
}

void PaintCoinSprite(cairo_t* cr, const SpriteDef& def) {
    // The centre lies above the middle to leave room for the coin's edge: on the 64 sprite the
    // coin runs from about 2.6 to 59.5.
    PaintCoin(cr, def.fWidth / 2, def.fHeight * 0.46, def.fWidth * 0.42);
}

void PaintCoinStack(cairo_t* cr, const SpriteDef& def) {
    const double s = def.fWidth;
    PaintCoin(cr, s * 0.36, s * 0.6, s * 0.26);
    PaintCoin(cr, s * 0.64, s * 0.62, s * 0.26);
    // Painted last, so the slightly larger top coin overlaps the other two.
    PaintCoin(cr, s * 0.5, s * 0.38, s * 0.28);
}

// White ring for the turn timer; the screen tints it and fills it radially.
void PaintTimerRing(cairo_t* cr, const SpriteDef& def) {
    const double s = def.fWidth, c = s / 2;
    // Radius plus half the line width is 0.485 of the size, so the ring stays inside the sprite:
    // 67.9 of 70 units.
    Circle(cr, c, c, s * 0.44);
    SetColor(cr, kWhite);
    cairo_set_line_width(cr, s * 0.09);
    cairo_stroke(cr);
}

void PaintHeart(cairo_t* cr, const SpriteDef& def) {
    const double s = def.fWidth, c = s / 2;
    // A darker, half-transparent heart 4% lower than the main one shows below it as an edge.
    HeartPath(cr, c, c + s * 0.06, s * 0.9);
    SetColor(cr, Hex(0x8E0000, 0.5));
    cairo_fill(cr);
    HeartPath(cr, c, c + s * 0.02, s * 0.9);
    FillVertical(cr, Hex(0xFF6F6F), Hex(0xD50000), 0, s);
    // The tilted highlight is a unit circle under a scaled matrix. The restore before the fill
    // does not alter it, since cairo keeps path points already transformed.
    cairo_save(cr);
    cairo_translate(cr, c - s * 0.2, c - s * 0.14);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, s * 0.12, s * 0.07);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    SetColor(cr, Hex(0xFFFFFF, 0.6));
    cairo_fill(cr);
}

// Points down at the seat whose turn it is; the seat bobs it.
void PaintArrowHint(cairo_t* cr, const SpriteDef& def) {
    const double w = def.fWidth, h = def.fHeight;
    // Takes its context as a parameter, because SoftShadow calls it on contexts of its own before
    // it is used on cr.
    const auto path = [&](cairo_t* c) {
        cairo_move_to(c, w * 0.32, h * 0.04);
        cairo_line_to(c, w * 0.68, h * 0.04);
        cairo_line_to(c, w * 0.68, h * 0.46);
        cairo_line_to(c, w * 0.94, h * 0.46);
        cairo_line_to(c, w * 0.5, h * 0.92);
        cairo_line_to(c, w * 0.06, h * 0.46);
        cairo_line_to(c, w * 0.32, h * 0.46);
        cairo_close_path(c);
    };
    SoftShadow(cr, path, 0, 3, 3, Hex(0x000000, 0.4));
    path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, kWhite);
    // The fill covers the inner half, so 3 of the 6 units show as a white border.
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    FillVertical(cr, Hex(0xFFE57F), Hex(0xFF8F00), 0, h);
}

void PaintHighLighter(cairo_t* cr, const SpriteDef& def) {
    const double s = def.fWidth, c = s / 2;
    Circle(cr, c, c, s * 0.5);
    // Starts at radius 0.3 s with alpha 0, and cairo extends that stop inwards, so the middle
    // stays clear. The strongest stop lies at 0.3 + 0.55 * 0.2 = 0.41 of the size, just outside
    // the white line's centre at 0.39.
    cairo_pattern_t* p = cairo_pattern_create_radial(c, c, s * 0.3, c, c, s * 0.5);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.55, 1, 0.95, 0.7, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.85, 0.3, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    Circle(cr, c, c, s * 0.39);
    SetColor(cr, kWhite);
    cairo_set_line_width(cr, s * 0.025);
    cairo_stroke(cr);
}

void PaintSpinner(cairo_t* cr, const SpriteDef& def) {
    const double s = def.fWidth, c = s / 2;
    for (int i = 0; i < 12; ++i) {
        // Begins at the top and goes clockwise, as y points down. Size and opacity grow with i,
        // alpha from 0.15 to 0.92, so the last dot, just left of the top, looks like the head of a
        // trail.
        const double a = i * M_PI / 6 - M_PI / 2;
        Circle(cr, c + std::cos(a) * s * 0.36, c + std::sin(a) * s * 0.36, s * (0.04 + 0.005 * i));
        SetColor(cr, Hex(0xFFFFFF, 0.15 + 0.07 * i));
        cairo_fill(cr);
    }
}

}  // namespace

void AddEffectSprites(SpriteList& list) {
    list.push_back({"StarParticle", 64, 64, PaintStarParticle});
    list.push_back({"StarBurst", 256, 256, PaintStarBurst});
    for (int place = 0; place < 3; ++place) {
        // Names count from 1 but the painter's place from 0: WinnerText_1 gets place 0, gold.
        list.push_back({"WinnerText_" + std::to_string(place + 1), 160, 160, PaintWinnerBadge, place});
    }
    list.push_back({"Crown", 120, 96, PaintCrown});
    list.push_back({"Coin", 64, 64, PaintCoinSprite});
    list.push_back({"CoinStack", 120, 120, PaintCoinStack});
    // A painter that reads only fWidth, as this one does, lays out a square, so its sprite needs
    // equal sides.
    list.push_back({"TimerRing", 140, 140, PaintTimerRing});
    list.push_back({"LifeHeart", 56, 56, PaintHeart});
    list.push_back({"ArrowHint", 80, 100, PaintArrowHint});
    list.push_back({"HighLighter", 220, 220, PaintHighLighter});
    list.push_back({"LoadingSpinner", 128, 128, PaintSpinner});
}

}  // namespace art
