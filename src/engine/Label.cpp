#include "engine/Label.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"

namespace engine {

Label::Label(std::string text, float fontSize, Color color, TextAlign align)
    : m_text(std::move(text)), m_fFontSize(fontSize), m_align(align) {
    SetTint(color);
}

Vec2 Label::TextSize() const {
    if (Engine* engine = Engine::Current()) return engine->TextMetrics().Measure(m_text, m_fFontSize, m_isBold, m_fMaxWidth);
    return {static_cast<float>(m_text.size()) * m_fFontSize * 0.55f, m_fFontSize * 1.2f};
}

Vec2 Label::LayoutSize() const {
    const Vec2 size = TextSize();
    return {size.x * Scale().x, size.y * Scale().y};
}

void Label::CollectDraw(DrawContext& ctx) const {
    if (m_text.empty()) return;
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.transform = ctx.transform;
    item.fWidth = m_fMaxWidth;
    item.fHeight = m_fFontSize * 1.2f;
    item.color = Tint();
    item.color.a *= ctx.fAlpha;
    item.hasClip = ctx.hasClip;
    item.clip = ctx.clip;
    item.text = m_text;
    item.fFontSize = m_fFontSize;
    item.isBold = m_isBold;
    item.align = m_align;
    ctx.items->push_back(std::move(item));
}

// [SECTION] CountingLabel

void CountingLabel::CountTo(int target, float durationSeconds) { CountFromTo(m_iShown, target, durationSeconds); }

void CountingLabel::CountFromTo(int from, int target, float durationSeconds) {
    m_iFrom = from;
    m_iTarget = target;
    m_fDuration = std::max(0.0f, durationSeconds);
    m_fElapsed = 0.0f;
    m_isCounting = m_fDuration > 0.0f && from != target;
    m_iShown = m_isCounting ? from : target;
    SetText(std::to_string(m_iShown));
    if (m_isCounting) RequestAnimation();
}

void CountingLabel::SetValue(int value) {
    m_isCounting = false;
    m_iFrom = m_iTarget = m_iShown = value;
    SetText(std::to_string(value));
}

void CountingLabel::OnAnimate(float dt) {
    if (!m_isCounting) return;
    m_fElapsed += dt;
    if (m_fElapsed >= m_fDuration - 1e-5f) {
        m_isCounting = false;
        m_iShown = m_iTarget;
    } else {
        const double t = m_fElapsed / m_fDuration;
        m_iShown = m_iFrom + static_cast<int>(std::lround((m_iTarget - m_iFrom) * t));
    }
    SetText(std::to_string(m_iShown));
}

double CountingLabel::SecondsToNextAnimationStep() const {
    return m_isCounting ? std::max(0.0, static_cast<double>(m_fDuration - m_fElapsed)) : -1.0;
}

}  // namespace engine
