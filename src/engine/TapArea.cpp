/*
 * Carries out taps and the visible reactions of a button. A tap passes the enabled check, then the
 * OnTapped hook, then the stored handler. The button builds its caption and focus frame as child
 * nodes, the frame only when first needed. A press is shown by tint and scale, and the tint found
 * at the press is kept so that the release can restore it.
 */
#include "engine/TapArea.h"

#include <cmath>

namespace engine {

TapArea::TapArea(Vec2 size, std::function<void()> onTap) : m_size(size), _OnTap(std::move(onTap)) { m_isTapArea = true; }

bool TapArea::Contains(Vec2 uiPos) const {
    const Vec2 local = WorldToLocal(uiPos);
    // The area is centred on the node's origin and its edges count as inside: a 200 x 100 area
    // takes local x from -100 to 100 and y from -50 to 50.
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

void Button::SetKeyFocused(bool isFocused) {
    // Taking focus from a button that never had it must not build a frame.
    if (!isFocused && m_keyFrame == nullptr) return;
    if (m_keyFrame == nullptr) {
        constexpr float MARGIN = 22.0f;  // UI units of frame around the button
        // The margin is shared by both sides, 11 units each: a button 200 wide gets a frame 222
        // wide.
        m_keyFrame = Add<Sprite>("m_KeyFocus", KEY_FOCUS_SPRITE, Vec2{Size().x + MARGIN, Size().y + MARGIN});
        m_keyFrame->SetDepth(3);
    }
    m_keyFrame->SetActive(isFocused);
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
    // Read before the base call overwrites the flag. Without it a repeated press would store the
    // darkened tint as the resting one.
    const bool wasPressed = IsPressed();
    TapArea::OnPressChanged(isPressed);
    if (m_background != nullptr && isPressed != wasPressed) {
        // The pressed look darkens the face's own tint and gives it back on release, unless
        // something set another tint meanwhile.
        if (isPressed) {
            m_restTint = m_background->Tint();
            m_pressedTint = m_restTint * Color{PRESSED_SHADE, PRESSED_SHADE, PRESSED_SHADE, 1.0f};
            m_background->SetTint(m_pressedTint);
        } else if (m_background->Tint() == m_pressedTint) {
            m_background->SetTint(m_restTint);
        }
    }
    SetScale(isPressed ? 0.96f : 1.0f);
}

}  // namespace engine
