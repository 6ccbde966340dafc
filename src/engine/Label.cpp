/*
 * Measures label text and turns it into draw items, shrinking or cutting it when a fit width is
 * set. SetFitWidth only stores the limits; the work happens in Fit, which ShownText and
 * ShownFontSize run on each read and which keeps its result in m_fit. With fitting on, TextSize
 * and CollectDraw both read through those two, so measured and drawn text agree. CountingLabel
 * sets its current number as the label's text on each OnAnimate until the duration is used up.
 */
#include "engine/Label.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace engine {

Label::Label(std::string text, float fontSize, Color color, TextAlign align)
    : m_text(std::move(text)), m_fFontSize(fontSize), m_align(align) {
    SetTint(color);
}

namespace {

constexpr const char* ELLIPSIS = "\u2026";
constexpr float FONT_STEP = 1.0f;  // UI units between the sizes fitting tries

// Byte offsets where the code points of utf8 start, and its length at the end.
std::vector<size_t> CodePointStarts(const std::string& utf8) {
    std::vector<size_t> starts;
    // UTF-8 continuation bytes look like 10xxxxxx; any other byte starts a code point, so cutting
    // at these offsets never splits a character.
    for (size_t i = 0; i < utf8.size(); ++i)
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) starts.push_back(i);
    starts.push_back(utf8.size());
    return starts;
}

float WidthOf(const ITextMetrics* metrics, const std::string& text, float fSize, bool isBold) {
    if (metrics != nullptr) return metrics->Measure(text, fSize, isBold, 0).x;
    // Without an engine the width is estimated per byte, not per character: 10 bytes at size 40
    // give 220.
    return static_cast<float>(text.size()) * fSize * 0.55f;
}

}  // namespace

void Label::SetFitWidth(float width, float fMinFontSize, Elide elide) {
    m_fFitWidth = std::max(0.0f, width);
    m_fMinFontSize = fMinFontSize;
    m_elide = elide;
}

void Label::Fit() const {
    const Engine* engine = Engine::Current();
    const ITextMetrics* metrics = engine != nullptr ? &engine->TextMetrics() : nullptr;
    FitCache& c = m_fit;
    // The setters don't invalidate the cache; every input is compared here instead. A new input to
    // the fit must join both this test and the initialiser below, or stale text stays on show.
    if (c.isValid && c.source == m_text && c.fFontSize == m_fFontSize && c.fWidth == m_fFitWidth &&
        c.fMinFontSize == m_fMinFontSize && c.isBold == m_isBold && c.elide == m_elide && c.metrics == metrics) {
        return;
    }
    // Starts from the unfitted text and size, so the early returns below already leave a valid
    // result.
    c = FitCache{m_text, m_fFontSize, m_fFitWidth, m_fMinFontSize, m_isBold, m_elide, metrics, m_text, m_fFontSize, true};
    if (m_fFitWidth <= 0 || m_text.empty() || WidthOf(metrics, m_text, m_fFontSize, m_isBold) <= m_fFitWidth) return;

    // Smaller first, one step at a time, down to the smallest size allowed.
    const float fMin = std::clamp(m_fMinFontSize, 1.0f, m_fFontSize);
    float fSize = m_fFontSize;
    while (fSize - FONT_STEP >= fMin && WidthOf(metrics, m_text, fSize, m_isBold) > m_fFitWidth) fSize -= FONT_STEP;
    // Whole steps can stop short of the minimum: from 40 with a minimum of 37.5 the loop ends at
    // 38, and 37.5 is tried here.
    if (WidthOf(metrics, m_text, fSize, m_isBold) > m_fFitWidth) fSize = fMin;
    c.fShownFontSize = fSize;
    if (WidthOf(metrics, m_text, fSize, m_isBold) <= m_fFitWidth) return;

    // Then as many whole code points as fit beside the ellipsis.
    const std::vector<size_t> starts = CodePointStarts(m_text);
    const size_t n = starts.size() - 1;
    // For "añb" the starts are 0, 1, 3, 4 and n is 3: keeping 2 gives "añ" before the ellipsis, or
    // "ñb" after it.
    auto candidate = [&](size_t keep) {
        return m_elide == Elide::End ? m_text.substr(0, starts[keep]) + ELLIPSIS
                                     : ELLIPSIS + m_text.substr(starts[n - keep]);
    };
    // The full text has just failed at this size, so hi = n is ruled out. Zero is taken without
    // measuring, which leaves the ellipsis alone when nothing fits beside it.
    size_t lo = 0, hi = n;  // the longest `keep` that fits lies in [lo, hi)
    while (lo + 1 < hi) {
        const size_t mid = (lo + hi) / 2;
        if (WidthOf(metrics, candidate(mid), fSize, m_isBold) <= m_fFitWidth) lo = mid; else hi = mid;
    }
    c.shown = candidate(lo);
}

const std::string& Label::ShownText() const {
    Fit();
    return m_fit.shown;
}

float Label::ShownFontSize() const {
    Fit();
    return m_fit.fShownFontSize;
}

Vec2 Label::TextSize() const {
    const std::string& text = m_fFitWidth > 0 ? ShownText() : m_text;
    const float fSize = m_fFitWidth > 0 ? ShownFontSize() : m_fFontSize;
    if (Engine* engine = Engine::Current()) return engine->TextMetrics().Measure(text, fSize, m_isBold, m_fMaxWidth);
    return {static_cast<float>(text.size()) * fSize * 0.55f, fSize * 1.2f};
}

Vec2 Label::LayoutSize() const {
    // Table sizes its cells by this value, so the label's own scale counts here, while TextSize
    // leaves it out.
    const Vec2 size = TextSize();
    return {size.x * Scale().x, size.y * Scale().y};
}

void Label::CollectDraw(DrawContext& ctx) const {
    if (m_text.empty()) return;
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.transform = ctx.transform;
    const bool isFitted = m_fFitWidth > 0;
    const float fSize = isFitted ? ShownFontSize() : m_fFontSize;
    item.fWidth = m_fMaxWidth;
    item.fHeight = fSize * 1.2f;
    item.color = Tint();
    item.color.a *= ctx.fAlpha;
    item.hasClip = ctx.hasClip;
    item.clip = ctx.clip;
    item.text = isFitted ? ShownText() : m_text;
    item.fFontSize = fSize;
    item.isBold = m_isBold;
    item.align = m_align;
    ctx.items->push_back(std::move(item));
}

// [SECTION] CountingLabel

void CountingLabel::CountTo(int target, float durationSeconds) { CountFromTo(m_iShown, target, durationSeconds); }

// CountTo passes the number now shown as `from`, so a new target in mid-count carries on without a
// jump. A zero or negative duration, or equal ends, shows the target at once.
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
    // The tolerance lets a sum of frame times that lands just under the duration still finish.
    if (m_fElapsed >= m_fDuration - 1e-5f) {
        m_isCounting = false;
        m_iShown = m_iTarget;
    } else {
        const double t = m_fElapsed / m_fDuration;
        // From 10 to 20 over 2 s, 0.5 s in: t is 0.25, the offset 2.5 rounds to 3, and 13 is
        // shown.
        m_iShown = m_iFrom + static_cast<int>(std::lround((m_iTarget - m_iFrom) * t));
    }
    SetText(std::to_string(m_iShown));
}

double CountingLabel::SecondsToNextAnimationStep() const {
    return m_isCounting ? std::max(0.0, static_cast<double>(m_fDuration - m_fElapsed)) : -1.0;
}

}  // namespace engine
