// Pins what seeded computer-only matches decide, as the simulator plays them: every die value
// with the seat that rolled it and the game time it was rolled at, and each match's length.
// A change to the engine, the harness or a script that moves any of these changes the digest.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "ads/VM_AdMobAd.h"
#include "classic/PlayerScript.h"
#include "MatchLoop.h"
#include "scenes/LudoInGameScene.h"
#include "scenes/SnakesLaddersInGameScene.h"
#include "SimMatches.h"
#include "snakes/SL_PlayerScript.h"

namespace {

// FNV-1a, 64 bits.
struct Digest {
    uint64_t iValue = 14695981039346656037ull;
    void Bytes(const void* data, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            iValue ^= static_cast<const unsigned char*>(data)[i];
            iValue *= 1099511628211ull;
        }
    }
    void Text(std::string_view s) { Bytes(s.data(), s.size()); }
    void Int(int64_t v) { Bytes(&v, sizeof v); }
    void Seconds(double s) { Int(std::bit_cast<int64_t>(s)); }
};

enum class Game { Classic, Snakes };

struct Row {
    Game game;
    int iSeats;
    uint64_t iDigest;
};

constexpr uint64_t FIRST_SEED = 1;
constexpr int MATCHES = 3;

// Plays MATCHES matches one after another on one harness, as ludo-sim does, and digests them.
uint64_t DigestOf(Game game, int iSeats, int& iFinished) {
    ads::VM_AdMobAd::Reset();
    Digest digest;
    {
        platform::Harness harness(sim::ComputerOnlyHarnessOptions(FIRST_SEED));
        auto noteRoll = [&](const engine::Node& seat, int iValue) {
            digest.Text(seat.Name());
            digest.Int(iValue);
            digest.Seconds(harness.Now());
        };
        if (game == Game::Classic) scenes::RegisterLudoInGameScene();
        else scenes::RegisterSnakesLaddersInGameScene();
        for (int i = 0; i < MATCHES; ++i) {
            const uint64_t iSeed = FIRST_SEED + static_cast<uint64_t>(i);
            sim::MatchSeconds fSeconds;
            if (game == Game::Classic) {
                fSeconds = sim::PlayClassicMatch(harness, iSeats, iSeed, noteRoll);
            } else {
                const sim::SnakesMatch match = sim::PlaySnakesMatch(harness, iSeats, iSeed, noteRoll);
                digest.Int(match.iBoardType);
                fSeconds = match.fSeconds;
            }
            if (!fSeconds) continue;
            ++iFinished;
            digest.Seconds(*fSeconds);
        }
    }
    ads::VM_AdMobAd::Reset();
    return digest.iValue;
}

TEST(SimMatchDigestTests, SeededMatchesDecideTheSameRollsTimesAndLengths) {
    const Row rows[] = {
        {Game::Classic, 2, 0x21747754d7920a74ull},
        {Game::Classic, 3, 0xcbb7a518b9e9e44bull},
        {Game::Classic, 4, 0x289278cb1727f77cull},
        {Game::Snakes, 2, 0x0e67a02b1ecd824dull},
        {Game::Snakes, 3, 0x5f88f2b0fd1e15efull},
        {Game::Snakes, 4, 0x61a0ee0a9c2a9430ull},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.game == Game::Classic ? "classic, " : "snakes, ") + std::to_string(row.iSeats) +
                     " seats");
        int iFinished = 0;
        const uint64_t iDigest = DigestOf(row.game, row.iSeats, iFinished);
        EXPECT_EQ(iFinished, MATCHES);
        char hex[32];
        std::snprintf(hex, sizeof hex, "0x%016llx", static_cast<unsigned long long>(iDigest));
        EXPECT_EQ(iDigest, row.iDigest) << "digest now " << hex;
    }
}

}  // namespace
