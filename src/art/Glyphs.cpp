/*
 * Draws button symbols as cairo paths whose coordinates are fractions of the box size s around a
 * centre point. Draw is the single entry: it clears the path, picks the shape by kind and paints
 * it, with small helpers for the parts that several kinds share. No colour is set here, so the
 * caller must set the source first. Transforms are undone before Draw returns, but line width, cap
 * and join stay changed, and kinds that switch the fill rule leave it at winding, whatever it was
 * before.
 */
#include "art/Glyphs.h"

#include <cmath>

#include "art/Draw.h"

namespace art::glyph {

namespace {

using namespace draw;

// Strokes and empties the current path. Because the path is consumed, successive strokes in one
// glyph can have different widths.
void Stroke(cairo_t* cr, double width) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Traces the box and the flared cone as one outline. It ends at 0.02 s right of cx, which keeps
// the right half free for the sound waves or the cross that Draw adds.
void Speaker(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.42, cy - s * 0.14);
    cairo_line_to(cr, cx - s * 0.22, cy - s * 0.14);
    cairo_line_to(cr, cx + s * 0.02, cy - s * 0.36);
    cairo_line_to(cr, cx + s * 0.02, cy + s * 0.36);
    cairo_line_to(cr, cx - s * 0.22, cy + s * 0.14);
    cairo_line_to(cr, cx - s * 0.42, cy + s * 0.14);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Two joined notes. The oval heads go into one path and are filled together, then the stems with
// the upper beam are stroked as one line, and a second beam follows.
void Note(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx - s * 0.2, cy + s * 0.26);
    cairo_scale(cr, 1.25, 1.0);
    Circle(cr, 0, 0, s * 0.13);
    // The stretch has to be undone before anything is stroked, since cairo applies the transform
    // in force at stroke time to the pen, and the stems would come out uneven in width.
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, cx + s * 0.22, cy + s * 0.16);
    cairo_scale(cr, 1.25, 1.0);
    Circle(cr, 0, 0, s * 0.13);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_move_to(cr, cx - s * 0.06, cy + s * 0.26);
    cairo_line_to(cr, cx - s * 0.06, cy - s * 0.3);
    cairo_line_to(cr, cx + s * 0.36, cy - s * 0.4);
    cairo_line_to(cr, cx + s * 0.36, cy + s * 0.16);
    Stroke(cr, s * 0.09);
    // Runs 0.14 s below the upper beam at both ends (-0.16 against -0.3, -0.26 against -0.4), so
    // the two stay parallel.
    cairo_move_to(cr, cx - s * 0.06, cy - s * 0.16);
    cairo_line_to(cr, cx + s * 0.36, cy - s * 0.26);
    Stroke(cr, s * 0.09);
}

// Crosses the glyph from upper left to lower right, in the same source as what lies beneath.
void Slash(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.4, cy - s * 0.4);
    cairo_line_to(cr, cx + s * 0.4, cy + s * 0.4);
    Stroke(cr, s * 0.1);
}

}  // namespace

// The switch has no default, so a kind without a case draws nothing.
void Draw(cairo_t* cr, Kind kind, double cx, double cy, double s) {
    // Segments the caller left in the path would otherwise be painted as part of the glyph.
    cairo_new_path(cr);
    switch (kind) {
        case Kind::Pause:
            // The bars cover -0.28 to -0.09 and 0.09 to 0.28, so they are symmetric although
            // RoundedRect takes the left edge.
            RoundedRect(cr, cx - s * 0.28, cy - s * 0.32, s * 0.19, s * 0.64, s * 0.05);
            RoundedRect(cr, cx + s * 0.09, cy - s * 0.32, s * 0.19, s * 0.64, s * 0.05);
            cairo_fill(cr);
            break;
        case Kind::Info:
            Circle(cr, cx, cy - s * 0.28, s * 0.08);
            cairo_fill(cr);
            RoundedRect(cr, cx - s * 0.075, cy - s * 0.12, s * 0.15, s * 0.48, s * 0.05);
            cairo_fill(cr);
            break;
        case Kind::Back:
            // Shaft and head are separate subpaths of one stroke, so the place where they overlap
            // is painted once, even with a translucent source.
            cairo_move_to(cr, cx + s * 0.32, cy);
            cairo_line_to(cr, cx - s * 0.3, cy);
            cairo_move_to(cr, cx - s * 0.05, cy - s * 0.28);
            cairo_line_to(cr, cx - s * 0.32, cy);
            cairo_line_to(cr, cx - s * 0.05, cy + s * 0.28);
            Stroke(cr, s * 0.13);
            break;
        case Kind::Close:
            cairo_move_to(cr, cx - s * 0.25, cy - s * 0.25);
            cairo_line_to(cr, cx + s * 0.25, cy + s * 0.25);
            cairo_move_to(cr, cx + s * 0.25, cy - s * 0.25);
            cairo_line_to(cr, cx - s * 0.25, cy + s * 0.25);
            Stroke(cr, s * 0.14);
            break;
        case Kind::Share:
            cairo_move_to(cr, cx + s * 0.22, cy - s * 0.26);
            cairo_line_to(cr, cx - s * 0.22, cy);
            cairo_line_to(cr, cx + s * 0.22, cy + s * 0.26);
            Stroke(cr, s * 0.07);
            // The discs come after the links and cover their ends; at a radius of 0.12 s they are
            // wider than the 0.07 s line.
            Circle(cr, cx + s * 0.22, cy - s * 0.26, s * 0.12);
            Circle(cr, cx - s * 0.22, cy, s * 0.12);
            Circle(cr, cx + s * 0.22, cy + s * 0.26, s * 0.12);
            cairo_fill(cr);
            break;
        case Kind::Play:
            cairo_move_to(cr, cx - s * 0.2, cy - s * 0.32);
            cairo_line_to(cr, cx + s * 0.32, cy);
            cairo_line_to(cr, cx - s * 0.2, cy + s * 0.32);
            cairo_close_path(cr);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_width(cr, s * 0.08);
            // Stroking the outline with round joins before filling softens the corners and adds
            // 0.04 s on each side. The triangle reaches further right than left, which puts its
            // centre of area only about 0.03 s from cx.
            cairo_stroke_preserve(cr);
            cairo_fill(cr);
            break;
        case Kind::Edit:
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            // The pencil is laid out along the x axis, and the negative angle turns its point up
            // and to the right.
            cairo_rotate(cr, -M_PI / 4);
            RoundedRect(cr, -s * 0.3, -s * 0.1, s * 0.5, s * 0.2, s * 0.03);
            cairo_fill(cr);
            // The body ends at 0.2 s and the tip begins at 0.25 s, so a thin gap separates them.
            cairo_move_to(cr, s * 0.25, -s * 0.1);
            cairo_line_to(cr, s * 0.42, 0);
            cairo_line_to(cr, s * 0.25, s * 0.1);
            cairo_close_path(cr);
            cairo_fill(cr);
            cairo_restore(cr);
            // The underline is added after the restore, so it is level and not tilted with the
            // pencil.
            cairo_move_to(cr, cx - s * 0.38, cy + s * 0.38);
            cairo_line_to(cr, cx + s * 0.1, cy + s * 0.38);
            Stroke(cr, s * 0.06);
            break;
        // Both signs share the horizontal bar, and only Plus adds the upright before the common
        // stroke.
        case Kind::Plus:
        case Kind::Minus:
            cairo_move_to(cr, cx - s * 0.28, cy);
            cairo_line_to(cr, cx + s * 0.28, cy);
            if (kind == Kind::Plus) {
                cairo_move_to(cr, cx, cy - s * 0.28);
                cairo_line_to(cr, cx, cy + s * 0.28);
            }
            Stroke(cr, s * 0.15);
            break;
        case Kind::Smile:
            Circle(cr, cx, cy, s * 0.36);
            Stroke(cr, s * 0.08);
            Circle(cr, cx - s * 0.13, cy - s * 0.1, s * 0.06);
            Circle(cr, cx + s * 0.13, cy - s * 0.1, s * 0.06);
            cairo_fill(cr);
            cairo_arc(cr, cx, cy + s * 0.02, s * 0.2, 0.2 * M_PI, 0.8 * M_PI);
            Stroke(cr, s * 0.07);
            break;
        case Kind::Star:
            StarPath(cr, cx, cy + s * 0.03, s * 0.4, s * 0.17, 5);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_width(cr, s * 0.05);
            cairo_stroke_preserve(cr);
            cairo_fill(cr);
            break;
        case Kind::Question:
            // The arc starts at the left, goes over the top and ends 0.3 pi past the right side.
            // Cairo keeps its end as the current point, so the next line continues from there to
            // the stem.
            cairo_arc(cr, cx, cy - s * 0.14, s * 0.18, M_PI, 2.3 * M_PI);
            cairo_line_to(cr, cx, cy + s * 0.12);
            Stroke(cr, s * 0.12);
            Circle(cr, cx, cy + s * 0.32, s * 0.075);
            cairo_fill(cr);
            break;
        case Kind::Home:
            cairo_move_to(cr, cx, cy - s * 0.36);
            cairo_line_to(cr, cx + s * 0.38, cy - s * 0.02);
            cairo_line_to(cr, cx + s * 0.26, cy - s * 0.02);
            cairo_line_to(cr, cx + s * 0.26, cy + s * 0.34);
            // From here the outline steps in and up to leave a doorway 0.16 s wide. The later
            // stroke takes 0.02 s off each side of it.
            cairo_line_to(cr, cx + s * 0.08, cy + s * 0.34);
            cairo_line_to(cr, cx + s * 0.08, cy + s * 0.12);
            cairo_line_to(cr, cx - s * 0.08, cy + s * 0.12);
            cairo_line_to(cr, cx - s * 0.08, cy + s * 0.34);
            cairo_line_to(cr, cx - s * 0.26, cy + s * 0.34);
            cairo_line_to(cr, cx - s * 0.26, cy - s * 0.02);
            cairo_line_to(cr, cx - s * 0.38, cy - s * 0.02);
            cairo_close_path(cr);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_width(cr, s * 0.04);
            cairo_stroke_preserve(cr);
            cairo_fill(cr);
            break;
        case Kind::Replay:
            // Covers 1.7 pi of the circle, leaving a gap of 54 degrees centred on the top. The
            // filled triangle then sits over the right-hand end of the arc.
            cairo_arc(cr, cx, cy, s * 0.27, -0.35 * M_PI, 1.35 * M_PI);
            Stroke(cr, s * 0.11);
            cairo_move_to(cr, cx + s * 0.1, cy - s * 0.42);
            cairo_line_to(cr, cx + s * 0.34, cy - s * 0.28);
            cairo_line_to(cr, cx + s * 0.1, cy - s * 0.1);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case Kind::SpeakerOn:
            // Moved 0.06 s left so that speaker and waves together look centred in the box.
            Speaker(cr, cx - s * 0.06, cy, s);
            cairo_arc(cr, cx - s * 0.02, cy, s * 0.2, -0.3 * M_PI, 0.3 * M_PI);
            // Each wave needs its own stroke: a second cairo_arc in the same path would be joined
            // to the end of the first by a straight line.
            Stroke(cr, s * 0.07);
            cairo_arc(cr, cx - s * 0.02, cy, s * 0.36, -0.3 * M_PI, 0.3 * M_PI);
            Stroke(cr, s * 0.07);
            break;
        case Kind::SpeakerOff:
            Speaker(cr, cx - s * 0.08, cy, s);
            // The cross is centred 0.25 s to the right, clear of the cone, which ends 0.06 s left
            // of cx after the shift.
            cairo_move_to(cr, cx + s * 0.12, cy - s * 0.14);
            cairo_line_to(cr, cx + s * 0.38, cy + s * 0.14);
            cairo_move_to(cr, cx + s * 0.38, cy - s * 0.14);
            cairo_line_to(cr, cx + s * 0.12, cy + s * 0.14);
            Stroke(cr, s * 0.08);
            break;
        case Kind::NoteOn:
            Note(cr, cx, cy, s);
            break;
        case Kind::NoteOff:
            Note(cr, cx, cy, s);
            Slash(cr, cx, cy, s);
            break;
        case Kind::Picture:
            RoundedRect(cr, cx - s * 0.38, cy - s * 0.3, s * 0.76, s * 0.6, s * 0.08);
            Stroke(cr, s * 0.07);
            // Two peaks with a dip between them. The base at 0.22 s stays above the inner edge of
            // the frame, at 0.265 s.
            cairo_move_to(cr, cx - s * 0.3, cy + s * 0.22);
            cairo_line_to(cr, cx - s * 0.08, cy - s * 0.04);
            cairo_line_to(cr, cx + s * 0.06, cy + s * 0.1);
            cairo_line_to(cr, cx + s * 0.16, cy);
            cairo_line_to(cr, cx + s * 0.3, cy + s * 0.22);
            cairo_close_path(cr);
            cairo_fill(cr);
            Circle(cr, cx + s * 0.16, cy - s * 0.14, s * 0.07);
            cairo_fill(cr);
            break;
        case Kind::Check:
            cairo_move_to(cr, cx - s * 0.3, cy + s * 0.02);
            cairo_line_to(cr, cx - s * 0.08, cy + s * 0.24);
            cairo_line_to(cr, cx + s * 0.32, cy - s * 0.24);
            Stroke(cr, s * 0.14);
            break;
        case Kind::Backspace:
            cairo_move_to(cr, cx - s * 0.4, cy);
            cairo_line_to(cr, cx - s * 0.18, cy - s * 0.24);
            cairo_line_to(cr, cx + s * 0.38, cy - s * 0.24);
            cairo_line_to(cr, cx + s * 0.38, cy + s * 0.24);
            cairo_line_to(cr, cx - s * 0.18, cy + s * 0.24);
            cairo_close_path(cr);
            Stroke(cr, s * 0.07);
            cairo_move_to(cr, cx - s * 0.02, cy - s * 0.1);
            cairo_line_to(cr, cx + s * 0.18, cy + s * 0.1);
            cairo_move_to(cr, cx + s * 0.18, cy - s * 0.1);
            cairo_line_to(cr, cx - s * 0.02, cy + s * 0.1);
            Stroke(cr, s * 0.07);
            break;
        case Kind::Video:
            // The body ends at 0.16 s and the lens starts at 0.18 s, so a narrow slit parts them.
            RoundedRect(cr, cx - s * 0.4, cy - s * 0.24, s * 0.56, s * 0.48, s * 0.08);
            cairo_fill(cr);
            cairo_move_to(cr, cx + s * 0.18, cy - s * 0.06);
            cairo_line_to(cr, cx + s * 0.4, cy - s * 0.2);
            cairo_line_to(cr, cx + s * 0.4, cy + s * 0.2);
            cairo_line_to(cr, cx + s * 0.18, cy + s * 0.06);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case Kind::Wifi:
            for (int i = 0; i < 3; ++i) {
                // Radii of 0.18, 0.36 and 0.54 s share the dot's centre, and each arc spans the 90
                // degrees around the top. Stroking inside the loop keeps the arcs from being
                // linked.
                cairo_arc(cr, cx, cy + s * 0.3, s * (0.18 + 0.18 * i), 1.25 * M_PI, 1.75 * M_PI);
                Stroke(cr, s * 0.09);
            }
            Circle(cr, cx, cy + s * 0.3, s * 0.07);
            cairo_fill(cr);
            break;
        case Kind::Gear:
            StarPath(cr, cx, cy, s * 0.4, s * 0.3, 8, 0);
            Circle(cr, cx, cy, s * 0.13);
            // Points inside both the toothed outline and the circle are enclosed twice, which
            // even-odd leaves empty, so the hub becomes a hole showing the background.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_fill(cr);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            break;
        case Kind::Shapes:
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            for (int c = 0; c < 4; ++c) {
                // The parity of c picks the column and c < 2 the row: c = 2 gives -0.2 and 0.2,
                // the lower left. The marks are filled one at a time.
                draw::PatternMarkPath(cr, c, cx + s * (c % 2 == 0 ? -0.2 : 0.2), cy + s * (c < 2 ? -0.2 : 0.2), s * 0.16);
                cairo_fill(cr);
            }
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            break;
        case Kind::Dice:
            RoundedRect(cr, cx - s * 0.36, cy - s * 0.36, s * 0.72, s * 0.72, s * 0.14);
            for (double dx : {-0.18, 0.18}) {
                for (double dy : {-0.18, 0.18}) {
                    // Starting a new subpath drops the current point, so no line can join a pip to
                    // the shape before it.
                    cairo_new_sub_path(cr);
                    Circle(cr, cx + s * dx, cy + s * dy, s * 0.065);
                }
            }
            cairo_new_sub_path(cr);
            Circle(cr, cx, cy, s * 0.065);
            // The five pips are cut out of the body rather than painted. They must not overlap
            // each other, because an area enclosed three times would be filled again.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_fill(cr);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            break;
    }
}

}  // namespace art::glyph
