#include "app/DesktopApp.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "core/IAdsService.h"
#include "core/IAlertDialog.h"
#include "core/IDataDirectory.h"
#include "core/IDevice.h"
#include "core/IMultiplayerService.h"
#include "core/IPreferenceStore.h"
#include "core/IShare.h"
#include "core/Service.h"
#include "engine/Engine.h"
#include "match/MatchRecord.h"
#include "match/MatchRecorder.h"
#include "platform/ads/HouseAdsService.h"
#include "platform/common/FileDataDirectory.h"
#include "platform/dialogs/ModalAlertDialog.h"
#include "platform/headless/Harness.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/net/RoomClient.h"
#include "platform/prefs/PreferenceStoreOpener.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlShare.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/TtfFonts.h"
#include "scenes/SceneRegistry.h"
#include "storage/Settings.h"

namespace app {

namespace {

constexpr float MAX_FRAME_SECONDS = 0.1f;     // a stall never moves the game by more than this
constexpr double FIXED_FRAME_SECONDS = 1.0 / 60.0;

// Without SDL's video there is nobody to turn a termination signal into a quit event.
volatile std::sig_atomic_t g_isTerminated = 0;
void OnTerminate(int) { g_isTerminated = 1; }

// A seed nobody chose: two launches without --seed play different dice.
// The kept match in a file, or nullopt after saying why it cannot be played.
std::optional<match::MatchRecord> ReadReplay(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "ludo-parvel: cannot read the replay %s\n", path.c_str());
        return std::nullopt;
    }
    std::string text(match::MatchRecord::MAX_TEXT_BYTES + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    match::MatchRecord::ReadError error = match::MatchRecord::ReadError::None;
    std::optional<match::MatchRecord> record = match::MatchRecord::FromText(text, &error);
    if (!record) {
        std::fprintf(stderr, "ludo-parvel: %s: %s\n", path.c_str(), match::MatchRecord::RefusalText(error).c_str());
    }
    return record;
}

uint64_t FreshSeed() {
    std::random_device entropy;
    return (static_cast<uint64_t>(entropy()) << 32) ^ entropy();
}

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// SDL's drivers that show nothing: chosen on purpose they are fine, as a fallback they leave a
// game running where nobody can see it.
bool IsInvisibleDriver(const char* driver) {
    return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

void ReportNoDisplay(const char* why) {
    std::fprintf(stderr,
                 "ludo-parvel: no display found (%s).\n"
                 "  Run without a window:   ludo-parvel --headless --run-for SECONDS\n"
                 "  Take a picture instead: ludo-parvel --screenshot FILE.png --at SECONDS\n"
                 "  An invisible window:    SDL_VIDEODRIVER=offscreen ludo-parvel\n",
                 why);
}

}  // namespace

DesktopApp::DesktopApp(LaunchOptions options)
    : m_options(std::move(options)), m_started(std::chrono::steady_clock::now()) {}

DesktopApp::~DesktopApp() {
    // Closing the app in a match leaves it: kept while the data directory is still there.
    if (m_engine) match::MatchRecorder::End(false, storage::Settings::get().arrWinnerList);
    core::Service<core::IPreferenceStore>::Install(nullptr);
    core::Service<core::IDataDirectory>::Install(nullptr);
    core::Service<core::IAlertDialog>::Install(nullptr);
    core::Service<core::IShare>::Install(nullptr);
    core::Service<core::IDevice>::Install(nullptr);
    core::Service<core::IAdsService>::Install(nullptr);
    core::Service<core::IMultiplayerService>::Install(nullptr);
    // The nodes go first: as they go they may still talk to the audio output and let go of
    // what the ads and room services handed them (the ad manager unhooks the rewarded video).
    m_engine.reset();
    m_rooms.reset();
    m_ads.reset();
    m_alerts.reset();
    m_audio.reset();
    m_share.reset();
    m_device.reset();
    m_fonts.reset();
    if (m_isSdlStarted) SDL_Quit();
}

bool DesktopApp::StartGame(std::unique_ptr<engine::IAudioOutput> audio) {
    m_engine = std::make_unique<engine::Engine>();
    m_audio = std::move(audio);
    m_engine->SetAudioOutput(m_audio.get());
    m_engine->SetTextMetrics(m_fonts.get());
    const uint64_t seed = m_options.seed ? *m_options.seed : FreshSeed();
    m_engine->Rng().Seed(seed);
    std::fprintf(stderr, "ludo-parvel: seed %llu (replay this launch with --seed %llu)\n",
                 static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed));

    const std::string dataDir = m_options.dataDir.empty() ? platform::DefaultDataDirectory() : m_options.dataDir;
    m_dataDir = std::make_unique<platform::FileDataDirectory>(dataDir);
    platform::PreferenceStoreOpener::Result prefs = platform::PreferenceStoreOpener::Open(dataDir);
    m_prefs = std::move(prefs.store);
    m_alerts = std::make_unique<platform::ModalAlertDialog>(*m_engine);
    // A store that will not keep this session's progress, or a damaged one replaced by a new
    // profile, is said in the game, not only on the terminal.
    platform::PreferenceStoreOpener::ShowNotice(prefs, *m_alerts);
    m_share = std::make_unique<platform::SdlShare>(*m_engine);
    m_device = std::make_unique<platform::SdlDevice>(m_options.server);
    core::Service<core::IPreferenceStore>::Install(m_prefs.get());
    core::Service<core::IDataDirectory>::Install(m_dataDir.get());
    core::Service<core::IAlertDialog>::Install(m_alerts.get());
    core::Service<core::IShare>::Install(m_share.get());
    core::Service<core::IDevice>::Install(m_device.get());
    m_ads = std::make_unique<platform::HouseAdsService>();
    core::Service<core::IAdsService>::Install(m_ads.get());
    m_rooms = std::make_unique<platform::net::RoomClient>(m_engine->Events(),
                                                          platform::net::RoomClient::Options{m_options.server});
    core::Service<core::IMultiplayerService>::Install(m_rooms.get());

    platform::RegisterArtResources();
    scenes::RegisterAllScenes();
    if (!scenes::ApplyCommandLine(m_options.gameArgs)) return false;
    std::string first = m_options.scene.empty() ? scenes::FirstScene() : m_options.scene;
    if (!m_options.replayFile.empty()) {
        if (!m_options.gameArgs.empty() || !m_options.scene.empty()) {
            std::fprintf(stderr, "ludo-parvel: --replay plays the kept match as it was: it takes no --scene or seats\n");
            return false;
        }
        std::optional<match::MatchRecord> record = ReadReplay(m_options.replayFile);
        if (!record) return false;
        match::MatchRecorder::PreparePlayback(*record);
        first = match::MatchRecorder::SceneFor(*record);
    }
    if (!m_engine->IsSceneRegistered(first)) {
        std::fprintf(stderr, "ludo-parvel: there is no scene named '%s'\n", first.c_str());
        return false;
    }
    scenes::PrepareFirstScene(first);
    m_engine->LoadSceneNow(first);
    return true;
}

int DesktopApp::Run() {
    if (m_options.isHelp) {
        std::fputs(LaunchOptions::Usage().c_str(), stdout);
        return 0;
    }
    if (!m_options.screenshot.empty()) return RunScreenshot();
    if (m_options.isHeadless) return RunHeadless();
    return RunWindow();
}

int DesktopApp::RunScreenshot() {
    // Game time only: the same picture on every run.
    m_fonts = std::make_unique<platform::TtfFonts>();
    if (!m_options.seed) m_options.seed = 1;
    if (!StartGame(std::make_unique<platform::RecordingAudio>())) return 2;
    m_engine->SetVirtualWallClock(true);
    const auto frames = static_cast<long>(m_options.fScreenshotAt / FIXED_FRAME_SECONDS + 0.5);
    for (long i = 0; i < frames; ++i) m_engine->Tick(static_cast<float>(FIXED_FRAME_SECONDS));
    std::vector<engine::DrawItem> items;
    m_engine->BuildDrawList(items);
    platform::SoftwareCanvas canvas(m_options.iWindowWidth, m_options.iWindowHeight, *m_fonts);
    if (!canvas.IsValid()) return 1;
    canvas.Draw(items);
    if (!canvas.SavePng(m_options.screenshot)) return 1;
    std::printf("wrote %s (%dx%d, %.2f s of game time, %zu items)\n", m_options.screenshot.c_str(), canvas.Width(),
                canvas.Height(), m_engine->GameTime(), items.size());
    return 0;
}

int DesktopApp::RunHeadless() {
    m_fonts = std::make_unique<platform::TtfFonts>();
    if (!StartGame(std::make_unique<platform::RecordingAudio>())) return 2;
    std::signal(SIGINT, OnTerminate);
    std::signal(SIGTERM, OnTerminate);
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    while (!m_device->IsQuitRequested() && g_isTerminated == 0) {
        const auto now = std::chrono::steady_clock::now();
        const double elapsed = std::chrono::duration<double>(now - start).count();
        if (m_options.fRunForSeconds >= 0 && elapsed >= m_options.fRunForSeconds) break;
        const float dt = std::min(MAX_FRAME_SECONDS, std::chrono::duration<float>(now - last).count());
        last = now;
        m_engine->Tick(dt * m_engine->TimeScale());
        std::this_thread::sleep_until(now + std::chrono::duration<double>(FIXED_FRAME_SECONDS));
    }
    return 0;
}

int DesktopApp::RunWindow() {
    const bool isDriverAsked = IsSet("SDL_VIDEODRIVER");
    if (!isDriverAsked && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
        ReportNoDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
        return 1;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "ludo-parvel: cannot start the display: %s (try --headless or --screenshot)\n", SDL_GetError());
        return 1;
    }
    m_isSdlStarted = true;
    if (!isDriverAsked && IsInvisibleDriver(SDL_GetCurrentVideoDriver())) {
        ReportNoDisplay("the only video driver that started draws nowhere");
        return 1;
    }
    // Start-up phases, for --quit-after-first-frame's report: milliseconds since main().
    std::vector<std::pair<const char*, double>> phases;
    auto mark = [&](const char* name) {
        phases.emplace_back(name, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_started).count());
    };
    mark("video");
    m_fonts = std::make_unique<platform::TtfFonts>();
    mark("fonts");
    platform::SdlWindow window("Ludo Parvel", m_options.iWindowWidth, m_options.iWindowHeight, *m_fonts);
    if (!window.IsValid()) return 1;
    mark("window");
    auto audio = std::make_unique<platform::SdlAudio>();
    platform::SdlAudio* mixer = audio.get();
    mark("audio");
    if (!StartGame(std::move(audio))) return 2;
    mark("game");
    // Nothing is painted ahead: the first frame paints what it shows (on several threads), the
    // rest follows in the background once it is up.
    SDL_StartTextInput();

    std::vector<engine::DrawItem> items;
    bool isFirstFrame = true;
    auto last = std::chrono::steady_clock::now();
    for (;;) {
        const auto frameStart = std::chrono::steady_clock::now();
        SDL_Event event;
        bool isQuit = false;
        while (SDL_PollEvent(&event)) {
            const auto outcome = platform::SdlInput::Handle(event, *m_engine, window.Renderer().Box(), window.PixelsPerPoint());
            if (outcome == platform::SdlInput::Outcome::Quit) isQuit = true;
            if (outcome == platform::SdlInput::Outcome::Redraw) window.Refresh();
        }
        if (isQuit) break;
        const float dt = std::min(MAX_FRAME_SECONDS, std::chrono::duration<float>(frameStart - last).count());
        last = frameStart;
        m_engine->Tick(dt * m_engine->TimeScale());
        mixer->Update();
        m_engine->BuildDrawList(items);
        // An unchanged picture is neither drawn nor presented again.
        if (window.Present(items)) {
            if (isFirstFrame) {
                isFirstFrame = false;
                window.Renderer().StartBackgroundPainting();
                if (m_options.isQuitAfterFirstFrame) {
                    mark("frame");
                    std::printf("first frame presented %.1f ms after main (renderer %s;", phases.back().second,
                                window.RendererName().c_str());
                    double before = 0;
                    for (const auto& [name, at] : phases) {
                        std::printf(" %s %.1f", name, at - before);
                        before = at;
                    }
                    std::printf(")\n");
                    std::fflush(stdout);
                    break;
                }
            }
            // A synced present has waited for the display already; but some displays (a
            // virtual X server, a remote one) accept vsync and never wait, and the loop would
            // then draw flat out. Three quarters of a frame is the least a frame may take.
            if (window.IsVsync()) {
                std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(FIXED_FRAME_SECONDS * 0.75));
                continue;
            }
        }
        // Nothing to show, or no vsync: sleep out the rest of a 60 Hz frame.
        std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(FIXED_FRAME_SECONDS));
    }
    return 0;
}

}  // namespace app
