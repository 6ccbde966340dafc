/*
 * Keeps a sprite's name, size and fill, steps a frame animation over time and emits one draw item.
 * An animation works by swapping the sprite name, so drawing needs no special case for it and the
 * size stays as set. PlayAnimation picks the frames and resets the counters, OnAnimate advances
 * them by elapsed time, and CollectDraw uses whatever name is current.
 */
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/Resources.h"

namespace engine {

Sprite::Sprite(std::string spriteName, Vec2 size) : m_spriteName(std::move(spriteName)), m_size(size) {
    if (m_size.x <= 0 && m_size.y <= 0) MakeNaturalSize();
}

void Sprite::SetSpriteName(std::string name) { m_spriteName = std::move(name); }

void Sprite::SetSize(Vec2 size) { m_size = size; }

void Sprite::SetWidth(float w) {
    const Vec2 natural = NaturalSize();
    // With a natural size of 200 x 100, a width of 50 gives a height of 25. Without a known
    // natural width there is no ratio, so only the width changes.
    if (m_aspect == AspectLock::BasedOnWidth && natural.x > 0) m_size = {w, w * natural.y / natural.x};
    else m_size.x = w;
}

void Sprite::SetHeight(float h) {
    const Vec2 natural = NaturalSize();
    if (m_aspect == AspectLock::BasedOnHeight && natural.y > 0) m_size = {h * natural.x / natural.y, h};
    else m_size.y = h;
}

Vec2 Sprite::NaturalSize() const { return Resources::SpriteSize(m_spriteName); }

void Sprite::MakeNaturalSize() {
    const Vec2 natural = NaturalSize();
    if (natural.x > 0 && natural.y > 0) m_size = natural;
}

void Sprite::SetFillAmount(float fill) { m_fFill = std::clamp(fill, 0.0f, 1.0f); }

void Sprite::PlayAnimation(const std::string& prefix, float framesPerSecond, bool isLoop) {
    listFrames = Resources::SpriteFramesWithPrefix(prefix);
    if (listFrames->empty()) return;
    m_isAnimating = true;
    m_isAnimLoop = isLoop;
    m_fFrameSeconds = framesPerSecond > 0 ? 1.0f / framesPerSecond : 1.0f / 15.0f;
    m_fFrameElapsed = 0.0f;
    m_iFrameIndex = 0;
    m_spriteName = listFrames->front();
    // A loop never ends; with nothing drawn it holds its first frame.
    if (!isLoop || !IsLooksSkipped()) RequestAnimation();
}

void Sprite::StopAnimation() { m_isAnimating = false; }

const std::vector<std::string>& Sprite::AnimationFrames() const {
    static const std::vector<std::string> none;
    return listFrames ? *listFrames : none;
}

void Sprite::OnAnimate(float dt) {
    if (!m_isAnimating || !listFrames || listFrames->empty()) return;
    const std::vector<std::string>& frames = *listFrames;
    m_fFrameElapsed += dt;
    // At 10 frames per second, 0.25 s elapsed makes 2 steps and carries 0.05 s over. The small
    // slack counts a step that rounding left just short; the remainder can then dip below zero,
    // hence the clamp.
    const auto steps = static_cast<size_t>(std::floor(m_fFrameElapsed / m_fFrameSeconds + 1e-4f));
    if (steps == 0) return;
    m_fFrameElapsed -= static_cast<float>(steps) * m_fFrameSeconds;
    if (m_fFrameElapsed < 0) m_fFrameElapsed = 0;
    size_t next = m_iFrameIndex + steps;
    if (next >= frames.size()) {
        if (m_isAnimLoop) {
            // A long dt may pass the end: from index 3 of 4 frames, 2 steps land on index 1.
            next %= frames.size();
        } else {
            next = frames.size() - 1;
            m_isAnimating = false;
        }
    }
    m_iFrameIndex = next;
    if (m_spriteName != frames[m_iFrameIndex]) m_spriteName = frames[m_iFrameIndex];
}

double Sprite::SecondsToNextAnimationStep() const {
    // Looping frames are cosmetic: they never hold the clock back. A one-shot animation
    // matters where it ends.
    if (!m_isAnimating || m_isAnimLoop) return -1.0;
    // Time until the last frame shows: with 5 frames of 0.1 s, index 1 and 0.05 s elapsed, 3 * 0.1
    // - 0.05 = 0.25 s.
    const size_t left = listFrames->size() - 1 - m_iFrameIndex;
    return static_cast<double>(left) * m_fFrameSeconds - m_fFrameElapsed;
}

void Sprite::CollectDraw(DrawContext& ctx) const {
    if (m_spriteName.empty() || m_size.x <= 0 || m_size.y <= 0) return;
    DrawItem item;
    item.kind = DrawItem::Kind::Sprite;
    item.transform = ctx.transform;
    item.fWidth = m_size.x;
    item.fHeight = m_size.y;
    item.color = Tint();
    item.color.a *= ctx.fAlpha;
    item.hasClip = ctx.hasClip;
    item.clip = ctx.clip;
    item.sprite = m_spriteName;
    item.fFill = m_fFill;
    item.fill = m_fillMethod;
    item.isFillClockwise = m_isClockwise;
    item.isFlipX = m_isFlipX;
    ctx.items->push_back(std::move(item));
}

}  // namespace engine
