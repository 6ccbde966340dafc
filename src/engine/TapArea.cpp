#include "engine/TapArea.h"

#include <cmath>

namespace engine {

TapArea::TapArea(Vec2 size, std::function<void()> onTap) : m_size(size), _OnTap(std::move(onTap)) {}

bool TapArea::Contains(Vec2 uiPos) const {
    const Vec2 local = WorldToLocal(uiPos);
    return std::fabs(local.x) <= m_size.x / 2 && std::fabs(local.y) <= m_size.y / 2;
}

void TapArea::Tap() {
    if (!m_isEnabled) return;
    OnTapped();
    if (_OnTap) {
        // A handler may replace itself; keep the running one alive for the call.
        std::function<void()> handler = _OnTap;
        handler();
    }
}

// [SECTION] Button

Button::Button(std::string spriteName, Vec2 size, std::string caption, float fontSize) : TapArea(size) {
    m_background = Add<Sprite>("Background", std::move(spriteName), size);
    if (!caption.empty()) {
        m_caption = Add<Label>("Caption", std::move(caption), fontSize);
        m_caption->SetBold(true);
        m_caption->SetDepth(1);
    }
}

void Button::SetCaption(std::string text) {
    if (m_caption == nullptr) {
        m_caption = Add<Label>("Caption", std::move(text), 48.0f);
        m_caption->SetBold(true);
        m_caption->SetDepth(1);
        return;
    }
    m_caption->SetText(std::move(text));
}

void Button::SetEnabledLook(bool isEnabled) {
    SetEnabled(isEnabled);
    SetAlpha(isEnabled ? 1.0f : 0.5f);
}

void Button::OnPressChanged(bool isPressed) {
    TapArea::OnPressChanged(isPressed);
    const float shade = isPressed ? 0.82f : 1.0f;
    if (m_background) m_background->SetTint({shade, shade, shade, m_background->Tint().a});
    SetScale(isPressed ? 0.96f : 1.0f);
}

}  // namespace engine
