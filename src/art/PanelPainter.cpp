// Panel backgrounds: the navy panels in three sizes, the title ribbon, seat panels, result rows,
// the toast, the text box, the dimming backdrop, the banner strip and the pot box.
#include "art/Draw.h"
#include "art/SpriteDef.h"

namespace art {

namespace {

using namespace draw;

// The margin, corner radius and opacity are shared by the three navy panel sizes, so changing one
// restyles them all.
constexpr double kPanelMargin = 12.0;  // UI units kept free around a panel for its shadow
constexpr double kPanelCorner = 24.0;
constexpr double kPanelOpacity = 0.92;

// Everything is measured from the sprite's own size, which is why one painter serves all three
// entries. For the 720 x 480 sprite the panel itself is 696 x 456.
void PaintNavyPanel(cairo_t* cr, const SpriteDef& def) {
    const double m = kPanelMargin, w = def.fWidth - 2 * m, h = def.fHeight - 2 * m;
    SoftShadow(cr, [&](cairo_t* c) { RoundedRect(c, m, m, w, h, kPanelCorner); }, 0, 5, 8, Hex(0x000000, 0.45));
    RoundedRect(cr, m, m, w, h, kPanelCorner);
    SetColor(cr, WithAlpha(kNavy, kPanelOpacity));
    cairo_fill(cr);
    // The stroke is 3 wide and centred on its path, so insetting the path by 1.5 puts the outer
    // edge of the line exactly on the panel's edge. The radius shrinks by the same 1.5 to keep the
    // corners parallel.
    RoundedRect(cr, m + 1.5, m + 1.5, w - 3, h - 3, kPanelCorner - 1.5);
    cairo_pattern_t* edge = cairo_pattern_create_linear(0, m, 0, m + h);
    cairo_pattern_add_color_stop_rgba(edge, 0, 1, 1, 1, 0.28);
    cairo_pattern_add_color_stop_rgba(edge, 0.3, 1, 1, 1, 0.08);
    cairo_pattern_add_color_stop_rgba(edge, 1, 1, 1, 1, 0.04);
    cairo_set_source(cr, edge);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // cairo_set_source takes its own reference, so this releases only the one held here. Leaving
    // it out would leak a pattern on each paint.
    cairo_pattern_destroy(edge);
}

// Painted back to front: the dark band with notched ends, the shadow, the bright centre plate,
// then its gloss. At 720 x 150 the notches cut 45 units in from each side and the plate runs from
// x 72 to 648.
void PaintRibbon(cairo_t* cr, const SpriteDef& def) {
    const double w = def.fWidth, h = def.fHeight, notch = h * 0.3;
    const auto path = [&](cairo_t* c) {
        cairo_move_to(c, 0, h * 0.2);
        cairo_line_to(c, w, h * 0.2);
        cairo_line_to(c, w - notch, h * 0.55);
        cairo_line_to(c, w, h * 0.9);
        cairo_line_to(c, 0, h * 0.9);
        cairo_line_to(c, notch, h * 0.55);
        cairo_close_path(c);
    };
    path(cr);
    FillVertical(cr, Hex(0xC62828), Hex(0x8E1B1B), 0, h);
    // The shadow comes after the band so that it falls on the ribbon's ends. Drawn earlier, it
    // would be covered by them.
    SoftShadow(cr, [&](cairo_t* c) { RoundedRect(c, w * 0.1, 4, w * 0.8, h * 0.78, 18); }, 0, 4, 5, Hex(0x000000, 0.4));
    RoundedRect(cr, w * 0.1, 4, w * 0.8, h * 0.78, 18);
    FillVertical(cr, Hex(0xFF8A65), Hex(0xE53935), 4, 4 + h * 0.78);
    RoundedRect(cr, w * 0.12, 8, w * 0.76, h * 0.3, 14);
    SetColor(cr, Hex(0xFFFFFF, 0.25));
    cairo_fill(cr);
}

void PaintSeatPanel(cairo_t* cr, const SpriteDef& def) {
    const double m = 8, w = def.fWidth - 2 * m, h = def.fHeight - 2 * m;
    SoftShadow(cr, [&](cairo_t* c) { RoundedRect(c, m, m, w, h, 28); }, 0, 4, 6, Hex(0x000000, 0.4));
    RoundedRect(cr, m, m, w, h, 28);
    FillVertical(cr, WithAlpha(Hex(0x2B3766), 0.95), WithAlpha(kNavy, 0.95), m, m + h);
    RoundedRect(cr, m + 1.5, m + 1.5, w - 3, h - 3, 26);
    SetColor(cr, Hex(0xFFFFFF, 0.18));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// There is no shadow here, so the margin is only 2. The 2-wide stroke on a path inset by 3 has its
// outer edge on the fill's edge.
void PaintRow(cairo_t* cr, const SpriteDef& def) {
    const double w = def.fWidth, h = def.fHeight;
    RoundedRect(cr, 2, 2, w - 4, h - 4, 20);
    FillVertical(cr, Hex(0x34417A, 0.95), Hex(0x29335F, 0.95), 0, h);
    RoundedRect(cr, 3, 3, w - 6, h - 6, 19);
    SetColor(cr, Hex(0xFFFFFF, 0.12));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The corner radius is half the inner height, which makes the ends full semicircles. At a height
// of 120 the shape is 104 high with a radius of 52.
void PaintToast(cairo_t* cr, const SpriteDef& def) {
    const double w = def.fWidth, h = def.fHeight;
    SoftShadow(cr, [&](cairo_t* c) { RoundedRect(c, 8, 8, w - 16, h - 16, (h - 16) / 2); }, 0, 4, 6, Hex(0x000000, 0.4));
    RoundedRect(cr, 8, 8, w - 16, h - 16, (h - 16) / 2);
    SetColor(cr, Hex(0x11152A, 0.9));
    cairo_fill(cr);
}

void PaintInput(cairo_t* cr, const SpriteDef& def) {
    const double w = def.fWidth, h = def.fHeight;
    RoundedRect(cr, 3, 3, w - 6, h - 6, 22);
    SetColor(cr, kWhite);
    // The path is kept so that the border strokes the same outline. The border must follow the
    // fill, or its inner half would be covered.
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x9AA3B8));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // A faint dark strip just inside the top edge, from y 6 to 20, makes the box look sunken.
    RoundedRect(cr, 6, 6, w - 12, 14, 7);
    SetColor(cr, Hex(0x000000, 0.05));
    cairo_fill(cr);
}

// One flat colour fills the whole surface, so the sprite can be stretched to any size without a
// visible change. The size in the definition is therefore not needed.
void PaintBackdrop(cairo_t* cr, const SpriteDef&) {
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_paint(cr);
}

void PaintBanner(cairo_t* cr, const SpriteDef& def) {
    const double w = def.fWidth, h = def.fHeight;
    cairo_rectangle(cr, 0, 0, w, h);
    FillVertical(cr, Hex(0x3949AB), Hex(0x1A237E), 0, h);
    cairo_rectangle(cr, 0, 0, w, 3);
    SetColor(cr, Hex(0xFFFFFF, 0.3));
    cairo_fill(cr);
}

// The 4-wide gold line straddles the outline, reaching 2 units into the fill and 2 into the 6-unit
// margin.
void PaintPot(cairo_t* cr, const SpriteDef& def) {
    const double w = def.fWidth, h = def.fHeight;
    SoftShadow(cr, [&](cairo_t* c) { RoundedRect(c, 6, 6, w - 12, h - 12, (h - 12) / 2); }, 0, 4, 5, Hex(0x000000, 0.4));
    RoundedRect(cr, 6, 6, w - 12, h - 12, (h - 12) / 2);
    SetColor(cr, Hex(0x11152A, 0.92));
    cairo_fill_preserve(cr);
    SetColor(cr, kGold);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

}  // namespace

// Entries are appended, so whatever the list already holds stays. Each one gives name, width,
// height and painter, and the painters that draw shapes read their size back from the entry.
void AddPanelSprites(SpriteList& list) {
    list.push_back({"Panel_Bg", 960, 760, PaintNavyPanel});
    list.push_back({"Panel_Small", 720, 480, PaintNavyPanel});
    list.push_back({"Panel_Tall", 960, 1400, PaintNavyPanel});
    list.push_back({"Panel_Title", 720, 150, PaintRibbon});
    list.push_back({"SeatPanel_Bg", 500, 200, PaintSeatPanel});
    list.push_back({"Row_Bg", 880, 120, PaintRow});
    list.push_back({"Toast_Bg", 720, 120, PaintToast});
    list.push_back({"Input_Bg", 720, 110, PaintInput});
    list.push_back({"Backdrop", 32, 32, PaintBackdrop});
    list.push_back({"Banner_Bg", 1080, 160, PaintBanner});
    list.push_back({"Pot_Bg", 380, 120, PaintPot});
}

}  // namespace art
