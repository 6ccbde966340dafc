/*
 * Checks the synthesized sounds from catalogue to samples. The catalogue and the effect and music
 * lists are compared first, then clips are synthesized by path and measured for format, length and
 * loudness. Music also has its loop seam examined, sample by sample. Samples are 16-bit and
 * interleaved, left and right in turn, which the index arithmetic depends on.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include <gtest/gtest.h>

#include "art/Art.h"

namespace {

// Root mean square over both channels together, scaled so that full level is 1: a constant 16384
// gives 0.5. An empty clip divides by 1 and gives 0, which then fails the loudness check.
double Rms(const art::SoundClip& clip) {
    double sum = 0;
    for (int16_t s : clip.samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / std::max<size_t>(1, clip.samples.size())) / 32768.0;
}

}  // namespace

TEST(SoundClipTests, CatalogueHoldsEveryClipTheGamePlays) {
    std::set<std::string> paths;
    for (const art::ClipInfo& c : art::ClipCatalog()) paths.insert(c.path);
    for (const char* p : {"Sounds/Audio/Roll_Dice", "Sounds/Audio/Move_Token", "Sounds/Audio/Reach_To_Safe_Tile",
                          "Sounds/Audio/Token_Finished", "Sounds/Audio/Go_To_Home", "Sounds/Audio/Full_Finished",
                          "Sounds/Audio/Snake_Kill_You_Head", "Sounds/Audio/Snake_Kill_You_Tell",
                          "Sounds/Audio/Ladders-Up"}) {
        EXPECT_TRUE(paths.count(p)) << p;
    }
    ASSERT_EQ(art::EffectListPaths().size(), 5u);
    for (const std::string& p : art::EffectListPaths()) EXPECT_TRUE(paths.count(p)) << p;
    ASSERT_EQ(art::MusicTrackPaths().size(), 3u);
    for (const art::ClipInfo& c : art::ClipCatalog()) {
        // The flag and the music list must agree in both directions for each catalogue entry.
        // Begin and end come from separate calls, so the function has to return the same container
        // each time.
        const bool isListedAsMusic = std::find(art::MusicTrackPaths().begin(), art::MusicTrackPaths().end(), c.path) !=
                                     art::MusicTrackPaths().end();
        EXPECT_EQ(c.isMusic, isListedAsMusic) << c.path;
    }
}

TEST(SoundClipTests, EveryClipIsAudibleStereoAndAsLongAsTheCatalogueSays) {
    for (const art::ClipInfo& info : art::ClipCatalog()) {
        SCOPED_TRACE(info.path);
        art::SoundClip clip;
        ASSERT_TRUE(art::SynthesizeClip(info.path, clip));
        EXPECT_EQ(clip.iSampleRate, 44100);
        EXPECT_EQ(clip.iChannels, 2);
        // Two samples make one frame, so a second of sound is 88200 samples but 44100 frames. The
        // tolerance of one frame allows for rounding the length.
        const double frames = static_cast<double>(clip.samples.size()) / 2;
        EXPECT_NEAR(frames, info.fSeconds * 44100.0, 1.0);
        EXPECT_GT(Rms(clip), 0.02);
        if (info.isMusic) {
            EXPECT_GE(info.fSeconds, 20.0f);
        } else {
            EXPECT_LT(info.fSeconds, 3.0f);
        }
    }
}

// Looping a track joins its last frame to its first: both must be at (near) silence, or the
// loop clicks.
TEST(SoundClipTests, MusicLoopsWithoutAClick) {
    for (const std::string& path : art::MusicTrackPaths()) {
        SCOPED_TRACE(path);
        art::SoundClip clip;
        ASSERT_TRUE(art::SynthesizeClip(path, clip));
        // Counts samples of both channels, so n - 2 is the last left sample and n - 1 the last
        // right one. It is unsigned and needs to be at least 400 for the seam loop below.
        const size_t n = clip.samples.size();
        for (int ch = 0; ch < 2; ++ch) {
            const int first = clip.samples[static_cast<size_t>(ch)];
            const int last = clip.samples[n - 2 + static_cast<size_t>(ch)];
            EXPECT_LE(std::abs(first), 64);
            EXPECT_LE(std::abs(last), 64);
            EXPECT_LE(std::abs(first - last), 64);
        }
        // No sudden jump anywhere near the seam either.
        for (size_t i = n - 400; i + 2 < n; i += 2) EXPECT_LE(std::abs(clip.samples[i + 2] - clip.samples[i]), 4000);
    }
}

TEST(SoundClipTests, SynthesisIsRepeatableAndUnknownPathsFail) {
    art::SoundClip a, b;
    ASSERT_TRUE(art::SynthesizeClip("Sounds/Audio/Roll_Dice", a));
    ASSERT_TRUE(art::SynthesizeClip("Sounds/Audio/Roll_Dice", b));
    // Compares sample by sample, so any variation between two runs fails.
    EXPECT_EQ(a.samples, b.samples);
    art::SoundClip none;
    EXPECT_FALSE(art::SynthesizeClip("Sounds/Audio/NoSuchClip", none));
    EXPECT_TRUE(none.samples.empty());
}
