// Menu pictures: the game logo, the mode icons of the main menu and the connection indicator.
#include <array>
#include <cmath>

#include "art/Draw.h"
#include "art/Glyphs.h"
#include "art/SpriteDef.h"

namespace art {

namespace {

using namespace draw;

// Background shared by the mode icons: shadow, gradient tile, then a white sheen fading out over
// the upper part. It has to be drawn before the symbol, which it would otherwise cover.
void IconTile(cairo_t* cr, double s, Rgba top, Rgba bottom) {
    SoftShadow(cr, [&](cairo_t* c) { RoundedRect(c, s * 0.06, s * 0.05, s * 0.88, s * 0.86, s * 0.22); }, 0,
               s * 0.03, s * 0.04, Hex(0x000000, 0.4));
    // These are the same measures as in the shadow shape above. Change both together, or the
    // shadow no longer fits the tile.
    RoundedRect(cr, s * 0.06, s * 0.05, s * 0.88, s * 0.86, s * 0.22);
    FillVertical(cr, top, bottom, s * 0.05, s * 0.91);
    RoundedRect(cr, s * 0.1, s * 0.08, s * 0.8, s * 0.36, s * 0.18);
    FillVertical(cr, Hex(0xFFFFFF, 0.35), Hex(0xFFFFFF, 0.02), s * 0.08, s * 0.44);
}

// Top is the upper edge of the head and h the full height. Head and body share one path so that
// they are outlined and filled as a single figure.
void Pawn(cairo_t* cr, double cx, double top, double h, Rgba color) {
    Circle(cr, cx, top + h * 0.2, h * 0.2);
    cairo_move_to(cr, cx - h * 0.12, top + h * 0.36);
    cairo_line_to(cr, cx + h * 0.12, top + h * 0.36);
    cairo_line_to(cr, cx + h * 0.34, top + h);
    cairo_line_to(cr, cx - h * 0.34, top + h);
    cairo_close_path(cr);
    SetColor(cr, Darker(color, 0.35));
    cairo_set_line_width(cr, h * 0.06);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The outline goes first and the fill covers its inner half, including the lines where head
    // and body overlap. Of the 0.06 h width, about 0.03 h stays visible outside.
    cairo_stroke_preserve(cr);
    SetColor(cr, color);
    cairo_fill(cr);
}

// The head is filled with the source that is current on entry, and color is applied only to the
// shoulders, so callers set the source before the call.
void Person(cairo_t* cr, double cx, double top, double h, Rgba color) {
    Circle(cr, cx, top + h * 0.24, h * 0.22);
    cairo_fill(cr);
    // The upper half of a circle centred on the bottom edge. Its top lies at 0.58 h and the head
    // ends at 0.46 h, which leaves a gap as the neck.
    cairo_arc(cr, cx, top + h * 1.0, h * 0.42, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    SetColor(cr, color);
    cairo_fill(cr);
}

// iParam is the position of the name in the modes array of AddIconSprites, so the case numbers and
// that array must keep the same order. Any value outside 0 to 4 gets the grid in the default
// branch.
void PaintModeIcon(cairo_t* cr, const SpriteDef& def) {
    const double s = def.fWidth, c = s / 2;
    switch (def.iParam) {
        case 0: {  // against the computer: a screen showing a die
            IconTile(cr, s, Hex(0x5DB4FF), Hex(0x1565C0));
            RoundedRect(cr, s * 0.22, s * 0.24, s * 0.56, s * 0.4, s * 0.05);
            SetColor(cr, kWhite);
            cairo_fill(cr);
            RoundedRect(cr, s * 0.42, s * 0.64, s * 0.16, s * 0.1, 2);
            cairo_fill(cr);
            RoundedRect(cr, s * 0.32, s * 0.72, s * 0.36, s * 0.06, s * 0.03);
            cairo_fill(cr);
            RoundedRect(cr, c - s * 0.12, s * 0.32, s * 0.24, s * 0.24, s * 0.05);
            SetColor(cr, kRed);
            cairo_fill(cr);
            SetColor(cr, kWhite);
            // Using dx for both coordinates places the three pips on a diagonal through the die's
            // centre at (c, 0.44 s).
            for (double dx : {-0.06, 0.0, 0.06}) Circle(cr, c + s * dx, s * 0.44 + s * dx, s * 0.022);
            cairo_fill(cr);
            break;
        }
        case 1:  // pass and play: four pawns
            IconTile(cr, s, Hex(0x7ED957), Hex(0x2E9E3F));
            Pawn(cr, s * 0.34, s * 0.22, s * 0.3, kRed);
            Pawn(cr, s * 0.66, s * 0.22, s * 0.3, kYellow);
            Pawn(cr, s * 0.34, s * 0.5, s * 0.3, kBlue);
            Pawn(cr, s * 0.66, s * 0.5, s * 0.3, Hex(0x81C784));
            break;
        case 2: {  // online: a globe
            IconTile(cr, s, Hex(0xB98BFF), Hex(0x6A3DC9));
            SetColor(cr, kWhite);
            Circle(cr, c, c, s * 0.27);
            cairo_set_line_width(cr, s * 0.04);
            cairo_stroke(cr);
            cairo_save(cr);
            cairo_translate(cr, c, c);
            cairo_scale(cr, 0.45, 1.0);
            Circle(cr, 0, 0, s * 0.27);
            // The narrowed circle is the meridian. Undoing the scale before the stroke gives it
            // the same line thickness all round as the outer circle.
            cairo_restore(cr);
            cairo_stroke(cr);
            cairo_move_to(cr, c - s * 0.27, c);
            cairo_line_to(cr, c + s * 0.27, c);
            // At a height of 0.13 s a circle of radius 0.27 s is about 0.237 s wide to each side,
            // so lines of 0.23 s just meet the rim.
            cairo_move_to(cr, c - s * 0.23, c - s * 0.13);
            cairo_line_to(cr, c + s * 0.23, c - s * 0.13);
            cairo_move_to(cr, c - s * 0.23, c + s * 0.13);
            cairo_line_to(cr, c + s * 0.23, c + s * 0.13);
            cairo_stroke(cr);
            break;
        }
        case 3:  // with friends: two people
            IconTile(cr, s, Hex(0xFFC04D), Hex(0xF57C00));
            SetColor(cr, Hex(0xFFF3E0));
            Person(cr, s * 0.38, s * 0.26, s * 0.42, Hex(0xFFF3E0));
            SetColor(cr, kWhite);
            Person(cr, s * 0.62, s * 0.3, s * 0.42, kWhite);
            break;
        case 4: {  // snakes and ladders
            IconTile(cr, s, Hex(0x9CCC65), Hex(0x558B2F));
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            SetColor(cr, Hex(0x8D5A2B));
            cairo_set_line_width(cr, s * 0.045);
            cairo_move_to(cr, s * 0.28, s * 0.78);
            cairo_line_to(cr, s * 0.42, s * 0.2);
            cairo_move_to(cr, s * 0.42, s * 0.8);
            cairo_line_to(cr, s * 0.56, s * 0.22);
            for (int i = 1; i < 6; ++i) {
                // Both rails move by 0.14 s across and 0.58 s up, so one fraction t finds matching
                // points on each. For i = 3, t is 0.5 and the rung runs from (0.35, 0.49) to
                // (0.49, 0.51). The ends of the rails, t = 0 and 1, get no rung.
                const double t = i / 6.0;
                cairo_move_to(cr, s * (0.28 + 0.14 * t), s * (0.78 - 0.58 * t));
                cairo_line_to(cr, s * (0.42 + 0.14 * t), s * (0.8 - 0.58 * t));
            }
            cairo_stroke(cr);
            cairo_move_to(cr, s * 0.72, s * 0.26);
            cairo_curve_to(cr, s * 0.9, s * 0.4, s * 0.5, s * 0.5, s * 0.7, s * 0.62);
            cairo_curve_to(cr, s * 0.82, s * 0.7, s * 0.7, s * 0.78, s * 0.62, s * 0.8);
            SetColor(cr, kRed);
            cairo_set_line_width(cr, s * 0.08);
            cairo_stroke(cr);
            // The head sits at the start of the body curve and takes over its red, which is still
            // the current source.
            Circle(cr, s * 0.72, s * 0.25, s * 0.07);
            cairo_fill(cr);
            SetColor(cr, kWhite);
            Circle(cr, s * 0.74, s * 0.23, s * 0.02);
            cairo_fill(cr);
            break;
        }
        default: {  // the 5 x 5 variant
            IconTile(cr, s, Hex(0x5C6BC0), Hex(0x283593));
            const double cell = s * 0.11;
            for (int r = 0; r < 5; ++r) {
                for (int k = 0; k < 5; ++k) {
                    // At a width of 200 the pitch is 22 and each square measures 19. The gap and
                    // corner radius of 3 are fixed and do not scale.
                    RoundedRect(cr, s * 0.225 + k * cell, s * 0.215 + r * cell, cell - 3, cell - 3, 3);
                    // Counts the squares 1 to 25, row by row. The coloured ones are the middles of
                    // the four sides (3 top, 11 left, 15 right, 23 bottom) and the centre, 13.
                    const int n = r * 5 + k + 1;
                    SetColor(cr, n == 3 ? Hex(0xEF2C2C) : n == 15 ? Hex(0x60CC08) : n == 11 ? Hex(0x22D6CF)
                                 : n == 23 ? Hex(0xFFE30C) : n == 13 ? kGold : kWhite);
                    cairo_fill(cr);
                }
            }
            break;
        }
    }
}

// Four tilted letter tiles with a line of text below. Colours and letters are matched by index, so
// both arrays need four entries in step.
void PaintLogo(cairo_t* cr, const SpriteDef& def) {
    const double w = def.fWidth, h = def.fHeight;
    const std::array<Rgba, 4> colors{kRed, kGreen, kYellow, kBlue};
    const char* letters[] = {"L", "U", "D", "O"};
    for (size_t i = 0; i < 4; ++i) {
        // At 900 by 420 the centres are 180 apart and each tile is 168 wide, which leaves 12
        // between neighbours before the tilt.
        const double cx = w * (0.2 + 0.2 * static_cast<double>(i)), cy = h * 0.34;
        const double r = h * 0.2;
        // The shadow is cast before the rotation is applied, so it stays upright under the tilted
        // tile.
        SoftShadow(cr, [&](cairo_t* c) { RoundedRect(c, cx - r, cy - r, 2 * r, 2 * r, r * 0.35); }, 0, 6, 6,
                   Hex(0x000000, 0.4));
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // Even tiles lean to the left and odd ones to the right, by about 4.6 degrees. From here
        // to the restore the coordinates are relative to the middle of the tile.
        cairo_rotate(cr, (i % 2 ? 0.08 : -0.08));
        RoundedRect(cr, -r, -r, 2 * r, 2 * r, r * 0.35);
        FillVertical(cr, Lighter(colors[i], 0.2), Darker(colors[i], 0.12), -r, r);
        RoundedRect(cr, -r + 4, -r + 4, 2 * r - 8, 2 * r - 8, r * 0.3);
        SetColor(cr, Hex(0xFFFFFF, 0.6));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        TextOutlined(cr, letters[i], 0, 0, r * 1.4, Weight::Bold, kWhite, Darker(colors[i], 0.45), 4);
        cairo_restore(cr);
    }
    TextOutlined(cr, "PARVEL", w / 2, h * 0.78, h * 0.22, Weight::Bold, kGold, kNavy, 7);
}

void PaintWifi(cairo_t* cr, const SpriteDef& def) {
    // The glyph is painted in the current source, so the colour must be set before the call.
    SetColor(cr, kWhite);
    glyph::Draw(cr, glyph::Kind::Wifi, def.fWidth / 2, def.fHeight / 2, def.fWidth * 0.9);
}

}  // namespace

// The logo and the connection sprite are added without a parameter, as their painters do not read
// one. The six mode names share one painter and pass their index; a name added to the array also
// needs the loop bound raised.
void AddIconSprites(SpriteList& list) {
    list.push_back({"Logo", 900, 420, PaintLogo});
    const char* modes[] = {"Icon_Computer", "Icon_PassPlay", "Icon_Online", "Icon_Friends", "Icon_SnakesLadders",
                           "Icon_Orvin"};
    for (int i = 0; i < 6; ++i) list.push_back({modes[i], 200, 200, PaintModeIcon, i});
    list.push_back({"Wifi", 64, 64, PaintWifi});
}

}  // namespace art
