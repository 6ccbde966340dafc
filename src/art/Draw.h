// Inside the art module: the shared cairo drawing kit (palette, rounded shapes, soft shadows,
// gradients, text). Painters use it so that every family has the same look. cairo only.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string_view>

namespace art::draw {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;  // 0 .. 1, straight alpha
};

constexpr Rgba Hex(uint32_t rgb, double a = 1.0) {
    return Rgba{((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, a};
}

// The game's palette.
inline constexpr Rgba kRed = Hex(0xE53935);
inline constexpr Rgba kGreen = Hex(0x43A047);
inline constexpr Rgba kYellow = Hex(0xFDD835);
inline constexpr Rgba kBlue = Hex(0x1E88E5);
inline constexpr Rgba kBoard = Hex(0xFBF7EE);
inline constexpr Rgba kGrid = Hex(0xB9B4AA);
inline constexpr Rgba kNavy = Hex(0x1B2340);
inline constexpr Rgba kGold = Hex(0xFFC107);
inline constexpr Rgba kWhite = Hex(0xFFFFFF);
inline constexpr Rgba kInk = Hex(0x262B3A);  // dark text and pips

// The four player colours by index: 0 red, 1 green, 2 yellow, 3 blue (clockwise from top left).
Rgba PlayerColor(int iColor);

// The colour's shape mark for telling the colours apart without hue: 0 red ring, 1 green
// triangle, 2 yellow diamond, 3 blue square, about 2r across, filled with `fill` and outlined
// with `edge` (`edgeWidth` UI units).
void PatternMarkPath(cairo_t* cr, int iColor, double cx, double cy, double r);
void PatternMark(cairo_t* cr, int iColor, double cx, double cy, double r, Rgba fill, Rgba edge, double edgeWidth);

Rgba Mix(Rgba a, Rgba b, double t);  // t = 0 gives a, 1 gives b
Rgba Darker(Rgba c, double amount);  // towards black, amount 0 .. 1
Rgba Lighter(Rgba c, double amount);  // towards white
Rgba WithAlpha(Rgba c, double a);

void SetColor(cairo_t* cr, Rgba c);

// Paths (no fill).
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void Circle(cairo_t* cr, double cx, double cy, double radius);
void StarPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int iPoints,
              double angleRad = -1.5707963267948966);
void HeartPath(cairo_t* cr, double cx, double cy, double size);

// A soft drop shadow: `path` is drawn offset by (dx, dy) and blurred by about `blur` UI units.
void SoftShadow(cairo_t* cr, const std::function<void(cairo_t*)>& path, double dx, double dy,
                double blur, Rgba color);

// Fills the current path with a vertical gradient from `top` at y0 to `bottom` at y1.
void FillVertical(cairo_t* cr, Rgba top, Rgba bottom, double y0, double y1);
// Fills the current path with a radial gradient (inner colour at the centre).
void FillRadial(cairo_t* cr, double cx, double cy, double radius, Rgba inner, Rgba outer);
// A soft white gloss on the upper part of a disc.
void DiscGloss(cairo_t* cr, double cx, double cy, double radius, double alpha);

enum class Weight { Regular, Bold };
// Text centred on (cx, cy), DejaVu Sans; `size` is the font size in UI units.
void Text(cairo_t* cr, std::string_view text, double cx, double cy, double size, Weight weight,
          Rgba color);
// The same with an outline of `outline` UI units drawn below the fill.
void TextOutlined(cairo_t* cr, std::string_view text, double cx, double cy, double size,
                  Weight weight, Rgba fill, Rgba outline, double outlineWidth);

}  // namespace art::draw
