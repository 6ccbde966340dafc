// A text label: text, font size (UI units), colour, alignment, bold, optional wrap width.
// Its position is the anchor: left edge, centre or right edge of the text by alignment.
#pragma once

#include <string>

#include "engine/DrawList.h"
#include "engine/Node.h"

namespace engine {

class Label : public Node {
public:
    Label() = default;
    explicit Label(std::string text, float fontSize = 40.0f, Color color = Color::White(),
                   TextAlign align = TextAlign::Center);

    const std::string& Text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    float FontSize() const { return m_fFontSize; }
    void SetFontSize(float size) { m_fFontSize = size; }
    TextAlign Align() const { return m_align; }
    void SetAlign(TextAlign align) { m_align = align; }
    bool IsBold() const { return m_isBold; }
    void SetBold(bool isBold) { m_isBold = isBold; }
    float MaxWidth() const { return m_fMaxWidth; }
    void SetMaxWidth(float width) { m_fMaxWidth = width; }  // 0: one line
    Color GetColor() const { return Tint(); }
    void SetColor(Color c) { SetTint(c); }
    // Measured size of the text in UI units.
    Vec2 TextSize() const;
    Vec2 LayoutSize() const override;

protected:
    void CollectDraw(DrawContext& ctx) const override;

private:
    std::string m_text;
    float m_fFontSize = 40.0f;
    TextAlign m_align = TextAlign::Center;
    bool m_isBold = false;
    float m_fMaxWidth = 0.0f;
};

// A label that counts from one integer up (or down) to another over a duration; the text is
// the current whole number, and it ends exactly on the target.
class CountingLabel : public Label {
public:
    using Label::Label;
    void CountTo(int target, float durationSeconds);
    void CountFromTo(int from, int target, float durationSeconds);
    void SetValue(int value);  // stops counting
    int Value() const { return m_iShown; }
    int Target() const { return m_iTarget; }
    bool IsCounting() const { return m_isCounting; }

protected:
    void OnAnimate(float dt) override;
    double SecondsToNextAnimationStep() const override;

private:
    int m_iFrom = 0;
    int m_iTarget = 0;
    int m_iShown = 0;
    float m_fDuration = 0.0f;
    float m_fElapsed = 0.0f;
    bool m_isCounting = false;
};

}  // namespace engine
