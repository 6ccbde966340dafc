// Audio output through SDL2_mixer: every engine source gets a mixer channel of its own, one-shots
// take a free channel from a separate pool, and effects and music have their own master volume.
// A worker thread opens the device and synthesizes the clips (effects, then the first music
// track; the other tracks when asked for, or when the track before them starts), so neither
// delays the first frame. With no sound card the output falls back to SDL's dummy driver
// (silent, but the game keeps its timing); if even that fails, it keeps track of what would play
// so the game behaves the same.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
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
    // Starts sounds that were asked for before the device or their clip was ready; call once a
    // frame.
    void Update();
    // Waits until the device is open and the start-up clips (effects, first music track) are
    // made (tests and benchmarks).
    void WaitUntilLoaded();

    // Whether the clip has been synthesized (and converted for the device).
    bool IsClipReady(const std::string& path) const;

    // These three are known once the worker has opened the device (see WaitUntilLoaded).
    bool IsOpen() const { return m_isDeviceDone.load() && m_isOpen; }
    bool IsFallback() const { return m_isDeviceDone.load() && m_isFallback; }
    std::string DriverName() const { return m_isDeviceDone.load() ? m_driver : std::string(); }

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
    void Work();                              // the worker: device, start-up clips, then requests
    void Make(const std::string& path);       // synthesizes and converts one clip (worker)
    void Request(const std::string& path);    // asks the worker for a clip
    bool IsMixReady();                        // the device is open and its channels are set up
    Clip* ReadyClip(const std::string& path);  // synthesizes an effect on the spot if needed
    bool IsMusic(const std::string& path) const;
    float EffectiveVolume(const Source& source) const;
    void StartOnChannel(Source& source, Clip& clip);
    int FreeOneShotChannel();

    // Written by the worker before m_isDeviceDone is set; read after.
    bool m_isOpen = false;
    bool m_isFallback = false;
    std::string m_driver;
    std::atomic<bool> m_isDeviceDone{false};
    bool m_isMixReady = false;  // main thread: channels allocated, sources given theirs
    bool m_isPaused = false;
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
    std::condition_variable m_wake;           // requests for the worker; start-up done for waiters
    std::map<std::string, std::unique_ptr<Clip>> mapClips;
    std::vector<std::string> listRequests;    // clips asked for, not made yet
    bool m_isStartupDone = false;
    std::thread m_synth;
    std::atomic<bool> m_isStopping{false};
};

}  // namespace platform
