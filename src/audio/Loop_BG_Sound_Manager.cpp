/*
 * Plays background music by stepping through a fixed list of tracks on one looping channel. A
 * caller obtains the node from the running engine; each play request then moves the shared track
 * index on and restarts the channel if the music setting allows it.
 */
#include "audio/Loop_BG_Sound_Manager.h"

#include "audio/SoundPaths.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "storage/Settings.h"

namespace audio {

Loop_BG_Sound_Manager* Loop_BG_Sound_Manager::Find() {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) return nullptr;
    return dynamic_cast<Loop_BG_Sound_Manager*>(engine->Find(NODE_NAME));
}

Loop_BG_Sound_Manager* Loop_BG_Sound_Manager::FindOrCreate() {
    if (Loop_BG_Sound_Manager* found = Find()) return found;
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) return nullptr;
    return engine->PersistentRoot().Add<Loop_BG_Sound_Manager>(NODE_NAME);
}

Loop_BG_Sound_Manager::Loop_BG_Sound_Manager()
    : sourceList(1), clipList(SoundPaths::MusicTracks.begin(), SoundPaths::MusicTracks.end()) {}

void Loop_BG_Sound_Manager::PlayAudio() {
    engine::AudioSource& channel = sourceList[static_cast<size_t>(BG_SOURCE)];
    channel.SetVolume(0.3f);
    // The index moves on even while music is off; with three tracks a run goes 1, 2, 0, 1.
    ++iSoundTrackId;
    if (iSoundTrackId >= static_cast<int>(clipList.size())) iSoundTrackId = 0;
    Util::Log("Sound Track Id : " + std::to_string(iSoundTrackId));
    // An empty list leaves the index at 0, so it has to be caught before the lookup below.
    if (!storage::Settings::get().isGameMusic() || clipList.empty()) return;
    channel.SetClip(clipList[static_cast<size_t>(iSoundTrackId)]);
    channel.SetLoop(true);
    channel.Play();
}

void Loop_BG_Sound_Manager::StopAudio() { sourceList[static_cast<size_t>(BG_SOURCE)].Stop(); }

}  // namespace audio
