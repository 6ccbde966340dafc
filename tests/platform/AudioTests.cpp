// SDL_mixer output without a sound card: it falls back to the dummy driver and the game's
// sources keep working (play, loop, stop, volumes, pause) while the engine runs.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "art/Art.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "platform/sdl/SdlAudio.h"

namespace {

TEST(SdlAudioTest, NoDeviceFallsBackToTheDummyDriverAndKeepsPlaying) {
    // A driver that exists nowhere stands for a machine without a sound card.
    ::setenv("SDL_AUDIODRIVER", "no-such-sound-card", 1);
    platform::SdlAudio audio;
    ASSERT_TRUE(audio.IsOpen());
    EXPECT_TRUE(audio.IsFallback());
    EXPECT_EQ(audio.DriverName(), "dummy");
    audio.WaitUntilLoaded();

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
