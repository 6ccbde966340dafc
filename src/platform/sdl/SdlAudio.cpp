/*
 * Runs playback across two threads. The worker opens the mixer device, synthesizes clips and
 * publishes each finished one in mapClips under m_clipMutex; the thread that calls the playback
 * methods looks clips up there, sets up the channels and starts the sounds. A play request that
 * comes too early is marked pending and started by Update, which therefore has to be called
 * regularly. Channels 0 to 15 are the one-shot pool, and source n owns channel 16 + n. The worker
 * writes the device fields before it sets m_isDeviceDone, and they may be read only after that.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "art/Art.h"

namespace platform {

namespace {

constexpr int ONE_SHOT_CHANNELS = 16;
constexpr int SOURCE_CHANNELS_AT_START = 16;

void Note(const std::string& message) { std::fprintf(stderr, "ludo-parvel: audio: %s\n", message.c_str()); }

// Clamps before scaling to SDL_mixer's 0 to 128 range, so a volume above 1 cannot go past full:
// 0.5 gives 64 and 1.5 gives 128.
int ToMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudio::SdlAudio() {
    // Started in the body, when every member is already constructed; m_isStopping is declared
    // after m_synth, so a thread started in the initializer list could run before that flag
    // exists.
    m_synth = std::thread([this] { Work(); });
}

SdlAudio::~SdlAudio() {
    {
        // Set under the mutex so the worker cannot test the flag, miss the change and then fall
        // asleep after the notification has gone out.
        std::lock_guard<std::mutex> lock(m_clipMutex);
        m_isStopping = true;
    }
    m_wake.notify_all();
    if (m_synth.joinable()) m_synth.join();
    if (m_isOpen) {
        // The chunks point into the clips' own buffers, so playback ends and the mixer closes
        // before any chunk or buffer is released.
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
    for (auto& [path, clip] : mapClips)
        if (clip->chunk) Mix_FreeChunk(clip->chunk);
    if (m_isOpen) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::IsMixReady() {
    if (m_isMixReady) return true;
    if (!m_isDeviceDone.load() || !m_isOpen) return false;
    // Leaves room for the sources that already exist plus eight: with 3 sources max(16, 11) gives
    // 32 channels in total, with 20 it is 16 + 28 = 44.
    Mix_AllocateChannels(ONE_SHOT_CHANNELS + std::max(SOURCE_CHANNELS_AT_START, m_iNextSource + 8));
    m_iOneShotFirst = 0;
    listOneShotBase.assign(ONE_SHOT_CHANNELS, 1.0f);
    listOneShotMusic.assign(ONE_SHOT_CHANNELS, false);
    // The pool never hands out a source's own channel.
    Mix_ReserveChannels(0);
    m_isMixReady = true;
    // Sources made and played before the device was open get their channels now.
    for (auto& [id, source] : mapSources) source.iChannel = ONE_SHOT_CHANNELS + id;
    if (m_isPaused) Mix_Pause(-1);
    return true;
}

void SdlAudio::Work() {
    const bool isOpen = OpenDevice();
    m_isOpen = isOpen;
    m_isDeviceDone = true;
    // Effects come first in the catalogue, so the first taps have their sounds soonest; then
    // the first music track, which the menus start at once.
    for (const art::ClipInfo& info : art::ClipCatalog()) {
        if (m_isStopping) return;
        if (!info.isMusic) Make(info.path);
    }
    if (!art::MusicTrackPaths().empty()) Make(art::MusicTrackPaths().front());
    {
        std::lock_guard<std::mutex> lock(m_clipMutex);
        m_isStartupDone = true;
    }
    m_wake.notify_all();
    for (;;) {
        std::string path;
        {
            std::unique_lock<std::mutex> lock(m_clipMutex);
            m_wake.wait(lock, [this] { return m_isStopping || !listRequests.empty(); });
            if (m_isStopping) return;
            path = listRequests.front();
            // The path leaves the list before its clip exists, so the same clip can be requested
            // again meanwhile; Make then finds it in mapClips and returns.
            listRequests.erase(listRequests.begin());
        }
        Make(path);
    }
}

void SdlAudio::Request(const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(m_clipMutex);
        if (mapClips.count(path) != 0) return;
        if (std::find(listRequests.begin(), listRequests.end(), path) != listRequests.end()) return;
        listRequests.push_back(path);
    }
    // Wakes all waiters because WaitUntilLoaded sleeps on the same condition variable; a single
    // wake-up could go there and leave the worker asleep.
    m_wake.notify_all();
}

bool SdlAudio::OpenDevice() {
    auto tryOpen = [this]() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            // Undoes the successful init; otherwise the next attempt would only raise SDL's
            // reference count and the driver hint would have no effect.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        const char* name = SDL_GetCurrentAudioDriver();
        m_driver = name ? name : "";
        Mix_QuerySpec(&m_iFrequency, &m_iFormat, &m_iChannels);
        return true;
    };
    if (tryOpen()) return true;
    const std::string why = SDL_GetError();
    // No sound card (or no such driver): SDL's dummy driver keeps the mixer's timing going.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    m_isFallback = true;
    if (tryOpen()) {
        Note("no sound device (" + why + "); playing silently on the dummy driver");
        return true;
    }
    Note("no audio output at all (" + std::string(SDL_GetError()) + "); the game runs without sound");
    return false;
}

// Called on the worker only. An unknown path, a failed synthesis or an unsupported conversion adds
// no entry to mapClips, so ReadyClip keeps returning null for it.
void SdlAudio::Make(const std::string& path) {
    const art::ClipInfo* info = nullptr;
    for (const art::ClipInfo& candidate : art::ClipCatalog())
        if (candidate.path == path) info = &candidate;
    if (info == nullptr) return;
    {
        std::lock_guard<std::mutex> lock(m_clipMutex);
        if (mapClips.count(path) != 0) return;
    }
    art::SoundClip sound;
    if (!art::SynthesizeClip(path, sound)) return;
    auto clip = std::make_unique<Clip>();
    clip->isMusic = info->isMusic;
    clip->fSeconds = info->fSeconds;
    const size_t bytes = sound.samples.size() * sizeof(int16_t);
    if (m_isOpen) {
        // Convert into whatever format the device took.
        SDL_AudioCVT cvt;
        const int needs = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<uint8_t>(sound.iChannels), sound.iSampleRate,
                                            m_iFormat, static_cast<uint8_t>(m_iChannels), m_iFrequency);
        if (needs < 0) return;
        // SDL converts in place and may need len_mult times the input size, so the buffer is
        // enlarged first and cut to len_cvt afterwards: 1000 bytes with a multiplier of 4 get
        // 4000.
        clip->bytes.resize(std::max<size_t>(bytes, bytes * static_cast<size_t>(std::max(1, cvt.len_mult))));
        std::memcpy(clip->bytes.data(), sound.samples.data(), bytes);
        if (needs > 0) {
            cvt.buf = clip->bytes.data();
            cvt.len = static_cast<int>(bytes);
            SDL_ConvertAudio(&cvt);
            clip->bytes.resize(static_cast<size_t>(cvt.len_cvt));
        } else {
            clip->bytes.resize(bytes);
        }
        // The chunk refers to this buffer, so bytes must not be resized from here on. Moving the
        // unique_ptr into the map leaves the buffer where it is.
        clip->chunk = Mix_QuickLoad_RAW(clip->bytes.data(), static_cast<uint32_t>(clip->bytes.size()));
    }
    std::lock_guard<std::mutex> lock(m_clipMutex);
    // Published only when complete. Without a device the chunk is null, but the clip still counts
    // as ready, so silent mode can time it.
    mapClips.emplace(path, std::move(clip));
}

void SdlAudio::WaitUntilLoaded() {
    std::unique_lock<std::mutex> lock(m_clipMutex);
    m_wake.wait(lock, [this] { return m_isStartupDone || m_isStopping; });
}

bool SdlAudio::IsClipReady(const std::string& path) const {
    std::lock_guard<std::mutex> lock(m_clipMutex);
    return mapClips.count(path) != 0;
}

bool SdlAudio::IsMusic(const std::string& path) const {
    for (const art::ClipInfo& info : art::ClipCatalog())
        if (info.path == path) return info.isMusic;
    return false;
}

// Only looks up: null means the clip is not made yet. The pointer stays valid after the lock is
// released because entries are not removed before the destructor.
SdlAudio::Clip* SdlAudio::ReadyClip(const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(m_clipMutex);
        if (auto it = mapClips.find(path); it != mapClips.end()) return it->second.get();
    }
    return nullptr;
}

float SdlAudio::EffectiveVolume(const Source& source) const {
    return source.fVolume * (IsMusic(source.clip) ? m_fMusicVolume : m_fEffectsVolume);
}

int SdlAudio::CreateSource() {
    const int id = m_iNextSource++;
    Source source;
    if (IsMixReady()) {
        source.iChannel = ONE_SHOT_CHANNELS + id;
        // Grows the mixer when the id has outrun it: with 32 channels, source 16 needs channel 32,
        // so 40 are allocated.
        if (source.iChannel >= Mix_AllocateChannels(-1)) Mix_AllocateChannels(source.iChannel + 8);
    }
    mapSources.emplace(id, source);
    return id;
}

void SdlAudio::StartOnChannel(Source& source, Clip& clip) {
    source.isPendingStart = false;
    source.started = std::chrono::steady_clock::now();
    if (clip.isMusic) {
        // The next track of the rotation is made while this one plays.
        const auto& tracks = art::MusicTrackPaths();
        const auto it = std::find(tracks.begin(), tracks.end(), source.clip);
        // Asks for the track after this one, wrapping from the last to the first; Request ignores
        // a clip already made or queued.
        if (it != tracks.end() && tracks.size() > 1) Request(std::next(it) == tracks.end() ? tracks.front() : *std::next(it));
    }
    // With no channels set up or no chunk nothing sounds; in silent mode the start time noted
    // above lets IsPlaying work out when the clip would end.
    if (!m_isMixReady || clip.chunk == nullptr) return;
    Mix_Volume(source.iChannel, ToMixVolume(EffectiveVolume(source)));
    Mix_PlayChannel(source.iChannel, clip.chunk, source.isLoop ? -1 : 0);
    // A channel starts unpaused, so a sound begun during a pause has to be held here until
    // SetPaused resumes all channels.
    if (m_isPaused) Mix_Pause(source.iChannel);
}

void SdlAudio::Play(int sourceId, const std::string& clipPath, bool isLoop, float volume) {
    auto it = mapSources.find(sourceId);
    if (it == mapSources.end()) return;
    Source& source = it->second;
    // The old sound ends first, whether or not the new clip is known or ready.
    if (IsMixReady() && source.iChannel >= 0) Mix_HaltChannel(source.iChannel);
    source.clip = clipPath;
    source.isLoop = isLoop;
    source.fVolume = volume;
    source.isPendingStart = false;
    if (art::ClipCatalog().empty()) return;
    Clip* clip = ReadyClip(clipPath);
    if (clip != nullptr && m_isDeviceDone.load()) {
        StartOnChannel(source, *clip);
        return;
    }
    // The device or the clip is not ready yet: start as soon as both are, unless the clip is
    // unknown.
    bool isKnown = false;
    for (const art::ClipInfo& info : art::ClipCatalog()) isKnown = isKnown || info.path == clipPath;
    if (!isKnown) {
        Note("unknown clip " + clipPath);
        return;
    }
    source.isPendingStart = true;
    source.started = std::chrono::steady_clock::now();
    if (clip == nullptr) Request(clipPath);
}

int SdlAudio::FreeOneShotChannel() {
    for (int i = 0; i < ONE_SHOT_CHANNELS; ++i)
        if (Mix_Playing(m_iOneShotFirst + i) == 0) return m_iOneShotFirst + i;
    // Every pool channel busy: the newest sound matters more than the oldest.
    return m_iOneShotFirst;
}

// The sound goes to a pool channel, so Stop and SetVolume on the source do not affect it; the
// source only has to exist.
void SdlAudio::PlayOneShot(int sourceId, const std::string& clipPath, float volume) {
    if (mapSources.count(sourceId) == 0 || !IsMixReady()) return;
    Clip* clip = ReadyClip(clipPath);
    if (clip == nullptr || clip->chunk == nullptr) return;  // a one-shot that is late is better dropped
    const int channel = FreeOneShotChannel();
    const size_t slot = static_cast<size_t>(channel - m_iOneShotFirst);
    // Kept so that SetEffectsVolume can rescale a sound that is still playing.
    listOneShotBase[slot] = volume;
    listOneShotMusic[slot] = clip->isMusic;
    Mix_Volume(channel, ToMixVolume(volume * (clip->isMusic ? m_fMusicVolume : m_fEffectsVolume)));
    Mix_PlayChannel(channel, clip->chunk, 0);
    if (m_isPaused) Mix_Pause(channel);
}

void SdlAudio::Stop(int sourceId) {
    auto it = mapSources.find(sourceId);
    if (it == mapSources.end()) return;
    it->second.isPendingStart = false;
    it->second.clip.clear();
    if (IsMixReady()) Mix_HaltChannel(it->second.iChannel);
}

void SdlAudio::SetVolume(int sourceId, float volume) {
    auto it = mapSources.find(sourceId);
    if (it == mapSources.end()) return;
    it->second.fVolume = volume;
    if (IsMixReady()) Mix_Volume(it->second.iChannel, ToMixVolume(EffectiveVolume(it->second)));
}

bool SdlAudio::IsPlaying(int sourceId) const {
    auto it = mapSources.find(sourceId);
    if (it == mapSources.end() || it->second.clip.empty()) return false;
    const Source& source = it->second;
    if (source.isPendingStart) return true;
    if (m_isMixReady) return Mix_Playing(source.iChannel) != 0;
    // Silent mode: playing for the clip's length, as a real device would be.
    if (source.isLoop) return true;
    for (const art::ClipInfo& info : art::ClipCatalog()) {
        if (info.path != source.clip) continue;
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - source.started).count();
        return elapsed < info.fSeconds;
    }
    return false;
}

void SdlAudio::SetPaused(bool isPaused) {
    // Recorded before the check, so a pause requested before the device is open is applied when
    // IsMixReady sets up the channels.
    m_isPaused = isPaused;
    if (!IsMixReady()) return;
    if (isPaused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

void SdlAudio::SetEffectsVolume(float volume) {
    m_fEffectsVolume = std::clamp(volume, 0.0f, 1.0f);
    // Each source is given its own volume again, which makes SetVolume recompute the product with
    // the new master.
    for (auto& [id, source] : mapSources) SetVolume(id, source.fVolume);
    if (!IsMixReady()) return;
    for (int i = 0; i < ONE_SHOT_CHANNELS; ++i)
        if (!listOneShotMusic[static_cast<size_t>(i)])
            Mix_Volume(m_iOneShotFirst + i, ToMixVolume(listOneShotBase[static_cast<size_t>(i)] * m_fEffectsVolume));
}

void SdlAudio::SetMusicVolume(float volume) {
    m_fMusicVolume = std::clamp(volume, 0.0f, 1.0f);
    for (auto& [id, source] : mapSources) SetVolume(id, source.fVolume);
}

void SdlAudio::Update() {
    if (!m_isDeviceDone.load()) return;
    // Called for its setup, so pending sources have their channels before they are started.
    IsMixReady();
    for (auto& [id, source] : mapSources) {
        if (!source.isPendingStart) continue;
        if (Clip* clip = ReadyClip(source.clip)) StartOnChannel(source, *clip);
    }
}

}  // namespace platform
