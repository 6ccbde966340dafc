// A square of a board that tokens stand on: the glow a leaving token leaves behind and the
// side-by-side layout of the tokens standing there. The classic, snakes and variant boards build
// their squares on it. Engine and the token layout table only.
#pragma once

#include <ranges>
#include <string_view>

#include "match/TokenLayout.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace match {

class BoardSquare : public engine::Node {
public:
    static constexpr float GLOW_FADE_SECONDS = 0.8f;
    static constexpr float ADJUST_SCALE_SECONDS = 0.2f;

    engine::Sprite* m_Glow = nullptr;

    // Lights the glow of a colour ("red" shows "redGlow") and fades it out; a new glow replaces a
    // running one.
    void StartGlow(std::string_view colourName);

protected:
    // Lays out the n tokens of the range side by side, in range order, over a square of depth
    // iTileDepth. A token takes TweenScale, SetPosition and SetDepths(TokenLayout::Depths).
    // fOffsetScale stretches or narrows the table's offsets for a holder of another size.
    template <std::ranges::input_range Tokens>
    static void ArrangeTokens(Tokens&& tokens, int n, int iTileDepth, float fOffsetScale = 1.0f) {
        if (n == 0) {
            return;
        }
        const float fScale = TokenLayout::Scale(n);
        int j = 0;
        const engine::Vec2 scale{fScale, fScale};
        for (auto* token : tokens) {
            // A token at rest at its size keeps it: no tween starts (most re-layouts move nobody).
            if (token->IsTweening(engine::TweenKind::Scale) || token->Scale() != scale) {
                token->TweenScale(scale, ADJUST_SCALE_SECONDS);
            }
            token->SetPosition(TokenLayout::Offset(n, j) * fOffsetScale, 0);
            token->SetDepths(TokenLayout::DepthsFor(iTileDepth, j));
            ++j;
        }
    }

private:
    // Full light one frame after the glow comes on, the fade from the next.
    engine::Routine PlayTileGlowAnim();

    engine::RoutineId m_glowRoutine = 0;
};

}  // namespace match
