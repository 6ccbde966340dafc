/*
 * Builds paths, gradients, soft shadows and text on a cairo context that the caller owns. The
 * shape functions leave a path for the caller to stroke or fill, for example with FillVertical or
 * FillRadial, which clear it again. SoftShadow runs the caller's path function on contexts of its
 * own, blurs the resulting mask with BlurA8 and paints it in one colour. Text and TextOutlined
 * share TextPath for the font and the centring. Nothing is kept between calls except on the
 * context, where source colour, font and line settings can stay changed.
 */
#include "art/Draw.h"

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <string>
#include <vector>

namespace art::draw {

namespace {

constexpr double kPi = 3.14159265358979323846;

// One horizontal box-blur pass over a row of `count` bytes, radius r.
void BoxBlurRow(uint8_t* row, int count, int r, std::vector<int>& scratch) {
    scratch.assign(row, row + count);
    // Rounded down, so results can come out one lower: for r = 1 it is 21845, and a solid run of
    // 255 gives 765 * 21845 >> 16 = 254. The result cannot exceed 255, so the cast to a byte loses
    // nothing.
    const int inverse = 65536 / (2 * r + 1);  // divide by the window as multiply and shift
    int sum = 0;
    // The window for byte 0 holds bytes 0 to r. What lies outside the row counts as zero while the
    // divisor stays 2r + 1, so the blur fades out at the ends.
    for (int i = 0; i <= r && i < count; ++i) sum += scratch[static_cast<size_t>(i)];
    for (int i = 0; i < count; ++i) {
        row[i] = static_cast<uint8_t>((sum * inverse) >> 16);
        const int out = i - r;
        const int in = i + r + 1;
        if (out >= 0) sum -= scratch[static_cast<size_t>(out)];
        if (in < count) sum += scratch[static_cast<size_t>(in)];
    }
}

// One vertical pass, walking rows so that memory is read in order: a running sum per column.
void BoxBlurColumns(uint8_t* data, int stride, int x0, int width, int y0, int height, int r,
                    std::vector<uint8_t>& copy, std::vector<int>& sums) {
    // Results are written over the source, so the sums have to read from a copy of the rectangle.
    copy.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::copy_n(data + static_cast<std::ptrdiff_t>(y0 + y) * stride + x0, width, copy.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    sums.assign(static_cast<size_t>(width), 0);
    const auto rowOf = [&](int y) { return copy.data() + static_cast<std::ptrdiff_t>(y) * width; };
    for (int y = 0; y <= r && y < height; ++y) {
        const uint8_t* src = rowOf(y);
        for (int x = 0; x < width; ++x) sums[static_cast<size_t>(x)] += src[x];
    }
    const int inverse = 65536 / (2 * r + 1);
    for (int y = 0; y < height; ++y) {
        uint8_t* dst = data + static_cast<std::ptrdiff_t>(y0 + y) * stride + x0;
        for (int x = 0; x < width; ++x) dst[x] = static_cast<uint8_t>((sums[static_cast<size_t>(x)] * inverse) >> 16);
        // Slides each column's window down one row: row y - r leaves and row y + r + 1 enters, if
        // they exist.
        if (y - r >= 0) {
            const uint8_t* src = rowOf(y - r);
            for (int x = 0; x < width; ++x) sums[static_cast<size_t>(x)] -= src[x];
        }
        if (y + r + 1 < height) {
            const uint8_t* src = rowOf(y + r + 1);
            for (int x = 0; x < width; ++x) sums[static_cast<size_t>(x)] += src[x];
        }
    }
}

// Two box passes each way give a soft, tent-shaped blur over the rectangle of an A8 surface.
void BlurA8(cairo_surface_t* surface, int x0, int y0, int x1, int y1, int radius) {
    if (radius < 1) return;
    // cairo must finish pending drawing before the bytes are touched directly, and the mark_dirty
    // call below tells it that they changed.
    cairo_surface_flush(surface);
    uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<int> scratch;
    std::vector<uint8_t> copy;
    // Two passes of half the radius together reach about the whole radius: 12 gives r = 6, a
    // window of 13 and a reach of 12 pixels.
    const int r = std::max(1, radius / 2);
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = y0; y < y1; ++y) BoxBlurRow(data + static_cast<std::ptrdiff_t>(y) * stride + x0, x1 - x0, r, scratch);
        BoxBlurColumns(data, stride, x0, x1 - x0, y0, y1 - y0, r, copy, scratch);
    }
    cairo_surface_mark_dirty(surface);
}

}  // namespace

// Leaves the mark as the current path without painting it, after dropping whatever path was there.
// An index other than 0 to 2 gives the square.
void PatternMarkPath(cairo_t* cr, int iColor, double cx, double cy, double r) {
    cairo_new_path(cr);
    switch (iColor) {
        case 0:  // a ring, so that it never reads as a square with soft corners
            Circle(cr, cx, cy, r * 0.9);
            cairo_new_sub_path(cr);
            // Both circles run the same way round, so the hole appears only under the even-odd
            // fill rule, which PatternMark sets. cairo's default winding rule would fill it.
            Circle(cr, cx, cy, r * 0.42);
            break;
        case 1:  // the triangle's centroid on the centre, so it looks centred in a disc
            cairo_move_to(cr, cx, cy - r * 1.05);
            cairo_line_to(cr, cx + r * 1.0, cy + r * 0.7);
            cairo_line_to(cr, cx - r * 1.0, cy + r * 0.7);
            cairo_close_path(cr);
            break;
        case 2:
            cairo_move_to(cr, cx, cy - r);
            cairo_line_to(cr, cx + r * 0.8, cy);
            cairo_line_to(cr, cx, cy + r);
            cairo_line_to(cr, cx - r * 0.8, cy);
            cairo_close_path(cr);
            break;
        default:
            cairo_rectangle(cr, cx - r * 0.75, cy - r * 0.75, r * 1.5, r * 1.5);
            break;
    }
}

void PatternMark(cairo_t* cr, int iColor, double cx, double cy, double r, Rgba fill, Rgba edge, double edgeWidth) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    PatternMarkPath(cr, iColor, cx, cy, r);
    SetColor(cr, edge);
    // A stroke is centred on its path, so twice the width is drawn and the fill then covers the
    // inner half, leaving edgeWidth visible.
    cairo_set_line_width(cr, edgeWidth * 2);
    cairo_stroke_preserve(cr);
    SetColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

Rgba PlayerColor(int iColor) {
    switch (iColor) {
        case 0: return kRed;
        case 1: return kGreen;
        case 2: return kYellow;
        default: return kBlue;
    }
}

// t is not clamped, and alpha is mixed as well: from 0.2 to 0.6 with t = 0.25 gives 0.3.
Rgba Mix(Rgba a, Rgba b, double t) {
    return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
}

Rgba Darker(Rgba c, double amount) {
    return Rgba{c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), c.a};
}

Rgba Lighter(Rgba c, double amount) {
    // Each channel moves by the given share of its distance to 1: 0.4 with amount 0.5 gives 0.7.
    // Alpha is kept.
    return Rgba{c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

Rgba WithAlpha(Rgba c, double a) { return Rgba{c.r, c.g, c.b, a}; }

void SetColor(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Too large a radius is cut to half the shorter side, so a caller gets a pill or disc by
    // passing a big value: 412 x 124 with radius 65 uses 62.
    const double r = std::min({radius, w / 2, h / 2});
    // Without this, cairo_arc would draw a line from the current point to the first arc. Between
    // the arcs those automatic lines are wanted: they form the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int iPoints,
              double angleRad) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < iPoints * 2; ++i) {
        const double r = (i % 2 == 0) ? rOuter : rInner;
        // Tips and inner corners alternate in steps of pi / iPoints, 36 degrees for five points.
        // The default angle of -pi/2 puts the first tip at the top, as y grows downwards.
        const double a = angleRad + i * kPi / iPoints;
        if (i == 0) {
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        } else {
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

void HeartPath(cairo_t* cr, double cx, double cy, double size) {
    const double s = size / 2;
    cairo_new_sub_path(cr);
    // Starts at the lower tip, goes up the left side to the notch and returns down the mirrored
    // right side.
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.3, cy + s * 0.05, cx - s * 0.95, cy - s * 1.05, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.95, cy - s * 1.05, cx + s * 1.3, cy + s * 0.05, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

void SoftShadow(cairo_t* cr, const std::function<void(cairo_t*)>& path, double dx, double dy,
                double blur, Rgba color) {
    cairo_surface_t* target = cairo_get_target(cr);
    const int width = cairo_image_surface_get_width(target);
    const int height = cairo_image_surface_get_height(target);
    if (width <= 0 || height <= 0) return;
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    // Square root of the matrix's area factor, which turns the blur from UI units into pixels: at
    // scale 2 a blur of 6 gives a radius of 12.
    const double pixelsPerUnit = std::sqrt(std::abs(matrix.xx * matrix.yy - matrix.xy * matrix.yx));
    const int radius = static_cast<int>(std::lround(blur * pixelsPerUnit));

    // Find the shape's pixel bounds first (on a 1 x 1 scratch surface, bounds do not need
    // pixels), then blur a mask only as large as the shape plus its blur.
    double ex0, ey0, ex1, ey1;
    {
        cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        cairo_t* sc = cairo_create(scratch);
        cairo_set_matrix(sc, &matrix);
        cairo_translate(sc, dx, dy);
        // The path function runs twice, here for the bounds and below for the mask, so it must
        // build the same path each time and leave the painting to this function.
        path(sc);
        cairo_fill_extents(sc, &ex0, &ey0, &ex1, &ey1);
        cairo_user_to_device(sc, &ex0, &ey0);
        cairo_user_to_device(sc, &ex1, &ey1);
        cairo_destroy(sc);
        cairo_surface_destroy(scratch);
    }
    // Leaves room for the blur to fade out: radius 12 gives 26 pixels on each side. The bounds are
    // then clamped to the target, and a shape far outside it leaves nothing to draw.
    const int pad = radius * 2 + 2;
    const int x0 = std::clamp(static_cast<int>(std::floor(std::min(ex0, ex1))) - pad, 0, width);
    const int y0 = std::clamp(static_cast<int>(std::floor(std::min(ey0, ey1))) - pad, 0, height);
    const int x1 = std::clamp(static_cast<int>(std::ceil(std::max(ex0, ex1))) + pad, 0, width);
    const int y1 = std::clamp(static_cast<int>(std::ceil(std::max(ey0, ey1))) + pad, 0, height);
    if (x1 <= x0 || y1 <= y0) return;

    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, x1 - x0, y1 - y0);
    cairo_t* mc = cairo_create(mask);
    // cairo applies the last added transform to points first: the shadow offset in user units,
    // then the caller's matrix, then this shift, which puts target pixel (x0, y0) at mask pixel
    // (0, 0).
    cairo_translate(mc, -x0, -y0);
    cairo_transform(mc, &matrix);
    cairo_translate(mc, dx, dy);
    path(mc);
    cairo_set_source_rgba(mc, 0, 0, 0, 1);
    cairo_fill(mc);
    cairo_destroy(mc);
    BlurA8(mask, 0, 0, x1 - x0, y1 - y0, radius);

    cairo_save(cr);
    // The mask is already in pixels, so it is placed without the caller's matrix, which the
    // restore brings back along with the source colour.
    cairo_identity_matrix(cr);
    SetColor(cr, color);
    cairo_mask_surface(cr, mask, x0, y0);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

void FillVertical(cairo_t* cr, Rgba top, Rgba bottom, double y0, double y1) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(pattern, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

void FillRadial(cairo_t* cr, double cx, double cy, double radius, Rgba inner, Rgba outer) {
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(pattern, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

void DiscGloss(cairo_t* cr, double cx, double cy, double radius, double alpha) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_translate(cr, cx - radius * 0.18, cy - radius * 0.38);
    cairo_scale(cr, radius * 0.62, radius * 0.36);
    Circle(cr, 0, 0, 1);
    // The ellipse keeps its shape after the restore, as cairo stores path points already
    // transformed. The gradient below is then in the caller's units.
    cairo_restore(cr);
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, cy - radius * 0.75, 0, cy);
    cairo_pattern_add_color_stop_rgba(pattern, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(pattern, 1, 1, 1, 1, 0);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

namespace {

enum class TextMode { Path, Show };

// Plain text goes through cairo's glyph cache (fast); outlined text needs the outline path.
void TextPath(cairo_t* cr, std::string_view text, double cx, double cy, double size, Weight weight,
              TextMode mode = TextMode::Path, Rgba color = {}) {
    // A string_view need not end in a zero byte, which cairo's text calls require.
    const std::string owned(text);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           weight == Weight::Bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, owned.c_str(), &ext);
    cairo_font_extents_t fext;
    cairo_font_extents(cr, &fext);
    // Centre on the ink horizontally and on the cap height vertically, so digits sit centred.
    const double x = cx - ext.width / 2 - ext.x_bearing;
    // The baseline depends on font and size and not on the string, so different labels line up.
    // With size 50, ascent 46 and descent 12 it lies 17 - 2 = 15 below cy.
    const double y = cy + (fext.ascent - fext.descent) / 2 - size * 0.04;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    if (mode == TextMode::Show) {
        SetColor(cr, color);
        cairo_show_text(cr, owned.c_str());
        // cairo_show_text leaves a current point after the text; clearing it keeps it from joining
        // the next path.
        cairo_new_path(cr);
        return;
    }
    cairo_text_path(cr, owned.c_str());
}

}  // namespace

void Text(cairo_t* cr, std::string_view text, double cx, double cy, double size, Weight weight,
          Rgba color) {
    TextPath(cr, text, cx, cy, size, weight, TextMode::Show, color);
}

void TextOutlined(cairo_t* cr, std::string_view text, double cx, double cy, double size,
                  Weight weight, Rgba fill, Rgba outline, double outlineWidth) {
    // The default mode leaves the letter outlines as the current path, which the stroke preserves
    // for the fill that follows.
    TextPath(cr, text, cx, cy, size, weight);
    SetColor(cr, outline);
    cairo_set_line_width(cr, outlineWidth * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    SetColor(cr, fill);
    cairo_fill(cr);
}

}  // namespace art::draw
