/*
 * Keeps the state of each source, an optional list of plays, and counts per clip. Counts live in
 * two places: by path in mapCounts, and by registry index for clips played through their handle.
 * CountOf() adds the two, so a clip played both ways is counted in full.
 */
#include "platform/headless/RecordingAudio.h"

#include "engine/Resources.h"
#include "engine/Time.h"

namespace platform {

void RecordingAudio::Play(int source, const std::string& clipPath, bool isLoop, float volume) {
    Source& s = mapSources[source];
    s.clip = clipPath;
    s.isLoop = isLoop;
    s.fStarted = engine::Time::GameTime();
    // A clip the registry does not know never reads as playing, yet it is still counted and
    // listed.
    s.isPlaying = engine::Resources::Clip(clipPath) != nullptr;
    s.fVolume = volume;
    Count(clipPath);
    if (m_isKeepPlays) listPlays.push_back({s.fStarted, source, clipPath, isLoop, false, volume});
}

// One-shots leave the source's state alone, so IsPlaying() and VolumeOf() do not reflect them.
void RecordingAudio::PlayOneShot(int source, const std::string& clipPath, float volume) {
    Count(clipPath);
    if (m_isKeepPlays) listPlays.push_back({engine::Time::GameTime(), source, clipPath, false, true, volume});
}

void RecordingAudio::CountAndKeep(int source, const engine::AudioClipInfo& clip, float volume) {
    const uint64_t iCleared = engine::Resources::ClipsCleared();
    // After the registry is cleared an index may stand for another clip, so the old counts are
    // first saved under their paths.
    if (m_iClipCountsCleared != iCleared) {
        for (size_t i = 0; i < listClipCounts.size(); ++i) {
            if (listClipCounts[i] != 0) mapCounts[listClipPaths[i]] += listClipCounts[i];
        }
        listClipCounts.clear();
        listClipPaths.clear();
        m_iClipCountsCleared = iCleared;
    }
    if (clip.iIndex >= listClipCounts.size()) {
        listClipCounts.resize(clip.iIndex + 1);
        listClipPaths.resize(clip.iIndex + 1);
    }
    // The path is stored on the first play only; later plays through the fast path just add one.
    if (listClipCounts[clip.iIndex]++ == 0) listClipPaths[clip.iIndex] = clip.path;
    if (m_isKeepPlays) listPlays.push_back({engine::Time::GameTime(), source, clip.path, false, true, volume});
}

void RecordingAudio::Count(const std::string& clipPath) {
    auto it = mapCounts.find(std::string_view(clipPath));
    if (it == mapCounts.end()) mapCounts.emplace(clipPath, 1);
    else it->second += 1;
}

void RecordingAudio::Stop(int source) { mapSources[source].isPlaying = false; }

bool RecordingAudio::IsPlaying(int source) const {
    auto it = mapSources.find(source);
    if (it == mapSources.end() || !it->second.isPlaying) return false;
    if (it->second.isLoop) return true;
    const engine::AudioClipInfo* clip = engine::Resources::Clip(it->second.clip);
    // A clip of 2 seconds started at 10 is playing at 11.9 and over at 12.
    return clip != nullptr && engine::Time::GameTime() < it->second.fStarted + clip->fSeconds;
}

size_t RecordingAudio::CountOf(const std::string& clip) const {
    auto it = mapCounts.find(std::string_view(clip));
    size_t iCount = it == mapCounts.end() ? 0 : it->second;
    for (size_t i = 0; i < listClipCounts.size(); ++i) {
        if (listClipCounts[i] != 0 && listClipPaths[i] == clip) iCount += listClipCounts[i];
    }
    return iCount;
}

float RecordingAudio::VolumeOf(int source) const {
    auto it = mapSources.find(source);
    return it == mapSources.end() ? 1.0f : it->second.fVolume;
}

}  // namespace platform
