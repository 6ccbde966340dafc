// Tokens seen from above ("RedGotu" ...), the movable-token ring, the seat badges ("RedHud" ...),
// the coloured markers ("Color-Red" ...) and the neutral marker "OverLay-1".
#include <array>
#include <string>

#include "art/Draw.h"
#include "art/SpriteDef.h"

namespace art {

namespace {

using namespace draw;

// Paints the game's token pictures and registers them by name. Registration stores a size, a
// painter, a colour index and a pattern flag for each sprite; a painter later receives that entry
// and draws it. Measures are fractions of the sprite's width, so the art scales with the
// registered size, and the height is not read. Layers go on from back to front, with the optional
// shape mark last so that nothing covers it. The order of these names must match the colour order
// of PlayerColor, because one index selects both.
constexpr std::array<const char*, 4> kColorNames{"Red", "Green", "Yellow", "Blue"};

void PaintToken(cairo_t* cr, const SpriteDef& def) {
    const Rgba color = PlayerColor(def.iParam);
    // The centre sits a little above the middle to leave room for the shadow. At 72 units the disc
    // spans about 3.6 to 64.1 from the top, leaving nearly 8 below.
    const double s = def.fWidth, cx = s / 2, cy = s * 0.47, r = s * 0.42;
    SoftShadow(cr, [&](cairo_t* c) { Circle(c, cx, cy, r); }, 0, s * 0.045, s * 0.04, Hex(0x000000, 0.45));
    Circle(cr, cx, cy, r);
    FillVertical(cr, kWhite, Hex(0xDCDCDC), cy - r, cy + r);
    Circle(cr, cx, cy, r * 0.82);
    // The gradient's centre is shifted up and to the left, so the disc looks lit from that side.
    FillRadial(cr, cx - r * 0.2, cy - r * 0.25, r * 1.1, Lighter(color, 0.25), Darker(color, 0.08));
    Circle(cr, cx, cy, r * 0.52);
    SetColor(cr, Darker(color, 0.3));
    cairo_set_line_width(cr, r * 0.1);
    cairo_stroke(cr);
    Circle(cr, cx, cy, r * 0.3);
    FillRadial(cr, cx - r * 0.08, cy - r * 0.1, r * 0.35, Lighter(color, 0.45), color);
    DiscGloss(cr, cx, cy, r * 0.82, 0.55);
    if (def.iParam2 != 0) PatternMark(cr, def.iParam, cx, cy, r * 0.36, kInk, kWhite, s * 0.025);
}

// White ring around a token that may be moved; dashes read as "tap me" even when tinted.
void PaintTokenRing(cairo_t* cr, const SpriteDef& def) {
    const double s = def.fWidth, c = s / 2;
    // This faint solid band must be stroked before the dash pattern is set. At 96 units its outer
    // edge lies at 42.24 + 3.84 = 46.08, inside the half-width of 48.
    Circle(cr, c, c, s * 0.44);
    SetColor(cr, Hex(0xFFFFFF, 0.25));
    cairo_set_line_width(cr, s * 0.08);
    cairo_stroke(cr);
    // Round caps lengthen each dash by half the line width at both ends. At 96 units the 6.72 gap
    // therefore shows as 6.72 - 4.32 = 2.4.
    const double dashes[] = {s * 0.12, s * 0.07};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Circle(cr, c, c, s * 0.44);
    SetColor(cr, kWhite);
    cairo_set_line_width(cr, s * 0.045);
    cairo_stroke(cr);
    // Restores solid lines, since the dash setting would otherwise apply to later strokes on this
    // context.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// Only builds the path; the caller chooses colour and fill. The head ends at 0.4 of the height and
// the body begins at 0.38, so the two overlap without a gap.
void PawnPath(cairo_t* cr, double cx, double top, double h) {
    Circle(cr, cx, top + h * 0.2, h * 0.2);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - h * 0.12, top + h * 0.38);
    cairo_line_to(cr, cx + h * 0.12, top + h * 0.38);
    cairo_curve_to(cr, cx + h * 0.16, top + h * 0.6, cx + h * 0.3, top + h * 0.78, cx + h * 0.34, top + h * 0.88);
    cairo_line_to(cr, cx + h * 0.34, top + h);
    cairo_line_to(cr, cx - h * 0.34, top + h);
    cairo_line_to(cr, cx - h * 0.34, top + h * 0.88);
    cairo_curve_to(cr, cx - h * 0.3, top + h * 0.78, cx - h * 0.16, top + h * 0.6, cx - h * 0.12, top + h * 0.38);
    cairo_close_path(cr);
}

void PaintHud(cairo_t* cr, const SpriteDef& def) {
    const Rgba color = PlayerColor(def.iParam);
    const double s = def.fWidth, r = s * 0.24;
    SoftShadow(cr, [&](cairo_t* c) { RoundedRect(c, s * 0.06, s * 0.05, s * 0.88, s * 0.88, r); }, 0, s * 0.04,
               s * 0.04, Hex(0x000000, 0.4));
    RoundedRect(cr, s * 0.06, s * 0.05, s * 0.88, s * 0.88, r);
    SetColor(cr, kWhite);
    cairo_fill(cr);
    // Inset by 0.05 of the width on each side, which leaves a white border 6 units wide at 120.
    RoundedRect(cr, s * 0.11, s * 0.10, s * 0.78, s * 0.78, r * 0.8);
    FillVertical(cr, Lighter(color, 0.2), Darker(color, 0.15), s * 0.1, s * 0.88);
    // This darker pawn starts 0.02 of the width lower than the white one drawn after it, so a thin
    // strip shows below as a shadow.
    PawnPath(cr, s / 2, s * 0.22, s * 0.55);
    SetColor(cr, Hex(0x000000, 0.18));
    cairo_save(cr);
    cairo_translate(cr, 0, s * 0.02);
    cairo_fill_preserve(cr);
    cairo_restore(cr);
    // The preserving fill above kept the shadow's path. Without clearing it, the white fill would
    // paint over the shadow as well.
    cairo_new_path(cr);
    PawnPath(cr, s / 2, s * 0.2, s * 0.55);
    SetColor(cr, kWhite);
    cairo_fill(cr);
    RoundedRect(cr, s * 0.16, s * 0.13, s * 0.68, s * 0.3, r * 0.6);
    FillVertical(cr, Hex(0xFFFFFF, 0.35), Hex(0xFFFFFF, 0), s * 0.13, s * 0.43);
    // On the pawn's body, clear of its head.
    if (def.iParam2 != 0) PatternMark(cr, def.iParam, s / 2, s * 0.62, s * 0.14, kInk, kWhite, s * 0.015);
}

void PaintColorMarker(cairo_t* cr, const SpriteDef& def) {
    const Rgba color = PlayerColor(def.iParam);
    const double s = def.fWidth, c = s / 2, r = s * 0.42;
    // A plain offset disc serves as the shadow here. At 50 units it sits 1.5 lower and ends at
    // 47.5, inside the sprite.
    Circle(cr, c, c + s * 0.03, r);
    SetColor(cr, Hex(0x000000, 0.25));
    cairo_fill(cr);
    Circle(cr, c, c, r);
    SetColor(cr, kWhite);
    cairo_fill(cr);
    Circle(cr, c, c, r * 0.8);
    FillRadial(cr, c - r * 0.2, c - r * 0.25, r, Lighter(color, 0.3), Darker(color, 0.1));
    DiscGloss(cr, c, c, r * 0.8, 0.6);
    if (def.iParam2 != 0) PatternMark(cr, def.iParam, c, c, r * 0.45, kInk, kWhite, s * 0.03);
}

// A dimmed, empty place: shows where a finished token will be counted.
void PaintEmptyMarker(cairo_t* cr, const SpriteDef& def) {
    const double s = def.fWidth, c = s / 2, r = s * 0.42;
    Circle(cr, c, c, r);
    SetColor(cr, Hex(0xFFFFFF, 0.28));
    cairo_fill(cr);
    // Pulled inwards so the stroke stays on the disc: at 50 units it covers radii 17.5 to 20.5 of
    // 21.
    Circle(cr, c, c, r - s * 0.04);
    SetColor(cr, Hex(0xFFFFFF, 0.7));
    cairo_set_line_width(cr, s * 0.06);
    cairo_stroke(cr);
}

}  // namespace

void AddTokenSprites(SpriteList& list) {
    for (int c = 0; c < 4; ++c) {
        const std::string color = kColorNames[static_cast<size_t>(c)];
        list.push_back({color + "Gotu", 72, 72, PaintToken, c});
        // Entries that stop at the colour index leave iParam2 at 0, which means no shape mark.
        list.push_back({color + "Hud", 120, 120, PaintHud, c});
        list.push_back({"Color-" + color, 50, 50, PaintColorMarker, c});
        // The same with the colour's shape mark, for the Patterns switch.
        list.push_back({color + "Gotu_Pattern", 72, 72, PaintToken, c, 1});
        list.push_back({color + "Hud_Pattern", 120, 120, PaintHud, c, 1});
        list.push_back({"Color-" + color + "_Pattern", 50, 50, PaintColorMarker, c, 1});
    }
    // Larger than the 72-unit token so that, centred on it at natural size, the ring clears the
    // disc: its inner edge is at 38.4, the disc's at 30.24.
    list.push_back({"GotuRing", 96, 96, PaintTokenRing});
    list.push_back({"OverLay-1", 50, 50, PaintEmptyMarker});
}

}  // namespace art
