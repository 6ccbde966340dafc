// Audio output of the headless harness: plays nothing, records every request with its game
// time, and knows a clip is still playing until its length has passed on game time.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Audio.h"
#include "engine/Resources.h"

namespace platform {

class RecordingAudio final : public engine::IAudioOutput {
public:
    struct Play {
        double fTime = 0;      // game seconds
        int iSource = -1;
        std::string clip;
        bool isLoop = false;
        bool isOneShot = false;
        float fVolume = 1.0f;
    };

    int CreateSource() override { return m_iNextSource++; }
    void Play(int source, const std::string& clipPath, bool isLoop, float volume) override;
    void PlayOneShot(int source, const std::string& clipPath, float volume) override;
    // Every effect of a match comes this way. The simulator's long runs only count, and a clip
    // counted before takes one increment.
    void PlayClipOneShot(int source, const engine::AudioClipInfo& clip, float volume) override {
        if (!m_isKeepPlays && IsCountedBefore(clip)) {
            ++listClipCounts[clip.iIndex];
            return;
        }
        CountAndKeep(source, clip, volume);
    }
    void Stop(int source) override;
    void SetVolume(int source, float volume) override { mapSources[source].fVolume = volume; }
    bool IsPlaying(int source) const override;
    void SetPaused(bool isPaused) override { m_isPaused = isPaused; }

    const std::vector<struct Play>& Plays() const { return listPlays; }
    // Plays of a clip since the last Clear(), kept whether or not the plays themselves are.
    size_t CountOf(const std::string& clip) const;
    size_t CountOf(const engine::ClipHandle& clip) const { return CountOf(clip.Path()); }
    float VolumeOf(int source) const;
    bool IsPaused() const { return m_isPaused; }
    void Clear() {
        listPlays.clear();
        mapCounts.clear();
        listClipCounts.clear();
        listClipPaths.clear();
    }
    // Long runs (the simulator's thousands of matches) keep only the counts, not every play.
    void SetKeepPlays(bool isKeep) { m_isKeepPlays = isKeep; }

private:
    struct Source {
        std::string clip;
        bool isLoop = false;
        double fStarted = 0;
        bool isPlaying = false;
        float fVolume = 1.0f;
    };
    int m_iNextSource = 0;
    bool m_isPaused = false;
    std::map<int, Source> mapSources;
    std::vector<struct Play> listPlays;
    bool m_isKeepPlays = true;
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, size_t, TextHash, std::equal_to<>> mapCounts;
    void Count(const std::string& clipPath);
    // Plays of the registry's clips by the clip's index (0: none yet), with the clip's path, for
    // the registry as it was at m_iClipCountsCleared (Resources::ClipsCleared()); folded into
    // mapCounts when the registry is cleared.
    std::vector<size_t> listClipCounts;
    std::vector<std::string> listClipPaths;
    uint64_t m_iClipCountsCleared = 0;
    bool IsCountedBefore(const engine::AudioClipInfo& clip) const {
        return m_iClipCountsCleared == engine::Resources::ClipsCleared() && clip.iIndex < listClipCounts.size() &&
               listClipCounts[clip.iIndex] != 0;
    }
    void CountAndKeep(int source, const engine::AudioClipInfo& clip, float volume);
};

}  // namespace platform
