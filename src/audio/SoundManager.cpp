/*
 * Plays short effects on two channels, one for numbered clips and one for clips given by path or
 * handle. Callers reach the player through a cached pointer, which a lookup under the engine's
 * persistent root fills and the destructor clears. Except for the clip series, a play request
 * checks the sound-effects setting before it looks for its clip.
 */
#include "audio/SoundManager.h"

#include "audio/SoundPaths.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "storage/Settings.h"

namespace audio {

SoundManager& SoundManager::Find(engine::Engine* engine) {
    // The fallback is not cached, so a later call searches again and gets a real player once an
    // engine runs.
    if (engine == nullptr) {
        static SoundManager silent;
        return silent;
    }
    auto* found = dynamic_cast<SoundManager*>(engine->PersistentRoot().Child(NODE_NAME));
    if (found == nullptr) found = engine->PersistentRoot().Add<SoundManager>(NODE_NAME);
    s_live = found;
    s_liveEngine = engine;
    return *found;
}

SoundManager::SoundManager() : sourceList(2), clipList(SoundPaths::EffectList.begin(), SoundPaths::EffectList.end()) {}

SoundManager::~SoundManager() {
    // Another instance going away leaves the cached player alone; clearing a matching pointer
    // makes the next Get search again instead of using a destroyed node.
    if (s_live == this) s_live = nullptr;
}

void SoundManager::PlayAudio(int soundId) {
    engine::AudioSource& channel = sourceList[static_cast<size_t>(ACTION_SOURCE)];
    channel.SetVolume(1.0f);
    if (!storage::Settings::IsGameSoundFXOn()) return;
    // The list holds five clips, so ids 0 to 4 pass, while 5 (A_SOUND) is logged and plays
    // nothing.
    if (soundId < 0 || soundId >= static_cast<int>(clipList.size())) {
        Util::Log("[SoundManager] no clip for sound " + std::to_string(soundId));
        return;
    }
    channel.PlayOneShot(clipList[static_cast<size_t>(soundId)], 1.0f);
}

void SoundManager::PlayBamSeries() {
    if (index < 0 || index >= static_cast<int>(clipList.size())) {
        Util::Log("[SoundManager] no clip for series index " + std::to_string(index));
        return;
    }
    engine::AudioSource& channel = sourceList[static_cast<size_t>(ACTION_SOURCE)];
    channel.SetClip(clipList[static_cast<size_t>(index)]);
    ++index;
    channel.SetLoop(false);
    channel.Play();
}

void SoundManager::PlayClipDetached(const std::string& pathWithName) {
    if (!storage::Settings::IsGameSoundFXOn()) return;
    if (engine::Resources::Clip(pathWithName) == nullptr) return;
    engine::AudioSource& channel = sourceList[static_cast<size_t>(CLIP_SOURCE)];
    if (channel.Volume() != 1.0f) channel.SetVolume(1.0f);
    channel.PlayOneShot(pathWithName, 1.0f);
}

void SoundManager::PlayClipDetached(const engine::ClipHandle& clip) {
    if (!storage::Settings::IsGameSoundFXOn()) return;
    // The handle is resolved once and the result goes to the channel, whereas the path overload
    // passes the path itself.
    const engine::AudioClipInfo* info = engine::Resources::Clip(clip);
    if (info == nullptr) return;
    engine::AudioSource& channel = sourceList[static_cast<size_t>(CLIP_SOURCE)];
    if (channel.Volume() != 1.0f) channel.SetVolume(1.0f);
    channel.PlayOneShot(*info, 1.0f);
}

}  // namespace audio

namespace Util {

void PlaySoundClipFromResource(const std::string& pathWithName) {
    audio::SoundManager::Get().PlayClipDetached(pathWithName);
}

}  // namespace Util
