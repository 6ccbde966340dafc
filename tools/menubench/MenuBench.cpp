// Start-up benchmark of the menus on the headless engine: from an empty engine to the main
// menu taking taps (splash built, privacy notice closed, play tapped, main menu's first frame).
// With --shots DIR it renders the splash, main menu, both set-up screens, the keyboard and the
// avatar picker to PNG files at 540 x 960 instead.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "ads/VM_AdMobAd.h"
#include "core/Service.h"
#include "engine/TextInput.h"
#include "platform/ads/HouseAdsService.h"
#include "platform/headless/Harness.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/TtfFonts.h"
#include "scenes/LudoInGameScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SplashScene.h"
#include "storage/LocalStorage.h"
#include "storage/PlayerProfile.h"
#include "storage/Settings.h"

namespace {

// One fresh app run with house ads, the menu scenes registered.
struct AppRun {
    // Members are constructed before this body runs, although they are declared below it, so
    // adsService exists when its address is installed. The resets clear state held outside this
    // object, which would otherwise carry over from a previous run in the same process.
    AppRun() {
        storage::LocalStorage::ResetInstance();
        storage::Settings::ResetForFreshRun();
        ads::VM_AdMobAd::Reset();
        core::Service<core::IAdsService>::Install(&adsService);
        scenes::RegisterSplashScene();
        scenes::RegisterMainMenuScene();
        scenes::RegisterLudoInGameScene();
    }
    ~AppRun() {
        // This body runs before the members are destroyed, so the global service pointer is
        // cleared while adsService is still alive and never dangles.
        ads::VM_AdMobAd::Reset();
        core::Service<core::IAdsService>::Install(nullptr);
    }
    // The lambda is called on the spot, which lets a member initializer change one option and keep
    // the defaults of the others.
    platform::Harness harness{[] {
        platform::Harness::Options options;
        options.isFastForward = false;
        return options;
    }()};
    platform::HouseAdsService adsService;
};

void BM_LaunchToInteractiveMainMenu(benchmark::State& state) {
    for (auto _ : state) {
        // Built inside the loop, so setting up and tearing down the app are part of the measured
        // time and every pass meets the privacy notice again.
        AppRun run;
        run.harness.LoadScene(scenes::SPLASH_SCENE);
        run.harness.Frame();
        run.harness.Tap("m_PrivacyContainer/Card/m_PrivacyOkButton");
        run.harness.Tap("LudoSplash/PlayHolder/m_PlayButton");
        run.harness.Frames(2);
        // Without this check a broken tap path would be reported as a fast launch. The break is
        // needed because SkipWithError does not leave the loop itself.
        if (run.harness.CurrentScene() != "MainMenu" || !run.harness.IsShown("MainMenu/m_PlayWithCompButton")) {
            state.SkipWithError("the main menu did not come up");
            break;
        }
        benchmark::DoNotOptimize(run.harness.Now());
    }
}
BENCHMARK(BM_LaunchToInteractiveMainMenu)->Unit(benchmark::kMillisecond);

// Unlike the launch benchmark, one app run serves all iterations, so only loading the scene and
// its first frame are timed. The profile flag is set once beforehand, outside the timing.
void BM_BuildMainMenuScene(benchmark::State& state) {
    AppRun run;
    storage::PlayerProfile::SetisProfileInit(true);
    for (auto _ : state) {
        run.harness.LoadScene(scenes::MAIN_MENU_SCENE);
        run.harness.Frame();
    }
}
BENCHMARK(BM_BuildMainMenuScene)->Unit(benchmark::kMillisecond);

// Draws the harness's present state without advancing time, so callers must first let the screen
// settle. Each shot gets a fresh canvas; an invalid one returns false without printing.
bool Shoot(platform::Harness& harness, const platform::TtfFonts& fonts, const std::string& path) {
    std::vector<engine::DrawItem> items;
    harness.Engine().BuildDrawList(items);
    platform::SoftwareCanvas canvas(540, 960, fonts);
    if (!canvas.IsValid()) return false;
    canvas.Draw(items);
    const bool isSaved = canvas.SavePng(path);
    std::printf("%s %s (%zu items)\n", isSaved ? "wrote" : "failed", path.c_str(), items.size());
    return isSaved;
}

// Walks one app run through the menus as a fixed script. Each tap needs the screen left by the
// steps before it, so removing or reordering a step affects every later shot. The Advance calls
// give game time to pass between a tap and its picture.
int TakeShots(const std::string& dir) {
    platform::TtfFonts fonts;
    AppRun run;
    platform::Harness& h = run.harness;
    h.LoadScene(scenes::SPLASH_SCENE);
    h.Advance(1.0);
    Shoot(h, fonts, dir + "/splash_privacy.png");
    h.Tap("m_PrivacyContainer/Card/m_PrivacyOkButton");
    h.Advance(0.6);
    Shoot(h, fonts, dir + "/splash.png");
    h.Tap("LudoSplash/PlayHolder/m_PlayButton");
    h.Advance(1.0);
    Shoot(h, fonts, dir + "/nickname.png");
    // The name is filled in before the confirm tap, which leads on to the main menu.
    h.FindAs<engine::TextInput>("AvatarNickNameScreen/m_NameInput")->SetValue("Mira");
    h.Tap("AvatarNickNameScreen/m_ConfirmButton");
    h.Advance(2.0);
    Shoot(h, fonts, dir + "/main_menu.png");
    h.Tap("MainMenu/PlayerProfileiCon/m_PlayerIconButton");
    h.Advance(1.0);
    Shoot(h, fonts, dir + "/avatar_picker.png");
    // Closing the avatar picker is followed by the house interstitial, which is shot and then
    // closed before the main menu is tapped again.
    h.Tap("AvatarScreen/Card/m_CloseButton");
    h.Advance(0.5);
    Shoot(h, fonts, dir + "/interstitial.png");
    h.Tap("HouseAds/Interstitial/Card/CloseButton");
    h.Advance(0.5);
    h.Tap("MainMenu/m_LocalMulButton");
    h.Advance(1.0);
    Shoot(h, fonts, dir + "/pass_and_play.png");
    h.Tap("GameModeScreen/m_P3_Button_Holder/m_P3_Button");
    h.Tap("GameModeScreen/RedPlayer/EditButton");
    h.Advance(1.0);
    Shoot(h, fonts, dir + "/keyboard.png");
    h.Tap("KeyBoardCreen/CloseKey");
    h.Advance(0.5);
    h.Tap("GameModeScreen/m_BackButton");
    h.Advance(0.5);
    h.Tap("MainMenu/m_PlayWithCompButton");
    h.Advance(1.0);
    Shoot(h, fonts, dir + "/vs_computer.png");
    h.Tap("SelectYourColorScreen/m_CloseButton");
    h.Advance(0.5);
    // Back is pressed once the colour screen is closed, so it acts on the main menu and brings up
    // the exit shot.
    h.PressBack();
    h.Advance(1.0);
    Shoot(h, fonts, dir + "/exit.png");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Shots need exactly the flag and a directory; other command lines go to the benchmark
    // library, which takes argc by address because it removes the flags it recognises.
    if (argc == 3 && std::strcmp(argv[1], "--shots") == 0) return TakeShots(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
