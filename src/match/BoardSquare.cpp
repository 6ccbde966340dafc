#include "match/BoardSquare.h"

#include <string>

namespace match {

namespace {

constexpr std::string_view GLOW_SUFFIX = "Glow";

bool IsGlowOf(const std::string& spriteName, std::string_view colourName) {
    return spriteName.size() == colourName.size() + GLOW_SUFFIX.size() && spriteName.starts_with(colourName) &&
           spriteName.ends_with(GLOW_SUFFIX);
}

}  // namespace

void BoardSquare::StartGlow(std::string_view colourName) {
    if (m_Glow == nullptr || IsLooksSkipped()) {
        return;  // a square without a glow, or nothing drawn: a glow would only light and fade unseen
    }
    if (m_glowRoutine != 0) {
        StopRoutine(m_glowRoutine);
    }
    m_glowRoutine = StartRoutine(PlayTileGlowAnim());
    if (m_glowRoutine == 0) {
        return;  // a square out of the scene shows no glow
    }
    // The square keeps the glow sprite it last showed: most walks leave it the same colour.
    if (!IsGlowOf(m_Glow->SpriteName(), colourName)) {
        std::string spriteName;
        spriteName.reserve(colourName.size() + GLOW_SUFFIX.size());
        spriteName.append(colourName).append(GLOW_SUFFIX);
        m_Glow->SetSpriteName(std::move(spriteName));
    }
    m_Glow->SetActive(true);
}

engine::Routine BoardSquare::PlayTileGlowAnim() {
    // The glow comes on as the routine starts (StartGlow).
    co_await engine::NextFrame(engine::FrameNeed::LookOnly);
    m_Glow->StopTween(engine::TweenKind::Alpha);
    m_Glow->SetAlpha(1.0f);
    co_await engine::NextFrame(engine::FrameNeed::LookOnly);
    m_Glow->TweenAlpha(0.0f, GLOW_FADE_SECONDS, engine::Ease::Linear, engine::Loop::Once,
                       [glow = m_Glow] { glow->SetActive(false); });
}

}  // namespace match
