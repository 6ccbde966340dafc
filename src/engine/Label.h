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

    // Keeps one line of text within `width` UI units: too wide, it is set smaller, down to
    // fMinFontSize, and what still does not fit is cut behind an ellipsis, at the end or (for
    // a field being typed into) at the start. A width of 0 turns fitting off.
    enum class Elide { End, Start };
    void SetFitWidth(float width, float fMinFontSize, Elide elide = Elide::End);
    float FitWidth() const { return m_fFitWidth; }
    void SetElide(Elide elide) { m_elide = elide; }
    // What is drawn after fitting: the text, its font size.
    const std::string& ShownText() const;
    float ShownFontSize() const;

    // Measured size of the text as drawn, in UI units.
    Vec2 TextSize() const;
    Vec2 LayoutSize() const override;

protected:
    void CollectDraw(DrawContext& ctx) const override;

private:
    // Recomputes the fitted text when the text, the fit or the measuring changed.
    void Fit() const;

    std::string m_text;
    float m_fFontSize = 40.0f;
    TextAlign m_align = TextAlign::Center;
    bool m_isBold = false;
    float m_fMaxWidth = 0.0f;
    float m_fFitWidth = 0.0f;     // UI units; 0: no fitting
    float m_fMinFontSize = 0.0f;  // the smallest size fitting may set
    Elide m_elide = Elide::End;

    // The fit last computed, and what it was computed from.
    struct FitCache {
        std::string source;
        float fFontSize = 0, fWidth = 0, fMinFontSize = 0;
        bool isBold = false;
        Elide elide = Elide::End;
        const void* metrics = nullptr;
        std::string shown;
        float fShownFontSize = 0;
        bool isValid = false;
    };
    mutable FitCache m_fit;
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
