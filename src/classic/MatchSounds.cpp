/*
 * Plays the match's one-shot effects through a single shared channel. The named cues go through
 * PlayClip, which checks the sound switch and the engine before it touches the channel.
 */
#include "classic/MatchSounds.h"

#include "classic/MatchSettings.h"
#include "engine/Audio.h"
#include "engine/Engine.h"

namespace classic {

namespace {

constexpr const char* BOTTON_TAP_SOUND = "Sounds/Effects/Tap";
constexpr const char* CHEERUP_SOUND = "Sounds/Effects/Cheer";

// One effect channel for the match's one-shots, made on first use of each engine.
engine::AudioSource& Channel() {
    static engine::Engine* s_owner = nullptr;
    static engine::AudioSource* s_channel = nullptr;
    // A channel made under another engine is dropped and remade here, so callers should not keep
    // the returned reference across an engine change.
    if (s_owner != engine::Engine::Current() || s_channel == nullptr) {
        delete s_channel;
        s_channel = new engine::AudioSource();
        s_owner = engine::Engine::Current();
    }
    return *s_channel;
}

}  // namespace

void MatchSounds::PlayClip(const std::string& path) {
    // Checked first, so that no channel is made without an engine.
    if (!MatchSettings::Get().isGameSoundFX() || engine::Engine::Current() == nullptr) return;
    Channel().PlayOneShot(path);
}

void MatchSounds::PlayButtonTap() { PlayClip(BOTTON_TAP_SOUND); }

void MatchSounds::PlayCheer() { PlayClip(CHEERUP_SOUND); }

void MatchSounds::SetMusicPlaying(engine::Node* /*loopPlayer*/, bool /*isPlaying*/) {}

}  // namespace classic
