// How one to seven tokens (and, beyond the table, more) stand side by side on one square:
// their scale, horizontal offsets and draw depths. Plain data, no engine; the snakes and the
// variant boards use the same table. Inline: every re-layout of a square asks for them.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace match {

class TokenLayout {
public:
    struct Depths {
        int iRing;
        int iBody;
        int iLabel;
    };

    // Scale of every token when n tokens share a square (n >= 1).
    static float Scale(int n) {
        if (n < 1) {
            return 1.0f;
        }
        return n <= ROWS ? SCALE_BY_COUNT[static_cast<std::size_t>(n - 1)] : CROWD_SCALE;
    }
    // Horizontal offsets in the square's local units, in holder order.
    static std::vector<float> Offsets(int n);
    // The j-th of those offsets (0 <= j < n), without building the list.
    static float Offset(int n, int j) {
        if (n < 1 || j < 0 || j >= n) {
            return 0.0f;
        }
        if (n <= ROWS) {
            return OFFSETS_BY_COUNT[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(j)];
        }
        const float fStep = 2 * CROWD_HALF_WIDTH / static_cast<float>(n - 1);
        return -CROWD_HALF_WIDTH + fStep * static_cast<float>(j);
    }
    // The largest distance of any of those offsets from the centre (0 for one token).
    static float WidestOffset(int n) { return n <= 1 ? 0.0f : -Offset(n, 0); }
    // Depths of the j-th token (from 0) on a square of depth iTileDepth: later tokens draw above.
    static Depths DepthsFor(int iTileDepth, int j) { return {iTileDepth, iTileDepth + 2 + j, iTileDepth + 3 + j}; }

private:
    static constexpr int ROWS = 7;
    static constexpr std::array<float, ROWS> SCALE_BY_COUNT = {1.0f, 0.7f, 0.6f, 0.5f, 0.5f, 0.45f, 0.45f};

    // Only a safe square shared by several colours can hold eight or more tokens. They are packed
    // evenly over the width the seven-token row uses, a little smaller, so none leaves the square.
    static constexpr float CROWD_SCALE = 0.4f;
    static constexpr float CROWD_HALF_WIDTH = 24.0f;

    // Rows of the offset table for one to seven tokens, in the square's local units.
    static constexpr std::array<std::array<float, ROWS>, ROWS> OFFSETS_BY_COUNT = {{
        {0},
        {-12, 12},
        {-12, 0, 12},
        {-15, -5, 5, 15},
        {-20, -10, 0, 10, 20},
        {-20, -12, -4, 4, 12, 20},
        {-21, -14, -7, 0, 7, 14, 21},
    }};
};

}  // namespace match
