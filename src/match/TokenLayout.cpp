#include "match/TokenLayout.h"

#include <array>
#include <cstddef>

namespace match {

namespace {

constexpr std::array<float, 7> SCALE_BY_COUNT = {1.0f, 0.7f, 0.6f, 0.5f, 0.5f, 0.45f, 0.45f};

// Only a safe square shared by several colours can hold eight or more tokens. They are packed
// evenly over the width the seven-token row uses, a little smaller, so none leaves the square.
constexpr float CROWD_SCALE = 0.4f;
constexpr float CROWD_HALF_WIDTH = 24.0f;

// Rows of the offset table for one to seven tokens, in the square's local units.
constexpr std::array<std::array<float, 7>, 7> OFFSETS_BY_COUNT = {{
    {0},
    {-12, 12},
    {-12, 0, 12},
    {-15, -5, 5, 15},
    {-20, -10, 0, 10, 20},
    {-20, -12, -4, 4, 12, 20},
    {-21, -14, -7, 0, 7, 14, 21},
}};

}  // namespace

float TokenLayout::Scale(int n) {
    if (n < 1) {
        return 1.0f;
    }
    return n <= 7 ? SCALE_BY_COUNT[static_cast<std::size_t>(n - 1)] : CROWD_SCALE;
}

std::vector<float> TokenLayout::Offsets(int n) {
    std::vector<float> offsets;
    for (int j = 0; j < n; ++j) {
        offsets.push_back(Offset(n, j));
    }
    return offsets;
}

float TokenLayout::Offset(int n, int j) {
    if (n < 1 || j < 0 || j >= n) {
        return 0.0f;
    }
    if (n <= 7) {
        return OFFSETS_BY_COUNT[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(j)];
    }
    float fStep = 2 * CROWD_HALF_WIDTH / static_cast<float>(n - 1);
    return -CROWD_HALF_WIDTH + fStep * static_cast<float>(j);
}

}  // namespace match
