// The engine's one seedable pseudo-random generator. The same seed gives the same draws on
// every machine (the distribution is our own, not the standard library's).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(uint64_t seed);
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static uint64_t NextU64();
    static std::array<uint64_t, 4> State();
    static void SetState(const std::array<uint64_t, 4>& state);
};

// The generator itself (xoshiro256**), also usable standalone by plain rule classes.
class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 0x5EED) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t Next();
    int Range(int minInclusive, int maxExclusive);
    float Range01();
    // The whole state: a recorded match starts again from exactly the draws it had.
    std::array<uint64_t, 4> State() const { return {m_state[0], m_state[1], m_state[2], m_state[3]}; }
    void SetState(const std::array<uint64_t, 4>& state) {
        for (std::size_t i = 0; i < state.size(); ++i) m_state[i] = state[i];
    }

private:
    uint64_t m_state[4] = {0, 0, 0, 0};
};

}  // namespace engine
