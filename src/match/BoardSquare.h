// A square of a board that tokens stand on: the glow a leaving token leaves behind and the
// side-by-side layout of the tokens standing there. The classic, snakes and variant boards build
// their squares on it. Engine and the token layout table only.
#pragma once

#include <ranges>
#include <string>

#include "match/TokenLayout.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace match {

class BoardSquare : public engine::Node {
public:
    static constexpr float GLOW_FADE_SECONDS = 0.8f;
    static constexpr float ADJUST_SCALE_SECONDS = 0.2f;

    engine::Sprite* m_Glow = nullptr;

    // Starts the glow routine on this square (a new glow replaces a running one).
    void StartGlow(const std::string& spriteName);
    engine::Routine PlayTileGlowAnim(std::string spriteName);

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
        for (auto* token : tokens) {
            token->TweenScale({fScale, fScale}, ADJUST_SCALE_SECONDS);
            token->SetPosition(TokenLayout::Offset(n, j) * fOffsetScale, 0);
            token->SetDepths(TokenLayout::DepthsFor(iTileDepth, j));
            ++j;
        }
    }

private:
    engine::RoutineId m_glowRoutine = 0;
};

}  // namespace match
