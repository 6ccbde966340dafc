/*
 * Produces repeatable pseudo-random numbers. The static Random calls forward to the current
 * engine's generator, or to a process-wide fallback when no engine is current. Integers and floats
 * alike come from Next(), which advances the state, so a replay needs the same seed or saved state
 * and the same order of calls.
 */
#include "engine/Random.h"

#include "engine/Engine.h"

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// k must lie in 1 to 63: at 0 the right shift would be by 64, which is undefined.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

RandomGenerator& Fallback() {
    static RandomGenerator generator;
    return generator;
}
RandomGenerator& Active() { return Engine::Current() ? Engine::Current()->Rng() : Fallback(); }
}  // namespace

void RandomGenerator::Seed(uint64_t seed) {
    uint64_t x = seed;
    // SplitMix moves x on at each call, so the words differ and cannot all be zero, a state Next()
    // would never leave.
    for (uint64_t& s : m_state) s = SplitMix(x);
}

uint64_t RandomGenerator::Next() {
    const uint64_t result = Rotl(m_state[1] * 5, 7) * 9;
    const uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = Rotl(m_state[3], 45);
    return result;
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, since INT_MIN to INT_MAX would overflow an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    uint64_t draw = Next();
    while (draw >= limit) draw = Next();
    // Range(1, 7) has span 6, so a draw of 20 gives 1 + 20 % 6 = 3.
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(draw % span));
}

// Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
float RandomGenerator::Range01() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }

void Random::Seed(uint64_t seed) { Active().Seed(seed); }
int Random::Range(int minInclusive, int maxExclusive) { return Active().Range(minInclusive, maxExclusive); }
float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Active().Range01();
}
uint64_t Random::NextU64() { return Active().Next(); }
std::array<uint64_t, 4> Random::State() { return Active().State(); }
void Random::SetState(const std::array<uint64_t, 4>& state) { Active().SetState(state); }

}  // namespace engine
