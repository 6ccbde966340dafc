/*
 * Fits the UI root into an output size once, at construction; both conversions then use the stored
 * scale and viewport.
 */
#include "platform/sdl/Letterbox.h"

#include <algorithm>

#include "engine/Engine.h"

namespace platform {

using engine::Engine;

Letterbox::Letterbox(int outputWidth, int outputHeight) : m_iWidth(outputWidth), m_iHeight(outputHeight) {
    const float w = static_cast<float>(std::max(1, outputWidth));
    const float h = static_cast<float>(std::max(1, outputHeight));
    // The tighter axis decides: a 1920 x 1080 output gives min(1.78, 0.5625) = 0.5625, so the
    // viewport is 607.5 pixels wide, from x 656.25 to 1263.75.
    m_fScale = std::min(w / Engine::UI_WIDTH, h / Engine::UI_HEIGHT);
    const float vw = Engine::UI_WIDTH * m_fScale, vh = Engine::UI_HEIGHT * m_fScale;
    m_viewport = {(w - vw) / 2, (h - vh) / 2, (w + vw) / 2, (h + vh) / 2};
}

engine::Vec2 Letterbox::ToPixels(engine::Vec2 ui) const { return UiToPixels().Apply(ui); }

engine::Vec2 Letterbox::ToUi(engine::Vec2 pixels) const {
    // The exact inverse of UiToPixels; change both together.
    return {(pixels.x - m_viewport.fMinX) / m_fScale - Engine::UI_WIDTH / 2,
            Engine::UI_HEIGHT / 2 - (pixels.y - m_viewport.fMinY) / m_fScale};
}

engine::Affine Letterbox::UiToPixels() const {
    return {m_fScale, 0, 0, -m_fScale, m_viewport.fMinX + Engine::UI_WIDTH / 2 * m_fScale,
            m_viewport.fMinY + Engine::UI_HEIGHT / 2 * m_fScale};
}

}  // namespace platform
