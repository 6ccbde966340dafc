// The profile avatars "UserIcon_01" ... "UserIcon_16": friendly round portraits, each a mix of
// background, skin, hair style and colour, and an accessory, so that no two look alike.
#include <array>
#include <cmath>
#include <cstdio>

#include "art/Draw.h"
#include "art/SpriteDef.h"

namespace art {

namespace {

using namespace draw;

// Fixes both the length of kLooks and the number of sprites registered. With fewer rows than this
// the table still compiles, and the rest become zeroed looks: black, short hair, no extra.
constexpr int kAvatarCount = 16;

// Long, Bun and Pony have a part behind the head as well as the shared front cap; Bald draws
// nothing in either pass.
enum class Hair { Short, Long, Bun, Spiky, Curly, Bald, Pony, Cap };
enum class Extra { None, Glasses, Beard, Bow, Freckles, Headband, Earrings, Moustache };

// Colours are 0xRRGGBB. The hair colour also paints the cap, beard and moustache, so it matters
// even for a bald look.
struct Look {
    uint32_t background;
    uint32_t skin;
    uint32_t hair;
    Hair hairStyle;
    Extra extra;
};

// Row i is the portrait UserIcon_(i + 1), so reordering rows changes the picture behind a name.
constexpr std::array<Look, kAvatarCount> kLooks{{
    {0x64B5F6, 0xF1C27D, 0x3E2723, Hair::Short, Extra::None},
    {0xF48FB1, 0xFFDBAC, 0xFFB300, Hair::Long, Extra::Bow},
    {0x81C784, 0x8D5524, 0x1B1B1B, Hair::Curly, Extra::Glasses},
    {0xFFB74D, 0xE0AC69, 0x6D4C41, Hair::Bun, Extra::Earrings},
    {0x9575CD, 0xFFDBAC, 0xD84315, Hair::Spiky, Extra::Freckles},
    {0x4DD0E1, 0xC68642, 0x212121, Hair::Bald, Extra::Beard},
    {0xE57373, 0xF1C27D, 0x5D4037, Hair::Pony, Extra::Headband},
    {0xAED581, 0xFFDBAC, 0x1565C0, Hair::Cap, Extra::None},
    {0xFFD54F, 0x8D5524, 0x2E2E2E, Hair::Long, Extra::Earrings},
    {0x7986CB, 0xE0AC69, 0xBDBDBD, Hair::Short, Extra::Moustache},
    {0xF06292, 0xF1C27D, 0x212121, Hair::Bun, Extra::Glasses},
    {0x4DB6AC, 0xFFDBAC, 0x8D6E63, Hair::Curly, Extra::Freckles},
    {0xBA68C8, 0xC68642, 0xFFCA28, Hair::Spiky, Extra::None},
    {0xFF8A65, 0xFFDBAC, 0x3E2723, Hair::Pony, Extra::Bow},
    {0x90A4AE, 0x8D5524, 0x000000, Hair::Cap, Extra::Beard},
    {0xDCE775, 0xF1C27D, 0xE65100, Hair::Long, Extra::Glasses}}};

// The hair that lies behind the head. Here and in the other helpers, c is the centre on both axes
// and s the sprite's side; measures are fractions of s, so the portrait scales as a whole. It must
// run before the shoulders and head, which cover its inner parts.
void HairBack(cairo_t* cr, const Look& look, double c, double s) {
    SetColor(cr, Hex(look.hair));
    switch (look.hairStyle) {
        case Hair::Long:
            // Reaches 0.26 s to either side while the head is about 0.18 s wide from its centre,
            // so the hair shows on both sides.
            RoundedRect(cr, c - s * 0.26, c - s * 0.2, s * 0.52, s * 0.5, s * 0.2);
            cairo_fill(cr);
            break;
        case Hair::Bun:
            Circle(cr, c, c - s * 0.33, s * 0.1);
            cairo_fill(cr);
            break;
        case Hair::Pony:
            Circle(cr, c + s * 0.24, c - s * 0.02, s * 0.09);
            Circle(cr, c + s * 0.28, c + s * 0.1, s * 0.07);
            cairo_fill(cr);
            break;
        default:
            break;
    }
}

void HairFront(cairo_t* cr, const Look& look, double c, double s) {
    // Base line of the front hair, 0.1 s above the centre.
    const double hy = c - s * 0.1;
    SetColor(cr, Hex(look.hair));
    switch (look.hairStyle) {
        case Hair::Short:
        case Hair::Long:
        case Hair::Bun:
        case Hair::Pony:
            // With y pointing down, the arc from pi to 2 pi runs from left to right over the top.
            // The curve then returns to the left as an uneven fringe.
            cairo_arc(cr, c, hy, s * 0.22, M_PI * 1.0, M_PI * 2.0);
            cairo_curve_to(cr, c + s * 0.1, hy - s * 0.1, c - s * 0.1, hy - s * 0.02, c - s * 0.22, hy + s * 0.04);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case Hair::Spiky:
            cairo_move_to(cr, c - s * 0.23, hy + s * 0.02);
            // Seven points 0.077 s apart span 0.462 s, about the full 0.46 s width. Odd points
            // rise to 0.3 s and even ones to 0.2 s, which gives three spikes.
            for (int i = 0; i <= 6; ++i) {
                const double x = c - s * 0.23 + i * s * 0.077;
                cairo_line_to(cr, x, hy - (i % 2 == 0 ? s * 0.2 : s * 0.3));
            }
            cairo_line_to(cr, c + s * 0.23, hy + s * 0.02);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case Hair::Curly:
            // Seven circles 30 degrees apart, from the left side over the top to the right.
            // Neighbours overlap, so they fill as one mass.
            for (int i = 0; i < 7; ++i) {
                const double a = M_PI + i * M_PI / 6;
                Circle(cr, c + std::cos(a) * s * 0.21, hy + std::sin(a) * s * 0.19, s * 0.075);
            }
            cairo_fill(cr);
            break;
        case Hair::Bald:
            break;
        case Hair::Cap:
            cairo_arc(cr, c, hy, s * 0.22, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            cairo_fill(cr);
            // The peak runs from 0.02 s left of the centre to 0.3 s right of it, past the dome's
            // edge at 0.22 s, so the cap points right.
            RoundedRect(cr, c - s * 0.02, hy - s * 0.03, s * 0.32, s * 0.07, s * 0.03);
            cairo_fill(cr);
            Circle(cr, c, hy - s * 0.22, s * 0.03);
            SetColor(cr, kWhite);
            cairo_fill(cr);
            break;
    }
}

// Paints eyes, cheeks, mouth and then the accessory on top of them. The head must already be
// there, because the cheeks are translucent and let the skin through.
void FaceFeatures(cairo_t* cr, const Look& look, double c, double s) {
    const double ey = c - s * 0.02;
    for (double side : {-1.0, 1.0}) {
        Circle(cr, c + side * s * 0.085, ey, s * 0.028);
        SetColor(cr, kInk);
        cairo_fill(cr);
        // The highlight moves right and up on both eyes instead of being mirrored, so the light
        // seems to come from one side.
        Circle(cr, c + side * s * 0.085 + s * 0.01, ey - s * 0.01, s * 0.009);
        SetColor(cr, kWhite);
        cairo_fill(cr);
        Circle(cr, c + side * s * 0.14, c + s * 0.06, s * 0.035);
        SetColor(cr, Hex(0xFF7043, 0.3));
        cairo_fill(cr);
    }
    // From 36 to 144 degrees with y down, the arc passes through the bottom of the circle, which
    // makes a smile.
    cairo_arc(cr, c, c + s * 0.04, s * 0.08, M_PI * 0.2, M_PI * 0.8);
    SetColor(cr, Hex(0x8D2E1A));
    cairo_set_line_width(cr, s * 0.022);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    switch (look.extra) {
        case Extra::Glasses:
            for (double side : {-1.0, 1.0}) Circle(cr, c + side * s * 0.085, ey, s * 0.055);
            // The bridge ends 0.03 s from the centre, just where the lens rims begin: 0.085 -
            // 0.055.
            cairo_move_to(cr, c - s * 0.03, ey);
            cairo_line_to(cr, c + s * 0.03, ey);
            SetColor(cr, Hex(0x263238));
            cairo_set_line_width(cr, s * 0.016);
            cairo_stroke(cr);
            break;
        case Extra::Beard:
            cairo_arc(cr, c, c + s * 0.02, s * 0.17, M_PI * 0.05, M_PI * 0.95);
            // Going back along a smaller arc leaves a crescent; the mouth lies in the hollow and
            // stays visible.
            cairo_arc_negative(cr, c, c + s * 0.07, s * 0.09, M_PI * 0.9, M_PI * 0.1);
            cairo_close_path(cr);
            SetColor(cr, Hex(look.hair));
            cairo_fill(cr);
            break;
        case Extra::Moustache:
            for (double side : {-1.0, 1.0}) {
                // Save and restore undo the stretch but keep the path, so both ovals are filled
                // together below. Each is 0.025 * 1.6 = 0.04 s wide from its centre, so they meet
                // in the middle.
                cairo_save(cr);
                cairo_translate(cr, c + side * s * 0.04, c + s * 0.07);
                cairo_scale(cr, 1.6, 0.8);
                Circle(cr, 0, 0, s * 0.025);
                cairo_restore(cr);
            }
            SetColor(cr, Hex(look.hair));
            cairo_fill(cr);
            break;
        case Extra::Bow:
            cairo_move_to(cr, c + s * 0.16, c - s * 0.24);
            cairo_line_to(cr, c + s * 0.08, c - s * 0.3);
            cairo_line_to(cr, c + s * 0.08, c - s * 0.18);
            cairo_close_path(cr);
            cairo_move_to(cr, c + s * 0.16, c - s * 0.24);
            cairo_line_to(cr, c + s * 0.24, c - s * 0.3);
            cairo_line_to(cr, c + s * 0.24, c - s * 0.18);
            cairo_close_path(cr);
            SetColor(cr, Hex(0xE91E63));
            cairo_fill(cr);
            break;
        case Extra::Freckles:
            for (double side : {-1.0, 1.0}) {
                // The offsets are 0.1, 0.125 and 0.15 s outwards, with the middle freckle a little
                // lower.
                for (int i = 0; i < 3; ++i) Circle(cr, c + side * (s * 0.1 + i * s * 0.025), c + s * 0.03 + (i % 2) * s * 0.015, s * 0.007);
            }
            SetColor(cr, Hex(0x8D5524, 0.8));
            cairo_fill(cr);
            break;
        case Extra::Headband:
            RoundedRect(cr, c - s * 0.21, c - s * 0.19, s * 0.42, s * 0.05, s * 0.02);
            SetColor(cr, Hex(0xFFFFFF));
            cairo_fill(cr);
            break;
        case Extra::Earrings:
            for (double side : {-1.0, 1.0}) Circle(cr, c + side * s * 0.2, c + s * 0.08, s * 0.02);
            SetColor(cr, kGold);
            cairo_fill(cr);
            break;
        case Extra::None:
            break;
    }
}

// Layers the portrait from back to front: shadow, white disc, background, back hair, shoulders,
// neck, ears, head, face, front hair, rim. iParam indexes kLooks unchecked and must be 0 to 15.
// The size comes from the width alone, so the sprite has to be square.
void PaintAvatar(cairo_t* cr, const SpriteDef& def) {
    const Look& look = kLooks[static_cast<size_t>(def.iParam)];
    const double s = def.fWidth, c = s / 2, r = s * 0.46;
    SoftShadow(cr, [&](cairo_t* x) { Circle(x, c, c, r); }, 0, s * 0.02, s * 0.025, Hex(0x000000, 0.35));
    Circle(cr, c, c, r);
    SetColor(cr, kWhite);
    cairo_fill(cr);
    cairo_save(cr);
    // Keeps hair and shoulders inside the disc; the restore before the rim lifts this clip.
    Circle(cr, c, c, r * 0.92);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, s, s);
    FillRadial(cr, c, c - s * 0.1, s * 0.6, Lighter(Hex(look.background), 0.3), Hex(look.background));
    HairBack(cr, look, c, s);
    // Shoulders and neck.
    cairo_arc(cr, c, c + s * 0.52, s * 0.3, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    SetColor(cr, Darker(Hex(look.background), 0.35));
    cairo_fill(cr);
    // Spans 0.1 to 0.24 s below the centre, overlapping the shoulders' top at 0.22 s, and the head
    // drawn later covers its upper end.
    RoundedRect(cr, c - s * 0.06, c + s * 0.1, s * 0.12, s * 0.14, s * 0.04);
    SetColor(cr, Darker(Hex(look.skin), 0.12));
    cairo_fill(cr);
    for (double side : {-1.0, 1.0}) Circle(cr, c + side * s * 0.19, c + s * 0.0, s * 0.04);
    SetColor(cr, Hex(look.skin));
    cairo_fill(cr);
    // The squeeze applies to the path alone; after the restore the gradient is placed in
    // unsqueezed units.
    cairo_save(cr);
    cairo_translate(cr, c, c - s * 0.02);
    cairo_scale(cr, 0.92, 1.0);
    Circle(cr, 0, 0, s * 0.2);
    cairo_restore(cr);
    FillRadial(cr, c - s * 0.05, c - s * 0.08, s * 0.26, Lighter(Hex(look.skin), 0.15), Hex(look.skin));
    FaceFeatures(cr, look, c, s);
    HairFront(cr, look, c, s);
    cairo_restore(cr);
    // The stroke covers about 0.417 to 0.467 s from the centre, which hides the clip's edge at
    // 0.423 s.
    Circle(cr, c, c, r * 0.96);
    SetColor(cr, kWhite);
    cairo_set_line_width(cr, s * 0.05);
    cairo_stroke(cr);
}

}  // namespace

void AddAvatarSprites(SpriteList& list) {
    for (int i = 0; i < kAvatarCount; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "UserIcon_%02d", i + 1);
        // Names count from 1 but the parameter from 0: i = 0 registers UserIcon_01 with the first
        // look.
        list.push_back({name, 160, 160, PaintAvatar, i});
    }
}

}  // namespace art
