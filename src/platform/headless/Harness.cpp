/*
 * Builds an engine on a virtual wall clock, puts the recording services into the static
 * core::Service slots, and moves game time on for tests and tools. Because the slots are static,
 * harnesses should live one at a time. Input calls hand their event to the engine and then run one
 * frame, so the effect can be checked when they return. Longer waits go through StepOnce(), which
 * picks the size of each step. The destructor takes the engine down first and the services after
 * it.
 */
#include "platform/headless/Harness.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "art/Art.h"
#include "core/IAdsService.h"
#include "core/IAlertDialog.h"
#include "core/IDataDirectory.h"
#include "core/IDevice.h"
#include "core/IPreferenceStore.h"
#include "core/IShare.h"
#include "core/Service.h"
#include "engine/Resources.h"
#include "platform/common/FileDataDirectory.h"
#include "platform/common/MemoryDataDirectory.h"

namespace platform {

namespace {
// mkdtemp() writes the unique letters over the X's of the pattern itself, so it needs a writable
// buffer. When it returns null, the fallback is a fixed path that is not created here.
std::string MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ludo-harness-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) return made;
    return (std::filesystem::temp_directory_path() / "ludo-harness").string();
}
}  // namespace

void RegisterArtResources() {
    for (const art::SpriteInfo& s : art::SpriteCatalog()) engine::Resources::RegisterSprite(s.name, {s.fWidth, s.fHeight});
    for (const art::ClipInfo& c : art::ClipCatalog()) engine::Resources::RegisterClip(c.path, c.fSeconds);
}

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options options) : m_options(options) {
    m_engine = std::make_unique<engine::Engine>();
    m_engine->SetVirtualWallClock(true);
    m_engine->SetLooksSkipped(options.isLookFramesSkipped);
    m_engine->SetAudioOutput(&m_audio);
    m_audio.SetKeepPlays(options.isKeepAudioPlays);
    m_engine->Rng().Seed(options.iSeed);
    // In memory mode m_tempDir stays empty, which tells the destructor that there is no folder to
    // delete.
    if (options.isMemoryDataDirectory) {
        m_dataDir = std::make_unique<MemoryDataDirectory>("/nonexistent/ludo-harness");
    } else {
        m_tempDir = MakeTempDir();
        m_dataDir = std::make_unique<FileDataDirectory>(m_tempDir);
    }
    if (options.isRegisterArt) RegisterArtResources();
    core::Service<core::IPreferenceStore>::Install(&m_prefs);
    core::Service<core::IDataDirectory>::Install(m_dataDir.get());
    core::Service<core::IAlertDialog>::Install(&m_alerts);
    core::Service<core::IShare>::Install(&m_share);
    core::Service<core::IDevice>::Install(&m_device);
    m_ads = std::make_unique<HouseAdsService>();
    core::Service<core::IAdsService>::Install(m_ads.get());
}

Harness::~Harness() {
    // The nodes go first, while every service they may still call on is installed and alive
    // (the ad manager unhooks the rewarded video as it goes).
    m_engine.reset();
    // The slot is cleared only while it still holds this harness's service, so one that a test
    // installed in its place stays.
    if (core::Service<core::IAdsService>::Get() == m_ads.get()) core::Service<core::IAdsService>::Install(nullptr);
    m_ads.reset();
    core::Service<core::IPreferenceStore>::Install(nullptr);
    core::Service<core::IDataDirectory>::Install(nullptr);
    core::Service<core::IAlertDialog>::Install(nullptr);
    core::Service<core::IShare>::Install(nullptr);
    core::Service<core::IDevice>::Install(nullptr);
    if (m_tempDir.empty()) return;
    // The error_code overload reports a failed delete instead of throwing, and an exception must
    // not leave a destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_tempDir, ec);
}

// [SECTION] Time

void Harness::Frame() { m_engine->Tick(m_options.fFrameSeconds); }

void Harness::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

// Runs one step of at most maxDt game seconds. The floor of 1e-6 keeps time moving even for a tiny
// maxDt, without which the loops in Advance() and RunUntil() might not end.
void Harness::StepOnce(double maxDt) {
    const double frame = static_cast<double>(m_options.fFrameSeconds);
    if (!m_options.isFastForward) {
        m_engine->Tick(static_cast<float>(std::max(std::min(frame, maxDt), 1e-6)));
        return;
    }
    const bool isLookFramesNeeded = !m_options.isLookFramesSkipped;
    const bool isFrameStep = m_engine->NeedsFrameSteps(isLookFramesNeeded);
    const double now = m_engine->GameTime();
    // With the default options, maxDt 5 and no frame steps needed, the target is now + 0.1. An
    // event due at now + 0.04 pulls it back to now + 0.04. If frame steps are needed, the target
    // is now + 1/60, which comes before that event and stands.
    double to = now + std::max(std::min(isFrameStep ? frame : m_options.fMaxStep, maxDt), 1e-6);
    // A frame step stops at a due event as a jump does, and tween ends only count between
    // frame steps, so that game time reaches each event at its due time in either mode.
    const double next = m_engine->NextEventTime(isLookFramesNeeded && !isFrameStep);
    if (next > now) to = std::min(to, next);
    else if (next >= 0) to = std::min(to, now + engine::Scheduler::MIN_WAIT_SECONDS);  // due, but not in this frame
    m_engine->TickTo(to);
}

void Harness::Advance(double seconds) {
    // The 1e-7 margin absorbs rounding in the summed steps, so no extra step runs for a remainder
    // that small.
    const double end = m_engine->GameTime() + seconds;
    while (m_engine->GameTime() < end - 1e-7) StepOnce(end - m_engine->GameTime());
}

// [SECTION] Input

bool Harness::Tap(std::string_view path) {
    // The cast gives null both for an unknown path and for a node that is not a tap area; the
    // other overload turns that into false.
    return Tap(dynamic_cast<engine::TapArea*>(m_engine->Find(path)));
}

bool Harness::Tap(engine::TapArea* area) {
    if (area == nullptr || !area->IsInScene() || !area->ActiveInHierarchy()) {
        Frame();
        return false;
    }
    const engine::Vec2 at = area->WorldPosition();
    // Asked before the press, since the tap's own handlers may move or hide the area. The pointer
    // events are sent even when something covers it, so the covering area gets the tap as it would
    // from a player.
    const bool isHit = m_engine->HitTest(at) == area;
    m_engine->PointerDown(at);
    m_engine->PointerUp(at);
    Frame();
    return isHit;
}

void Harness::PressBack() {
    m_engine->KeyDown(engine::Key::Back);
    Frame();
}

void Harness::PressSpace() {
    m_engine->KeyDown(engine::Key::Space);
    Frame();
}

void Harness::Type(const std::string& text) {
    m_engine->TextEntered(text);
    Frame();
}

void Harness::PressKey(engine::Key key) {
    m_engine->KeyDown(key);
    Frame();
}

void Harness::PressReturn() {
    m_engine->KeyDown(engine::Key::Return);
    Frame();
}

void Harness::LoseFocus() { m_engine->SetAppFocus(false); }
void Harness::GainFocus() { m_engine->SetAppFocus(true); }
void Harness::Pause() { m_engine->SetAppPaused(true); }
void Harness::Resume() { m_engine->SetAppPaused(false); }

void Harness::SpendInBackground(double seconds) {
    m_engine->SetAppFocus(false);
    m_engine->SetAppPaused(true);
    // The wall clock moves between pause and resume, so code that compares the two times on resume
    // sees the whole absence.
    m_engine->AdvanceVirtualWallClock(seconds);
    m_engine->SetAppPaused(false);
    m_engine->SetAppFocus(true);
}

// [SECTION] Scenes and records

void Harness::LoadScene(const std::string& name) { m_engine->LoadSceneNow(name); }

bool Harness::IsShown(std::string_view path) const {
    engine::Node* node = m_engine->Find(path);
    return node != nullptr && node->ActiveInHierarchy();
}

bool Harness::AnswerAlert(const std::string& caption) {
    const bool isAnswered = m_alerts.Answer(caption);
    // The frame runs whether or not an alert was answered, so that whatever the callback started
    // can proceed.
    Frame();
    return isAnswered;
}

}  // namespace platform
