#include "classic/TokenLayout.h"

#include <array>
#include <cstddef>

namespace classic {

namespace {

constexpr std::array<float, 7> SCALE_BY_COUNT = {1.0f, 0.7f, 0.6f, 0.5f, 0.5f, 0.45f, 0.45f};

// Only a safe square shared by several colours can hold eight or more tokens. They are packed
// evenly over the width the seven-token row uses, a little smaller, so none leaves the square.
constexpr float CROWD_SCALE = 0.4f;
constexpr float CROWD_HALF_WIDTH = 24.0f;

}  // namespace

float TokenLayout::Scale(int n) {
    if (n < 1) {
        return 1.0f;
    }
    return n <= 7 ? SCALE_BY_COUNT[static_cast<std::size_t>(n - 1)] : CROWD_SCALE;
}

std::vector<float> TokenLayout::Offsets(int n) {
    switch (n) {
        case 1: return {0};
        case 2: return {-12, 12};
        case 3: return {-12, 0, 12};
        case 4: return {-15, -5, 5, 15};
        case 5: return {-20, -10, 0, 10, 20};
        case 6: return {-20, -12, -4, 4, 12, 20};
        case 7: return {-21, -14, -7, 0, 7, 14, 21};
        default: break;
    }
    std::vector<float> offsets;
    if (n < 1) {
        return offsets;
    }
    float fStep = 2 * CROWD_HALF_WIDTH / static_cast<float>(n - 1);
    for (int j = 0; j < n; ++j) {
        offsets.push_back(-CROWD_HALF_WIDTH + fStep * static_cast<float>(j));
    }
    return offsets;
}

}  // namespace classic
