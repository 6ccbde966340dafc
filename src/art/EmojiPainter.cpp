// The emoji reactions: sixteen round faces named "Emoji_<name>" (the name the players send).
#include <array>
#include <cmath>
#include <string>

#include "art/Draw.h"
#include "art/SpriteDef.h"

namespace art {

namespace {

using namespace draw;

// The faces PaintFeatures can draw. Its switch has no default, so a value added here without a
// case of its own gives a face with no eyes or mouth. A new face also needs a row in kEmojis,
// since sprites are made from that table and not from this enum.
enum class Face {
    Smile, Laugh, Wink, Love, Cool, Angry, Cry, Shock, Think, Sleepy, Kiss, Tongue, Sad, Party, Nervous, StarStruck
};

// Ties the text used in the sprite name to the features to draw, so the two can differ without
// breaking the lookup.
struct EmojiDef {
    const char* name;
    Face face;
};

// A row's index is what AddEmojiSprites stores in the sprite and PaintEmoji uses to find the face
// again. The order of rows is therefore free, even against the enum. The size is written out: one
// row too many fails to compile, but one too few leaves a last row with a null name, which must
// not reach the string concatenation in AddEmojiSprites.
constexpr std::array<EmojiDef, 16> kEmojis{{
    {"Smile", Face::Smile}, {"Laugh", Face::Laugh}, {"Wink", Face::Wink}, {"Love", Face::Love},
    {"Cool", Face::Cool}, {"Angry", Face::Angry}, {"Cry", Face::Cry}, {"Shock", Face::Shock},
    {"Think", Face::Think}, {"Sleepy", Face::Sleepy}, {"Kiss", Face::Kiss}, {"Tongue", Face::Tongue},
    {"Sad", Face::Sad}, {"Party", Face::Party}, {"Nervous", Face::Nervous}, {"StarStruck", Face::StarStruck}}};

constexpr Rgba kFeature = Hex(0x5D3A1A);

// Strokes the path built so far with round ends and corners, and empties it. It uses the source
// colour that is current, so the colour has to be set first. Width, cap and join stay set on the
// context afterwards.
void Line(cairo_t* cr, double width) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Two upright oval eyes, each with a white highlight. Here and in the other helpers c is the
// centre for both x and y, and s is the full sprite width, so the features scale with the sprite.
void DotEyes(cairo_t* cr, double c, double s) {
    for (double side : {-1.0, 1.0}) {
        // The squeeze applies only while the path is built: a radius of 0.075 s becomes a
        // half-width of about 0.056 s. Restoring before the fill keeps the finished oval, because
        // cairo stores path points already transformed.
        cairo_save(cr);
        cairo_translate(cr, c + side * s * 0.16, c - s * 0.08);
        cairo_scale(cr, 0.75, 1.0);
        Circle(cr, 0, 0, s * 0.075);
        cairo_restore(cr);
        SetColor(cr, kFeature);
        cairo_fill(cr);
        // The 0.02 s shift is not multiplied by side, so both highlights sit to the right, as if
        // lit from one direction.
        Circle(cr, c + side * s * 0.16 + s * 0.02, c - s * 0.11, s * 0.022);
        SetColor(cr, kWhite);
        cairo_fill(cr);
    }
}

void HappyEyes(cairo_t* cr, double c, double s) {
    for (double side : {-1.0, 1.0}) {
        // Cairo angles run clockwise from the right with y pointing down, so 1.1 pi to 1.9 pi
        // passes over the top and gives an arched eye.
        cairo_arc(cr, c + side * s * 0.16, c - s * 0.04, s * 0.075, M_PI * 1.1, M_PI * 1.9);
        SetColor(cr, kFeature);
        Line(cr, s * 0.04);
    }
}

void ClosedEyes(cairo_t* cr, double c, double s) {
    for (double side : {-1.0, 1.0}) {
        // The angles 0.15 pi to 0.85 pi pass through the bottom of the circle, so the lid curves
        // downwards, the reverse of HappyEyes.
        cairo_arc(cr, c + side * s * 0.16, c - s * 0.1, s * 0.07, M_PI * 0.15, M_PI * 0.85);
        SetColor(cr, kFeature);
        Line(cr, s * 0.035);
    }
}

// The width is the radius of the arc as a fraction of s, not the span of the mouth. With 0.22 the
// lowest point is at c + 0.24 s, and the ends are about 0.18 s either side of the centre.
void SmileMouth(cairo_t* cr, double c, double s, double width) {
    cairo_arc(cr, c, c + s * 0.02, s * width, M_PI * 0.2, M_PI * 0.8);
    SetColor(cr, kFeature);
    Line(cr, s * 0.04);
}

void OpenLaugh(cairo_t* cr, double c, double s) {
    cairo_move_to(cr, c - s * 0.24, c + s * 0.08);
    cairo_curve_to(cr, c - s * 0.2, c + s * 0.36, c + s * 0.2, c + s * 0.36, c + s * 0.24, c + s * 0.08);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x6D2A1A));
    // The path is kept after the fill because the same outline becomes the clip for the tongue and
    // teeth.
    cairo_fill_preserve(cr);
    // Restoring the saved state is what removes the clip. Without this pair, everything painted
    // later would be cut to the shape of the mouth.
    cairo_save(cr);
    cairo_clip(cr);
    // The curve reaches down to c + 0.29 s and this circle starts at c + 0.21 s, so only a cap
    // 0.08 s high shows as the tongue.
    Circle(cr, c, c + s * 0.34, s * 0.13);
    SetColor(cr, Hex(0xFF7A85));
    cairo_fill(cr);
    // The strip starts 0.02 s above the edge of the mouth, and the clip trims it there, so the
    // teeth meet the upper lip exactly and 0.04 s of their height remains.
    cairo_rectangle(cr, c - s * 0.24, c + s * 0.06, s * 0.48, s * 0.06);
    SetColor(cr, kWhite);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Heart(cairo_t* cr, double x, double y, double size, Rgba color) {
    HeartPath(cr, x, y, size);
    SetColor(cr, color);
    cairo_fill(cr);
}

// The drop is pointed at y - size and rounded at y + 0.8 size. The second curve mirrors the first
// back to the tip, so the control points of both must change together.
void Tear(cairo_t* cr, double x, double y, double size) {
    cairo_move_to(cr, x, y - size);
    cairo_curve_to(cr, x + size * 0.9, y + size * 0.1, x + size * 0.6, y + size * 0.8, x, y + size * 0.8);
    cairo_curve_to(cr, x - size * 0.6, y + size * 0.8, x - size * 0.9, y + size * 0.1, x, y - size);
    cairo_close_path(cr);
    FillVertical(cr, Hex(0xB3E5FC), Hex(0x29B6F6), y - size, y + size);
}

// Draws the eyes, mouth and extras over a disc that is already painted. Each case sets its own
// colours and leaves the path empty, as the next shape would otherwise include leftover segments.
void PaintFeatures(cairo_t* cr, Face face, double c, double s) {
    switch (face) {
        case Face::Smile:
            DotEyes(cr, c, s);
            SmileMouth(cr, c, s, 0.22);
            break;
        case Face::Laugh:
            HappyEyes(cr, c, s);
            OpenLaugh(cr, c, s);
            Tear(cr, c - s * 0.33, c + s * 0.02, s * 0.06);
            Tear(cr, c + s * 0.33, c + s * 0.02, s * 0.06);
            break;
        case Face::Wink:
            Circle(cr, c - s * 0.16, c - s * 0.08, s * 0.065);
            SetColor(cr, kFeature);
            cairo_fill(cr);
            cairo_arc(cr, c + s * 0.16, c - s * 0.04, s * 0.075, M_PI * 1.1, M_PI * 1.9);
            Line(cr, s * 0.04);
            SmileMouth(cr, c, s, 0.22);
            break;
        case Face::Love:
            Heart(cr, c - s * 0.16, c - s * 0.08, s * 0.2, Hex(0xE53935));
            Heart(cr, c + s * 0.16, c - s * 0.08, s * 0.2, Hex(0xE53935));
            SmileMouth(cr, c, s, 0.2);
            break;
        case Face::Cool:
            cairo_move_to(cr, c - s * 0.36, c - s * 0.14);
            cairo_line_to(cr, c + s * 0.36, c - s * 0.14);
            SetColor(cr, Hex(0x212121));
            Line(cr, s * 0.035);
            for (double side : {-1.0, 1.0}) {
                // The lenses span 0.03 s to 0.31 s on each side of the centre, and the bar drawn
                // before them bridges the gap between.
                RoundedRect(cr, c + side * s * 0.17 - s * 0.14, c - s * 0.15, s * 0.28, s * 0.16, s * 0.07);
                FillVertical(cr, Hex(0x424242), Hex(0x000000), c - s * 0.15, c);
            }
            SmileMouth(cr, c + s * 0.02, s, 0.18);
            break;
        case Face::Angry:
            for (double side : {-1.0, 1.0}) {
                // The outer end is higher (0.22 s above centre) than the inner one (0.14 s), which
                // slants both brows down towards the middle.
                cairo_move_to(cr, c + side * s * 0.28, c - s * 0.22);
                cairo_line_to(cr, c + side * s * 0.08, c - s * 0.14);
                SetColor(cr, kFeature);
                Line(cr, s * 0.05);
            }
            DotEyes(cr, c, s);
            cairo_arc(cr, c, c + s * 0.3, s * 0.16, M_PI * 1.2, M_PI * 1.8);
            Line(cr, s * 0.045);
            break;
        case Face::Cry:
            ClosedEyes(cr, c, s);
            Tear(cr, c - s * 0.2, c + s * 0.06, s * 0.08);
            Tear(cr, c + s * 0.2, c + s * 0.06, s * 0.08);
            cairo_arc(cr, c, c + s * 0.32, s * 0.13, M_PI * 1.15, M_PI * 1.85);
            SetColor(cr, kFeature);
            Line(cr, s * 0.04);
            break;
        case Face::Shock:
            for (double side : {-1.0, 1.0}) {
                Circle(cr, c + side * s * 0.16, c - s * 0.1, s * 0.085);
                SetColor(cr, kWhite);
                // Keeping the path lets the same circle be outlined next. The pupil then uses the
                // outline colour, which is still current.
                cairo_fill_preserve(cr);
                SetColor(cr, kFeature);
                cairo_set_line_width(cr, s * 0.02);
                cairo_stroke(cr);
                Circle(cr, c + side * s * 0.16, c - s * 0.1, s * 0.04);
                cairo_fill(cr);
            }
            cairo_save(cr);
            cairo_translate(cr, c, c + s * 0.18);
            cairo_scale(cr, 0.8, 1.0);
            Circle(cr, 0, 0, s * 0.1);
            cairo_restore(cr);
            SetColor(cr, Hex(0x6D2A1A));
            cairo_fill(cr);
            break;
        case Face::Think:
            DotEyes(cr, c, s);
            cairo_move_to(cr, c + s * 0.06, c - s * 0.26);
            cairo_line_to(cr, c + s * 0.26, c - s * 0.3);
            SetColor(cr, kFeature);
            Line(cr, s * 0.04);
            cairo_move_to(cr, c - s * 0.12, c + s * 0.2);
            cairo_line_to(cr, c + s * 0.14, c + s * 0.15);
            Line(cr, s * 0.04);
            Circle(cr, c + s * 0.3, c + s * 0.36, s * 0.09);
            SetColor(cr, Hex(0xFFB300));
            cairo_fill(cr);
            break;
        case Face::Sleepy:
            ClosedEyes(cr, c, s);
            Circle(cr, c, c + s * 0.2, s * 0.05);
            SetColor(cr, kFeature);
            cairo_fill(cr);
            Text(cr, "z", c + s * 0.3, c - s * 0.32, s * 0.16, Weight::Bold, Hex(0x1E88E5));
            Text(cr, "z", c + s * 0.4, c - s * 0.42, s * 0.11, Weight::Bold, Hex(0x1E88E5));
            break;
        case Face::Kiss:
            DotEyes(cr, c, s);
            cairo_move_to(cr, c - s * 0.03, c + s * 0.1);
            // The two curves meet at the point (c, c + 0.19 s) and both bulge to the right, which
            // makes the puckered lips.
            cairo_curve_to(cr, c + s * 0.1, c + s * 0.12, c + s * 0.1, c + s * 0.18, c, c + s * 0.19);
            cairo_curve_to(cr, c + s * 0.1, c + s * 0.2, c + s * 0.1, c + s * 0.27, c - s * 0.03, c + s * 0.28);
            SetColor(cr, kFeature);
            Line(cr, s * 0.035);
            Heart(cr, c + s * 0.3, c + s * 0.1, s * 0.14, Hex(0xE53935));
            break;
        case Face::Tongue:
            HappyEyes(cr, c, s);
            cairo_move_to(cr, c - s * 0.2, c + s * 0.12);
            cairo_line_to(cr, c + s * 0.2, c + s * 0.12);
            SetColor(cr, kFeature);
            Line(cr, s * 0.04);
            // The corner radius is half the 0.16 s width, so the tongue ends in a full half
            // circle. It is painted after the mouth line so that it overlaps it.
            RoundedRect(cr, c - s * 0.08, c + s * 0.12, s * 0.16, s * 0.18, s * 0.08);
            SetColor(cr, Hex(0xFF5C7A));
            cairo_fill(cr);
            break;
        case Face::Sad:
            DotEyes(cr, c, s);
            cairo_arc(cr, c, c + s * 0.34, s * 0.16, M_PI * 1.2, M_PI * 1.8);
            SetColor(cr, kFeature);
            Line(cr, s * 0.04);
            break;
        case Face::Party:
            HappyEyes(cr, c, s);
            SmileMouth(cr, c, s, 0.22);
            cairo_move_to(cr, c + s * 0.08, c - s * 0.36);
            cairo_line_to(cr, c + s * 0.34, c - s * 0.52);
            cairo_line_to(cr, c + s * 0.3, c - s * 0.22);
            cairo_close_path(cr);
            FillVertical(cr, Hex(0xB388FF), Hex(0x7C4DFF), c - s * 0.5, c - s * 0.2);
            Circle(cr, c + s * 0.34, c - s * 0.52, s * 0.05);
            SetColor(cr, kGold);
            cairo_fill(cr);
            for (int i = 0; i < 5; ++i) {
                // Five squares step 0.08 s to the right while i % 2 moves every second one down by
                // 0.08 s and turns it blue, giving three red and two blue. The corner radius of 1
                // does not scale with s.
                RoundedRect(cr, c - s * 0.42 + i * s * 0.08, c - s * 0.42 + (i % 2) * s * 0.08, s * 0.04, s * 0.04, 1);
                SetColor(cr, i % 2 ? Hex(0x1E88E5) : Hex(0xE53935));
                cairo_fill(cr);
            }
            break;
        case Face::Nervous:
            DotEyes(cr, c, s);
            cairo_move_to(cr, c - s * 0.2, c + s * 0.2);
            // Odd steps go to 0.15 and even ones to 0.2, so from the start at 0.2 the heights run
            // 0.15, 0.2, 0.15, 0.2 and form a zigzag.
            for (int i = 1; i <= 4; ++i) cairo_line_to(cr, c - s * 0.2 + i * s * 0.1, c + s * (i % 2 ? 0.15 : 0.2));
            SetColor(cr, kFeature);
            Line(cr, s * 0.035);
            Tear(cr, c + s * 0.32, c - s * 0.26, s * 0.07);
            break;
        case Face::StarStruck:
            for (double side : {-1.0, 1.0}) {
                StarPath(cr, c + side * s * 0.16, c - s * 0.08, s * 0.11, s * 0.05, 5);
                SetColor(cr, Hex(0xFF8F00));
                cairo_fill(cr);
            }
            OpenLaugh(cr, c, s);
            break;
    }
}

// Paints from back to front: shadow, disc, rim, cheeks, features, then gloss over everything. For
// a width of 128 the centre is 64 and the radius about 56, which leaves a margin for the shadow.
// Only the width is read, so the sprite must be square.
void PaintEmoji(cairo_t* cr, const SpriteDef& def) {
    const double s = def.fWidth, c = s / 2, r = s * 0.44;
    // The index is not range checked, so iParam has to be a valid row of kEmojis, as
    // AddEmojiSprites supplies.
    const Face face = kEmojis[static_cast<size_t>(def.iParam)].face;
    SoftShadow(cr, [&](cairo_t* x) { Circle(x, c, c, r); }, 0, s * 0.03, s * 0.03, Hex(0x000000, 0.35));
    Circle(cr, c, c, r);
    if (face == Face::Angry) {
        FillRadial(cr, c - r * 0.3, c - r * 0.4, r * 1.6, Hex(0xFFAB91), Hex(0xE64A19));
    } else {
        FillRadial(cr, c - r * 0.3, c - r * 0.4, r * 1.6, Hex(0xFFF176), Hex(0xFFB300));
    }
    Circle(cr, c, c, r);
    SetColor(cr, Hex(0xC77800, 0.7));
    cairo_set_line_width(cr, s * 0.015);
    cairo_stroke(cr);
    if (face == Face::Love || face == Face::Kiss || face == Face::Smile) {
        for (double side : {-1.0, 1.0}) {
            Circle(cr, c + side * s * 0.27, c + s * 0.08, s * 0.06);
            SetColor(cr, Hex(0xFF7043, 0.35));
            cairo_fill(cr);
        }
    }
    PaintFeatures(cr, face, c, s);
    DiscGloss(cr, c, c, r, 0.35);
}

}  // namespace

// Appends one square sprite per table row. The loop index travels along as the parameter, which
// lets one paint function serve them all.
void AddEmojiSprites(SpriteList& list) {
    for (int i = 0; i < static_cast<int>(kEmojis.size()); ++i) {
        list.push_back({std::string("Emoji_") + kEmojis[static_cast<size_t>(i)].name, 128, 128, PaintEmoji, i});
    }
}

}  // namespace art
