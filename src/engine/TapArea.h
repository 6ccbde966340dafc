// Tap areas and buttons. A tap is a press and a release on the same enabled area; the
// top-most area under the pointer (by panel, depth and tree order) takes it.
#pragma once

#include <functional>
#include <string>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace engine {

class TapArea : public Node {
public:
    TapArea() { m_isTapArea = true; }
    explicit TapArea(Vec2 size, std::function<void()> onTap = {});

    Vec2 Size() const { return m_size; }
    void SetSize(Vec2 size) { m_size = size; }
    bool IsEnabled() const { return m_isEnabled; }
    void SetEnabled(bool isEnabled) { m_isEnabled = isEnabled; }
    void SetOnTap(std::function<void()> fn) { _OnTap = std::move(fn); }
    bool IsPressed() const { return m_isPressed; }
    // Whether a UI point lies inside (rotation and scale of the tree respected).
    bool Contains(Vec2 uiPos) const;
    // Runs the tap handler as a real tap would (the engine calls it; tests may too).
    void Tap();
    Vec2 LayoutSize() const override { return {m_size.x * Scale().x, m_size.y * Scale().y}; }

protected:
    friend class Engine;
    virtual void OnPressChanged(bool isPressed) { m_isPressed = isPressed; }
    virtual void OnTapped() {}

private:
    Vec2 m_size{100, 100};
    bool m_isEnabled = true;
    bool m_isPressed = false;
    std::function<void()> _OnTap;
};

// A button: a tap area with a background sprite and an optional caption. Pressed, it darkens
// and shrinks a little; disabled, it greys out.
class Button : public TapArea {
public:
    Button(std::string spriteName, Vec2 size, std::string caption = {}, float fontSize = 48.0f);
    Sprite* Background() const { return m_background; }
    Label* Caption() const { return m_caption; }
    void SetCaption(std::string text);
    void SetEnabledLook(bool isEnabled);  // enables and greys/ungreys
    // The key focus frame around the button (made on the first focus).
    static constexpr const char* KEY_FOCUS_SPRITE = "KeyFocusFrame";
    void SetKeyFocused(bool isFocused);
    bool IsKeyFocused() const { return m_keyFrame != nullptr && m_keyFrame->ActiveSelf(); }

protected:
    void OnPressChanged(bool isPressed) override;

private:
    static constexpr float PRESSED_SHADE = 0.82f;
    Sprite* m_background = nullptr;
    Label* m_caption = nullptr;
    Sprite* m_keyFrame = nullptr;
    Color m_restTint;     // the face's tint before the press
    Color m_pressedTint;  // what the press set
};

}  // namespace engine
