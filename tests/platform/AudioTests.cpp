// SDL_mixer output without a sound card: it falls back to the dummy driver and the game's
// sources keep working (play, loop, stop, volumes, pause) while the engine runs.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "art/Art.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "platform/sdl/SdlAudio.h"

namespace {

TEST(SdlAudioTest, NoDeviceFallsBackToTheDummyDriverAndKeepsPlaying) {
    // A driver that exists nowhere stands for a machine without a sound card.
    ::setenv("SDL_AUDIODRIVER", "no-such-sound-card", 1);
    platform::SdlAudio audio;
    audio.WaitUntilLoaded();
    ASSERT_TRUE(audio.IsOpen());
    EXPECT_TRUE(audio.IsFallback());
    EXPECT_EQ(audio.DriverName(), "dummy");

    engine::Engine engine;
    engine.SetAudioOutput(&audio);
    const std::string music = art::MusicTrackPaths().front();
    const std::string effect = art::EffectListPaths().front();

    engine::AudioSource musicSource;
    musicSource.SetClip(music);
    musicSource.SetLoop(true);
    musicSource.SetVolume(0.5f);
    musicSource.Play();
    engine::AudioSource effects;
    effects.PlayOneShot(effect);
    for (int i = 0; i < 30; ++i) engine.Tick(1.0f / 60.0f);
    EXPECT_TRUE(musicSource.IsPlaying());
    EXPECT_FALSE(effects.IsPlaying()) << "a one-shot does not become the source's own clip";

    engine.SetAppPaused(true);
    audio.SetMusicVolume(0.0f);
    audio.SetEffectsVolume(0.3f);
    engine.SetAppPaused(false);
    musicSource.Stop();
    EXPECT_FALSE(musicSource.IsPlaying());
    engine.SetAudioOutput(nullptr);
}

// The device opens and the clips are made on a worker: music asked for at once still starts,
// and the tracks after the first are made only when they are wanted.
TEST(SdlAudioTest, MusicAskedForBeforeTheDeviceIsOpenStartsAndLaterTracksAreMadeOnDemand) {
    ::setenv("SDL_AUDIODRIVER", "no-such-sound-card", 1);
    const auto& tracks = art::MusicTrackPaths();
    ASSERT_GE(tracks.size(), 3u);
    platform::SdlAudio audio;
    const int music = audio.CreateSource();
    audio.Play(music, tracks[1], true, 1.0f);  // probably before the device is open
    EXPECT_TRUE(audio.IsPlaying(music)) << "a sound waiting for its clip counts as playing";
    audio.WaitUntilLoaded();
    for (const std::string& effect : art::EffectListPaths()) EXPECT_TRUE(audio.IsClipReady(effect)) << effect;
    EXPECT_TRUE(audio.IsClipReady(tracks[0]));
    EXPECT_FALSE(audio.IsClipReady(tracks[2])) << "nothing has asked for the third track yet";
    // The second track was asked for; once it plays, the third is made ahead of its turn.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!audio.IsClipReady(tracks[2]) && std::chrono::steady_clock::now() < deadline) {
        audio.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(audio.IsClipReady(tracks[1]));
    EXPECT_TRUE(audio.IsClipReady(tracks[2]));
    EXPECT_TRUE(audio.IsPlaying(music));
    audio.Stop(music);
    EXPECT_FALSE(audio.IsPlaying(music));
}

TEST(SdlAudioTest, AnUnknownClipPlaysNothing) {
    platform::SdlAudio audio;
    const int source = audio.CreateSource();
    audio.Play(source, "Sounds/Audio/NoSuchClip", false, 1.0f);
    EXPECT_FALSE(audio.IsPlaying(source));
    audio.PlayOneShot(source, "Sounds/Audio/NoSuchClip", 1.0f);
    audio.Update();
    EXPECT_FALSE(audio.IsPlaying(source));
}

}  // namespace
