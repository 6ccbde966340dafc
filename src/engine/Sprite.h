// A sprite widget: a named image drawn at a size, with colour, radial or linear fill, aspect
// lock and sprite-frame animation by frame-name prefix ("Dice_Animation_" plays 1, 2, ...).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Node.h"

namespace engine {

enum class AspectLock { None, BasedOnWidth, BasedOnHeight };

class Sprite : public Node {
public:
    Sprite() = default;
    explicit Sprite(std::string spriteName, Vec2 size = {0, 0});

    const std::string& SpriteName() const { return m_spriteName; }
    void SetSpriteName(std::string name);
    Vec2 Size() const { return m_size; }
    void SetSize(Vec2 size);
    void SetSize(float w, float h) { SetSize(Vec2{w, h}); }
    void SetWidth(float w);   // keeps the aspect when locked to width
    void SetHeight(float h);  // keeps the aspect when locked to height
    // Size of the named image as painted (UI units); {0,0} when unknown.
    Vec2 NaturalSize() const;
    void MakeNaturalSize();
    void SetAspectLock(AspectLock lock) { m_aspect = lock; }
    AspectLock GetAspectLock() const { return m_aspect; }

    Color GetColor() const { return Tint(); }
    void SetColor(Color c) { SetTint(c); }

    float FillAmount() const { return m_fFill; }
    void SetFillAmount(float fill);
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method, bool isClockwise = true) { m_fillMethod = method; m_isClockwise = isClockwise; }
    void SetFlipX(bool isFlip) { m_isFlipX = isFlip; }

    // Sprite-frame animation: frames are the registered sprites whose names start with prefix.
    void PlayAnimation(const std::string& prefix, float framesPerSecond = 15.0f, bool isLoop = true);
    void StopAnimation();
    bool IsAnimating() const { return m_isAnimating; }
    const std::vector<std::string>& AnimationFrames() const;

    Vec2 LayoutSize() const override { return {m_size.x * Scale().x, m_size.y * Scale().y}; }

protected:
    void CollectDraw(DrawContext& ctx) const override;
    void OnAnimate(float dt) override;
    double SecondsToNextAnimationStep() const override;

private:
    std::string m_spriteName;
    Vec2 m_size;
    AspectLock m_aspect = AspectLock::None;
    float m_fFill = 1.0f;
    FillMethod m_fillMethod = FillMethod::None;
    bool m_isClockwise = true;
    bool m_isFlipX = false;

    std::shared_ptr<const std::vector<std::string>> listFrames;  // shared with the registry
    bool m_isAnimating = false;
    bool m_isAnimLoop = true;
    float m_fFrameSeconds = 1.0f / 15.0f;
    float m_fFrameElapsed = 0.0f;
    size_t m_iFrameIndex = 0;
};

}  // namespace engine
