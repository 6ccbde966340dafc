#include "match/BoardSquare.h"

namespace match {

void BoardSquare::StartGlow(const std::string& spriteName) {
    if (m_glowRoutine != 0) {
        StopRoutine(m_glowRoutine);
    }
    m_glowRoutine = StartRoutine(PlayTileGlowAnim(spriteName));
}

engine::Routine BoardSquare::PlayTileGlowAnim(std::string spriteName) {
    m_Glow->SetSpriteName(spriteName + "Glow");
    m_Glow->SetActive(true);
    co_await engine::NextFrame(engine::FrameNeed::LookOnly);
    m_Glow->StopTween(engine::TweenKind::Alpha);
    m_Glow->SetAlpha(1.0f);
    co_await engine::NextFrame(engine::FrameNeed::LookOnly);
    m_Glow->TweenAlpha(0.0f, GLOW_FADE_SECONDS, engine::Ease::Linear, engine::Loop::Once,
                       [glow = m_Glow] { glow->SetActive(false); });
}

}  // namespace match
