// Audio output through SDL2_mixer: every engine source gets a mixer channel of its own, one-shots
// take a free channel from a separate pool, and effects and music have their own master volume.
// Clips are synthesized by the art module on a worker thread at start-up. With no sound card the
// output falls back to SDL's dummy driver (silent, but the game keeps its timing); if even that
// fails, it keeps track of what would play so the game behaves the same.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Audio.h"

struct Mix_Chunk;

namespace platform {

class SdlAudio final : public engine::IAudioOutput {
public:
    // Opens the device (falling back to the dummy driver) and starts synthesizing the clips.
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    int CreateSource() override;
    void Play(int source, const std::string& clipPath, bool isLoop, float volume) override;
    void PlayOneShot(int source, const std::string& clipPath, float volume) override;
    void Stop(int source) override;
    void SetVolume(int source, float volume) override;
    bool IsPlaying(int source) const override;
    void SetPaused(bool isPaused) override;

    // Master volumes, 0..1, multiplying the sources' own.
    void SetEffectsVolume(float volume);
    void SetMusicVolume(float volume);
    // Starts music that was asked for before its clip was ready; call once a frame.
    void Update();
    // Waits until every clip is synthesized (tests and benchmarks).
    void WaitUntilLoaded();

    bool IsOpen() const { return m_isOpen; }
    bool IsFallback() const { return m_isFallback; }
    const std::string& DriverName() const { return m_driver; }

private:
    struct Clip {
        std::vector<uint8_t> bytes;  // device format; outlives every play (Mix_QuickLoad_RAW does not copy)
        Mix_Chunk* chunk = nullptr;
        bool isMusic = false;
        float fSeconds = 0;
    };
    struct Source {
        int iChannel = -1;
        std::string clip;
        bool isLoop = false;
        float fVolume = 1.0f;
        bool isPendingStart = false;  // asked to play before the clip was ready
        std::chrono::steady_clock::time_point started;  // for the silent mode
    };

    bool OpenDevice();
    void SynthesizeAll();
    Clip* ReadyClip(const std::string& path);  // synthesizes an effect on the spot if needed
    bool IsMusic(const std::string& path) const;
    float EffectiveVolume(const Source& source) const;
    void StartOnChannel(Source& source, Clip& clip);
    int FreeOneShotChannel();

    bool m_isOpen = false;
    bool m_isFallback = false;
    bool m_isPaused = false;
    std::string m_driver;
    int m_iFrequency = 44100;
    uint16_t m_iFormat = 0;
    int m_iChannels = 2;
    float m_fEffectsVolume = 1.0f;
    float m_fMusicVolume = 1.0f;

    std::map<int, Source> mapSources;
    int m_iNextSource = 0;
    int m_iOneShotFirst = 0;  // channels [m_iOneShotFirst, +ONE_SHOT_CHANNELS) are the pool
    std::vector<float> listOneShotBase;  // per pool channel: the volume asked for, before master
    std::vector<bool> listOneShotMusic;

    mutable std::mutex m_clipMutex;
    std::map<std::string, std::unique_ptr<Clip>> mapClips;
    std::thread m_synth;
    std::atomic<bool> m_isStopping{false};
};

}  // namespace platform
