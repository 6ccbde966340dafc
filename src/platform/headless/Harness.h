// The headless harness: the engine with a null renderer, recording audio, recording alerts,
// share and device services, an in-memory preference store, a temporary data directory and a
// virtual clock. Tests and tools drive whole screens with it on game time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/TapArea.h"
#include "platform/ads/HouseAdsService.h"
#include "core/IDataDirectory.h"
#include "platform/common/MemoryPreferenceStore.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/headless/RecordingServices.h"

namespace platform {

class Harness {
public:
    struct Options {
        uint64_t iSeed = 1;
        float fFrameSeconds = 1.0f / 60.0f;  // one ordinary frame
        // Jump straight to the next due event whenever nothing needs per-frame steps. Jumps
        // land on the event's due time exactly, and no frame step passes one, so a match's
        // game times do not depend on how many frames run between its events.
        bool isFastForward = true;
        // Leave out the frames that only shape what is drawn: routines waiting a look-only
        // frame (FrameNeed::LookOnly) resume in whichever frame comes next, and a tween's end
        // gets no frame of its own (it ends, callback and all, in the next frame); tweens
        // without a callback and looping sprite animations cost no per-frame work at all
        // (Engine::SetLooksSkipped). What a match decides is the same either way; only long
        // headless runs skip them.
        bool isLookFramesSkipped = false;
        // Longest single jump (seconds); per-frame scripts see at most this as dt.
        double fMaxStep = 0.1;
        bool isRegisterArt = true;  // sprite names and clip lengths of the art module
        bool isKeepAudioPlays = true;  // false: Audio() counts plays by clip but keeps no list
        // true: the data directory lives in memory (no temporary folder, no disk writes).
        bool isMemoryDataDirectory = false;
    };

    Harness();
    explicit Harness(Options options);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    engine::Engine& Engine() { return *m_engine; }

    // [SECTION] Time
    void Frame();
    void Frames(int count);
    void Advance(double seconds);
    // Advances until cond() holds (checked after every frame); false on time-out.
    template <class Cond>
    bool RunUntil(Cond&& cond, double timeoutSeconds) {
        const double end = Now() + timeoutSeconds;
        if (cond()) return true;
        while (Now() < end - 1e-7) {
            StepOnce(end - Now());
            if (cond()) return true;
        }
        return cond();
    }
    double Now() const { return m_engine->GameTime(); }

    // [SECTION] Input
    // Presses and releases the pointer on the centre of the tap area at `path` and runs one
    // frame. True when that area, and not something covering it, took the tap.
    bool Tap(std::string_view path);
    bool Tap(engine::TapArea* area);
    void PressBack();
    void PressSpace();
    void Type(const std::string& text);
    void PressReturn();
    // Any key, as a key press of one frame.
    void PressKey(engine::Key key);
    void LoseFocus();
    void GainFocus();
    void Pause();
    void Resume();
    // The app goes to the background for `seconds` of wall-clock time in which no frame runs.
    void SpendInBackground(double seconds);

    // [SECTION] Scenes and lookup
    void LoadScene(const std::string& name);  // at once, outside a frame
    const std::string& CurrentScene() const { return m_engine->CurrentScene(); }
    engine::Node* Find(std::string_view path) const { return m_engine->Find(path); }
    engine::Node* FindDeep(std::string_view name) const { return m_engine->FindDeep(name); }
    template <class T> T* FindAs(std::string_view path) const { return dynamic_cast<T*>(Find(path)); }
    template <class T> T* FindDeepAs(std::string_view name) const { return dynamic_cast<T*>(FindDeep(name)); }
    // Whether the node at path exists and is active in the hierarchy.
    bool IsShown(std::string_view path) const;

    // [SECTION] What happened
    RecordingAudio& Audio() { return m_audio; }
    RecordingAlerts& Alerts() { return m_alerts; }
    bool AnswerAlert(const std::string& caption);
    RecordingShare& Shares() { return m_share; }
    RecordingDevice& Device() { return m_device; }
    MemoryPreferenceStore& Prefs() { return m_prefs; }
    HouseAdsService& Ads() { return *m_ads; }
    core::IDataDirectory& DataDir() { return *m_dataDir; }

private:
    void StepOnce(double maxDt);

    Options m_options;
    std::unique_ptr<engine::Engine> m_engine;
    RecordingAudio m_audio;
    RecordingAlerts m_alerts;
    RecordingShare m_share;
    RecordingDevice m_device;
    MemoryPreferenceStore m_prefs;
    std::string m_tempDir;  // empty for a data directory in memory
    std::unique_ptr<core::IDataDirectory> m_dataDir;
    std::unique_ptr<HouseAdsService> m_ads;  // outlives the engine's nodes, which may call on it
};

// Registers the art module's sprite names (with natural sizes) and clip lengths in the
// engine's resource registry. Shared by the desktop app and the harness.
void RegisterArtResources();

}  // namespace platform
