// What the renderer draws: one item per visible sprite or label, in draw order, in UI units.
// The engine builds it; backends (SDL, the null renderer) consume it.
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class FillMethod { None, Radial360, Horizontal, Vertical };
enum class TextAlign { Left, Center, Right };

struct DrawItem {
    enum class Kind { Sprite, Text };
    Kind kind = Kind::Sprite;
    Affine transform;           // maps the item's local space (centred on 0,0) to UI units
    float fWidth = 0;           // local size
    float fHeight = 0;
    Color color;                // tint with the world alpha folded into `a`
    bool hasClip = false;
    Rect clip;                  // in UI units, when hasClip
    // Sprite
    std::string sprite;
    float fFill = 1.0f;         // 0..1 of the fill method
    FillMethod fill = FillMethod::None;
    bool isFillClockwise = true;  // radial fill starts at the top
    bool isFlipX = false;
    // Text: fWidth is the wrap width (0 = no wrapping), the anchor is (0,0) of the local space.
    std::string text;
    float fFontSize = 36;       // UI units
    bool isBold = false;
    TextAlign align = TextAlign::Center;
};

struct DrawContext {
    std::vector<DrawItem>* items = nullptr;
    Affine transform;
    float fAlpha = 1.0f;
    Color tint;
    bool hasClip = false;
    Rect clip;
};

// Measures text for layout; the platform installs a real one (SDL2_ttf), the default
// approximates DejaVu Sans.
class ITextMetrics {
public:
    virtual ~ITextMetrics() = default;
    // Size in UI units of `text` at `fontSize`, wrapped at maxWidth when > 0.
    virtual Vec2 Measure(const std::string& text, float fontSize, bool isBold, float maxWidth) const = 0;
};

}  // namespace engine
