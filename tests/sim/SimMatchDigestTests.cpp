// Pins seeded computer-only matches exactly as the simulator plays them, one after another on
// one harness: every die value with the seat that rolled it and the game time it was rolled
// at, and each match's length to the last bit. Its statistics (and so its JSON) follow from
// these; a speed-up of the engine or the harness must leave them as they are. The same matches
// played with every frame that only shapes the picture, and with frames of at most 0.1 s
// between the events, give the same bits: game time lands on each event's due time, so what a
// match decides never depends on how the harness steps.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "ads/VM_AdMobAd.h"
#include "classic/LudoInGameScript.h"
#include "classic/PlayerScript.h"
#include "MatchLoop.h"
#include "scenes/LudoInGameScene.h"
#include "scenes/OrvinScene.h"
#include "scenes/SnakesLaddersInGameScene.h"
#include "SimMatches.h"
#include "snakes/SL_PlayerScript.h"
#include "snakes/SnakesAndLadderGameScript.h"
#include "variant/OrvinLudoInGameScript.h"
#include "variant/OrvinPlayerScript.h"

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

enum class Game { Classic, Snakes, Variant };

struct Row {
    Game game;
    int iSeats;
    uint64_t iDigest;
};

constexpr uint64_t FIRST_SEED = 1;
constexpr int MATCHES = 3;

enum class Frames { AsTheSimulator, EveryLookFrame, EveryLookFrameAndAtMostATenth };

platform::Harness::Options OptionsFor(Frames frames) {
    platform::Harness::Options options = sim::ComputerOnlyHarnessOptions(FIRST_SEED);
    if (frames != Frames::AsTheSimulator) options.isLookFramesSkipped = false;
    if (frames == Frames::EveryLookFrameAndAtMostATenth) options.fMaxStep = 0.1;
    return options;
}

// Plays MATCHES matches one after another on one harness, as ludo-sim does, and digests them.
uint64_t DigestOf(Game game, int iSeats, Frames frames, int& iFinished) {
    ads::VM_AdMobAd::Reset();
    Digest digest;
    {
        platform::Harness harness(OptionsFor(frames));
        auto noteRoll = [&](const engine::Node& seat, int iValue) {
            digest.Text(seat.Name());
            digest.Int(iValue);
            digest.Seconds(harness.Now());
        };
        classic::LudoInGameScript::_OnRoll = noteRoll;
        snakes::SnakesAndLadderGameScript::_OnRoll = noteRoll;
        variant::OrvinLudoInGameScript::_OnRoll = noteRoll;
        if (game == Game::Classic) scenes::RegisterLudoInGameScene();
        if (game == Game::Snakes) scenes::RegisterSnakesLaddersInGameScene();
        if (game == Game::Variant) scenes::RegisterOrvinScene();
        for (int i = 0; i < MATCHES; ++i) {
            const uint64_t iSeed = FIRST_SEED + static_cast<uint64_t>(i);
            sim::MatchSeconds fSeconds;
            if (game == Game::Classic) fSeconds = sim::PlayClassicMatch(harness, iSeats, iSeed);
            if (game == Game::Variant) fSeconds = sim::PlayVariantMatch(harness, iSeats, iSeed);
            if (game == Game::Snakes) {
                int iBoard = -1;
                fSeconds = sim::PlaySnakesMatch(harness, iSeats, -1, iSeed, &iBoard);
                digest.Int(iBoard);
            }
            if (!fSeconds) continue;
            ++iFinished;
            digest.Seconds(*fSeconds);
        }
        classic::LudoInGameScript::_OnRoll = nullptr;
        snakes::SnakesAndLadderGameScript::_OnRoll = nullptr;
        variant::OrvinLudoInGameScript::_OnRoll = nullptr;
    }
    ads::VM_AdMobAd::Reset();
    return digest.iValue;
}

TEST(SimMatchDigestTests, SeededMatchesDecideTheSameRollsTimesAndLengthsHoweverTheFramesStep) {
    const Row rows[] = {
        {Game::Classic, 2, 0x36186543883d35d5ull},
        {Game::Classic, 3, 0x0b81e17fc52c5922ull},
        {Game::Classic, 4, 0x1e8e9900908d839aull},
        {Game::Snakes, 2, 0xafbd9509127b374full},
        {Game::Snakes, 3, 0xf8401d7948dd4903ull},
        {Game::Snakes, 4, 0x524d2f1c07168b9cull},
        {Game::Variant, 2, 0x4ea572684712a91eull},
        {Game::Variant, 3, 0x85a750b37af673b5ull},
        {Game::Variant, 4, 0xf59fc50b1aa70839ull},
    };
    for (const Row& row : rows) {
        const char* names[] = {"classic", "snakes", "variant"};
        SCOPED_TRACE(std::string(names[static_cast<int>(row.game)]) + ", " + std::to_string(row.iSeats) + " seats");
        int iFinished = 0;
        const uint64_t iDigest = DigestOf(row.game, row.iSeats, Frames::AsTheSimulator, iFinished);
        EXPECT_EQ(iFinished, MATCHES);
        char hex[32];
        std::snprintf(hex, sizeof hex, "0x%016llx", static_cast<unsigned long long>(iDigest));
        EXPECT_EQ(iDigest, row.iDigest) << "digest now " << hex;
        for (Frames frames : {Frames::EveryLookFrame, Frames::EveryLookFrameAndAtMostATenth}) {
            int iAlsoFinished = 0;
            EXPECT_EQ(DigestOf(row.game, row.iSeats, frames, iAlsoFinished), iDigest)
                << (frames == Frames::EveryLookFrame ? "the frames that only shape the picture"
                                                     : "frames of at most 0.1 s")
                << " change what the matches decide";
            EXPECT_EQ(iAlsoFinished, MATCHES);
        }
    }
}

}  // namespace
