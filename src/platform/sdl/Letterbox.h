// Where the 1080 x 1920 UI root sits in a window: scaled to fit, centred, with bars on the
// sides that do not fit. Converts UI units (origin at the centre, +y up) to output pixels
// (origin top left, +y down) and back. Plain arithmetic, no SDL.
#pragma once

#include "engine/Math.h"

namespace platform {

class Letterbox {
public:
    Letterbox() = default;
    Letterbox(int outputWidth, int outputHeight);

    float Scale() const { return m_fScale; }  // output pixels per UI unit
    engine::Rect ViewportPixels() const { return m_viewport; }  // the UI root's area, in pixels
    engine::Vec2 ToPixels(engine::Vec2 ui) const;
    engine::Vec2 ToUi(engine::Vec2 pixels) const;
    // The UI-to-pixel map as an affine transform (it flips y).
    engine::Affine UiToPixels() const;
    int OutputWidth() const { return m_iWidth; }
    int OutputHeight() const { return m_iHeight; }

private:
    int m_iWidth = 0;   // pixels
    int m_iHeight = 0;  // pixels
    float m_fScale = 1.0f;
    engine::Rect m_viewport;
};

}  // namespace platform
