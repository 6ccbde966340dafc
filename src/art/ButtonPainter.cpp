// Buttons: pill backgrounds in each colour with a darker "_Pressed" state, round icon buttons,
// the sound and music switches, check boxes and the name keyboard's keys.
#include <algorithm>
#include <array>
#include <string>

#include "art/Draw.h"
#include "art/Glyphs.h"
#include "art/SpriteDef.h"

namespace art {

namespace {

using namespace draw;
using glyph::Kind;

constexpr double kShadowDrop = 6.0;  // UI units the button stands above its shadow

struct ButtonColor {
    const char* name;
    uint32_t top;
    uint32_t bottom;
};

constexpr std::array<ButtonColor, 7> kButtonColors{{
    {"Green", 0x7ED957, 0x2E9E3F}, {"Blue", 0x5DB4FF, 0x1565C0}, {"Red", 0xFF7A6E, 0xD32F2F},
    {"Orange", 0xFFC04D, 0xF57C00}, {"Purple", 0xB98BFF, 0x6A3DC9}, {"Gold", 0xFFE066, 0xE0A100},
    {"Grey", 0xC7CCD6, 0x7D8596}}};

// A pill (or disc) standing 6 units above its shadow; pressed, it sits lower and darker.
void PaintRaisedShape(cairo_t* cr, double x, double y, double w, double h, double radius, Rgba top,
                      Rgba bottom, bool isPressed) {
    // Despite its name, this moves the body down. With the kShadowDrop - 2 added in bodyY it makes
    // the full 6 units: for y = 2 the body starts at 2 when released and at 8 when pressed,
    // exactly over the base shape.
    const double lift = isPressed ? 2.0 : 0.0;
    if (isPressed) {
        top = Darker(top, 0.18);
        bottom = Darker(bottom, 0.18);
    }
    // The shadow must come first, so that base and body cover its middle. Pressed, it is offset by
    // 1 unit and not 4, which makes the button look closer to the page.
    SoftShadow(cr, [&](cairo_t* c) { RoundedRect(c, x, y + kShadowDrop, w, h - kShadowDrop, radius); }, 0,
               isPressed ? 1 : 4, 6, Hex(0x000000, 0.35));
    RoundedRect(cr, x, y + kShadowDrop, w, h - kShadowDrop, radius);
    SetColor(cr, Darker(bottom, 0.3));
    cairo_fill(cr);
    const double bodyY = y + lift + (isPressed ? kShadowDrop - 2 : 0);
    const double bodyH = h - kShadowDrop;
    RoundedRect(cr, x, bodyY, w, bodyH, radius);
    FillVertical(cr, top, bottom, bodyY, bodyY + bodyH);
    // Gloss on the upper half.
    RoundedRect(cr, x + w * 0.04, bodyY + bodyH * 0.06, w * 0.92, bodyH * 0.42, radius * 0.8);
    FillVertical(cr, Hex(0xFFFFFF, 0.42), Hex(0xFFFFFF, 0.05), bodyY, bodyY + bodyH * 0.5);
    // Inset by half the 3 unit line width, so the light rim stays inside the body's edge.
    RoundedRect(cr, x + 1.5, bodyY + 1.5, w - 3, bodyH - 3, radius);
    SetColor(cr, Hex(0xFFFFFF, 0.35));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void PaintPill(cairo_t* cr, const SpriteDef& def) {
    // iParam indexes the table without a check, so it must be 0 to 6, as AddButtonSprites passes
    // it.
    const ButtonColor& c = kButtonColors[static_cast<size_t>(def.iParam)];
    const double h = def.fHeight;
    // On the 136 high sprite this gives a height of 130 and a radius of 65. The body is only 124
    // high, so RoundedRect cuts the radius to 62 and the ends become half circles. The shape ends
    // at 132, which leaves 4 units for the shadow.
    PaintRaisedShape(cr, 4, 2, def.fWidth - 8, h - 6, (h - 6) / 2, Hex(c.top), Hex(c.bottom), def.iParam2 != 0);
}

struct RoundButton {
    const char* name;
    Kind kind;
    int iColor;  // index into kButtonColors
};

// A position in this table is the sprite's iParam, and 24, one past the end, stands for kMusicOff.
// The array size has to match the entries: a spare slot would have a null name, from which
// AddButtonSprites would build a std::string.
constexpr std::array<RoundButton, 24> kRoundButtons{{
    {"PauseButton", Kind::Pause, 1}, {"InfoButton", Kind::Info, 1}, {"BackButton", Kind::Back, 1},
    {"CloseButton", Kind::Close, 2}, {"ShareButton", Kind::Share, 4}, {"PlayButton", Kind::Play, 0},
    {"EditButton", Kind::Edit, 3}, {"PlusButton", Kind::Plus, 0}, {"MinusButton", Kind::Minus, 2},
    {"EmojiButton", Kind::Smile, 3}, {"RateButton", Kind::Star, 5}, {"RulesButton", Kind::Question, 4},
    {"HomeButton", Kind::Home, 1}, {"ReplayButton", Kind::Replay, 0}, {"ChangeBgButton", Kind::Picture, 4},
    {"OkButton", Kind::Check, 0}, {"FreeCoinsButton", Kind::Video, 3}, {"SettingsButton", Kind::Gear, 1},
    {"SoundOnButton", Kind::SpeakerOn, 0}, {"SoundOffButton", Kind::SpeakerOff, 6},
    {"MusicOnButton", Kind::NoteOn, 0}, {"PatternsOnButton", Kind::Shapes, 0},
    {"PatternsOffButton", Kind::Shapes, 6}, {"DiceButton", Kind::Dice, 4}}};

constexpr RoundButton kMusicOff{"MusicOffButton", Kind::NoteOff, 6};

void PaintRound(cairo_t* cr, const RoundButton& b, double s, bool isPressed) {
    const ButtonColor& c = kButtonColors[static_cast<size_t>(b.iColor)];
    const double d = s - 8;
    PaintRaisedShape(cr, 4, 2, d, d + kShadowDrop - 2, d / 2, Hex(c.top), Hex(c.bottom), isPressed);
    // Middle of the body as PaintRaisedShape places it. For s = 128 that is 2 + 59 = 61 released
    // and 67 pressed, so the glyph sinks with the button.
    const double cy = 2 + (isPressed ? kShadowDrop : 0) + (d - 2) / 2;
    // The glyph's shadow is the same glyph 2 units lower in faint black. The restore undoes the
    // shift before the white glyph goes on top.
    cairo_save(cr);
    cairo_translate(cr, 0, 2);
    SetColor(cr, Hex(0x000000, 0.2));
    glyph::Draw(cr, b.kind, s / 2, cy, d * 0.62);
    cairo_restore(cr);
    SetColor(cr, kWhite);
    glyph::Draw(cr, b.kind, s / 2, cy, d * 0.62);
}

void PaintRoundButton(cairo_t* cr, const SpriteDef& def) {
    const RoundButton& b = def.iParam < static_cast<int>(kRoundButtons.size())
                               ? kRoundButtons[static_cast<size_t>(def.iParam)]
                               : kMusicOff;
    PaintRound(cr, b, def.fWidth, def.iParam2 != 0);
}

void PaintCheckBox(cairo_t* cr, const SpriteDef& def) {
    const double s = def.fWidth;
    const bool isOn = def.iParam != 0;
    SoftShadow(cr, [&](cairo_t* c) { RoundedRect(c, 6, 6, s - 12, s - 12, s * 0.2); }, 0, 3, 4, Hex(0x000000, 0.35));
    RoundedRect(cr, 6, 6, s - 12, s - 12, s * 0.2);
    if (isOn) {
        FillVertical(cr, Hex(0x7ED957), Hex(0x2E9E3F), 6, s - 6);
    } else {
        FillVertical(cr, Hex(0xFFFFFF), Hex(0xE3E6EC), 6, s - 6);
    }
    // Inset by 1.5 more than the box, half the line width, so the outline ends flush with the box
    // edge.
    RoundedRect(cr, 7.5, 7.5, s - 15, s - 15, s * 0.2);
    SetColor(cr, isOn ? Hex(0x1B7A2C) : Hex(0xA0A6B4));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (isOn) {
        SetColor(cr, kWhite);
        glyph::Draw(cr, Kind::Check, s / 2, s / 2, s * 0.7);
    }
}

// A key of the name keyboard: blank, the screen writes its letter on it.
void PaintKey(cairo_t* cr, const SpriteDef& def) {
    const double w = def.fWidth, h = def.fHeight;
    const bool isPressed = def.iParam2 != 0;
    // PaintRaisedShape darkens a pressed key by another 18%, so the greyer top colour given here
    // ends darker still: 0xD5 becomes about 175 of 255.
    PaintRaisedShape(cr, 3, 2, w - 6, h - 4, 16, isPressed ? Hex(0xD5DAE3) : kWhite, Hex(0xD9DEE8), isPressed);
    if (def.iParam == 1) {
        SetColor(cr, Hex(0x5A6275));
        glyph::Draw(cr, Kind::Backspace, w / 2, (h - kShadowDrop) / 2 + 2, h * 0.6);
    }
}

// The key focus frame around a button: a gold ring with a soft glow, clear inside.
void PaintKeyFocusFrame(cairo_t* cr, const SpriteDef& def) {
    const double w = def.fWidth, h = def.fHeight, r = std::min(w, h) * 0.3;
    RoundedRect(cr, 5, 5, w - 10, h - 10, r);
    SetColor(cr, Hex(0xFFC107, 0.35));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    // cairo_stroke cleared the path, so it is built again. The glow covers 0 to 10 units from the
    // sprite's edge and the brighter ring 2.5 to 7.5, both centred on the same outline.
    RoundedRect(cr, 5, 5, w - 10, h - 10, r);
    SetColor(cr, Hex(0xFFE066));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

}  // namespace

void AddButtonSprites(SpriteList& list) {
    for (int i = 0; i < static_cast<int>(kButtonColors.size()); ++i) {
        const std::string name = std::string("Btn_") + kButtonColors[static_cast<size_t>(i)].name;
        list.push_back({name, 420, 136, PaintPill, i, 0});
        list.push_back({name + "_Pressed", 420, 136, PaintPill, i, 1});
    }
    // Runs one step past the table, so that the last index adds kMusicOff, by the same test as in
    // PaintRoundButton.
    for (int i = 0; i <= static_cast<int>(kRoundButtons.size()); ++i) {
        const char* name = i < static_cast<int>(kRoundButtons.size()) ? kRoundButtons[static_cast<size_t>(i)].name
                                                                         : kMusicOff.name;
        list.push_back({name, 128, 128, PaintRoundButton, i, 0});
        list.push_back({std::string(name) + "_Pressed", 128, 128, PaintRoundButton, i, 1});
    }
    list.push_back({"KeyFocusFrame", 150, 150, PaintKeyFocusFrame});
    list.push_back({"CheckBox_Off", 80, 80, PaintCheckBox, 0});
    list.push_back({"CheckBox_On", 80, 80, PaintCheckBox, 1});
    // For keys the first number picks the glyph (1 draws the backspace) and the second the pressed
    // look.
    list.push_back({"Key_Bg", 92, 112, PaintKey, 0, 0});
    list.push_back({"Key_Bg_Pressed", 92, 112, PaintKey, 0, 1});
    list.push_back({"Key_Wide", 300, 112, PaintKey, 0, 0});
    list.push_back({"Key_Wide_Pressed", 300, 112, PaintKey, 0, 1});
    list.push_back({"Key_Clear", 140, 112, PaintKey, 1, 0});
    list.push_back({"Key_Clear_Pressed", 140, 112, PaintKey, 1, 1});
}

}  // namespace art
