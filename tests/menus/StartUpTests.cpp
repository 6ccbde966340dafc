/*
 * Drives the game's launch headlessly and checks what the player first sees and which long-lived
 * objects exist afterwards. A test loads a scene through the harness, steps frames, then looks at
 * the shown objects, the children of the engine's persistent root or the ad service's request log.
 * Launches that skip the splash share ExpectStartUpObjects, which prepares the first scene before
 * loading it. The back-key tests press the key repeatedly and depend on the order of the presses,
 * since one press closes or opens one layer.
 */
#include "menus/MenuFixture.h"

#include "menus/ExitScreenScript.h"

#include "audio/Loop_BG_Sound_Manager.h"
#include "classic/QuickStart.h"
#include "scenes/SceneRegistry.h"

namespace menus::testing {
namespace {

class StartUpTests : public MenuFixture {};

TEST_F(StartUpTests, ThePrivacyNoticeIsOfferedOnTheFirstLaunchOnly) {
    harness.LoadScene(scenes::SPLASH_SCENE);
    harness.Frames(2);
    EXPECT_TRUE(Shown("m_PrivacyContainer"));
    // The flag is already down while the notice is still on screen: showing it is what uses it up,
    // not the OK button, so the second load finds nothing to offer.
    EXPECT_FALSE(storage::PlayerProfile::IsShowPrivacy());

    // Left without pressing OK: the next launch still does not show it.
    harness.LoadScene(scenes::SPLASH_SCENE);
    harness.Frames(2);
    EXPECT_FALSE(Shown("m_PrivacyContainer"));
}

TEST_F(StartUpTests, StartUpObjectsAreMadeOnceAndSurviveSceneLoads) {
    harness.LoadScene(scenes::SPLASH_SCENE);
    harness.Frames(2);
    EXPECT_TRUE(Tap("m_PrivacyContainer/Card/m_PrivacyOkButton"));
    EXPECT_TRUE(Tap("LudoSplash/PlayHolder/m_PlayButton"));
    harness.Frames(2);
    EXPECT_EQ(harness.CurrentScene(), "MainMenu");
    // A second visit to the splash runs its start-up again; an object made anew each time would be
    // counted twice below.
    harness.LoadScene(scenes::SPLASH_SCENE);
    harness.Frames(2);
    int iGameManagers = 0, iAdManagers = 0, iMusic = 0;
    for (const auto& child : harness.Engine().PersistentRoot().Children()) {
        // A comparison adds 0 or 1, so the counters hold how many children bear the name and a
        // duplicate shows as 2.
        iGameManagers += child->Name() == "GameManager";
        iAdManagers += child->Name() == "VM_AdMobAd";
        iMusic += child->Name() == "LoopBGSoundManager";
    }
    EXPECT_EQ(iGameManagers, 1);
    EXPECT_EQ(iAdManagers, 1);
    EXPECT_EQ(iMusic, 1);
    EXPECT_TRUE(harness.Device().IsKeepScreenAwake());
    // The ad manager starts loading the bottom banner and the interstitial at launch.
    EXPECT_NE(std::find(adsService.Requests().begin(), adsService.Requests().end(),
                        "banner load house-ludo-parvel/banner-bottom"), adsService.Requests().end());
}

// A run that opens on `first` rather than the splash still has its start-up objects, once
// each, the ad manager loading its ads and the music playing.
void ExpectStartUpObjects(platform::Harness& harness, platform::HouseAdsService& adsService, const char* first) {
    scenes::PrepareFirstScene(first);
    harness.LoadScene(first);
    harness.Frames(3);
    int iGameManagers = 0, iAdManagers = 0, iMusic = 0;
    for (const auto& child : harness.Engine().PersistentRoot().Children()) {
        iGameManagers += child->Name() == "GameManager";
        iAdManagers += child->Name() == "VM_AdMobAd";
        iMusic += child->Name() == "LoopBGSoundManager";
    }
    EXPECT_EQ(iGameManagers, 1);
    EXPECT_EQ(iAdManagers, 1);
    EXPECT_EQ(iMusic, 1);
    EXPECT_NE(std::find(adsService.Requests().begin(), adsService.Requests().end(),
                        "interstitial load house-ludo-parvel/interstitial"),
              adsService.Requests().end());
    auto* music = audio::Loop_BG_Sound_Manager::Find();
    // Fatal, so that the next line never dereferences null. It returns from this helper only, not
    // from the calling test, which has nothing left to run after the call.
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->sourceList[0].IsPlaying()) << "the music plays from the first screen on";
}

TEST_F(StartUpTests, OpeningOnTheMainMenuMakesTheStartUpObjects) {
    ReturningPlayer();
    ExpectStartUpObjects(harness, adsService, "MainMenu");
}

TEST_F(StartUpTests, OpeningOnAMatchMakesTheStartUpObjects) {
    std::string error;
    ASSERT_EQ(classic::ApplyQuickStart({"--match", "classic", "--human", "Blue", "--computer", "1"}, error),
              classic::QuickStartResult::Ready);
    ExpectStartUpObjects(harness, adsService, "LudoInGame");
}

TEST_F(StartUpTests, SplashBackKeyClosesTheNoticeThenTogglesTheExitScreen) {
    harness.LoadScene(scenes::SPLASH_SCENE);
    harness.Frames(2);
    harness.PressBack();
    EXPECT_FALSE(Shown("m_PrivacyContainer"));
    EXPECT_FALSE(Shown("ExitScreen"));
    harness.PressBack();
    EXPECT_TRUE(Shown("ExitScreen"));
    harness.PressBack();
    EXPECT_FALSE(Shown("ExitScreen"));
    // The third press closed the prompt, so a fourth is needed to bring the Yes button back before
    // it can be tapped.
    harness.PressBack();
    EXPECT_TRUE(Tap("ExitScreen/Card/m_YesButton"));
    EXPECT_TRUE(harness.Device().IsQuitRequested());
}

TEST_F(StartUpTests, TheBackKeyClosesTheAdOverTheExitPromptFirst) {
    harness.LoadScene(scenes::SPLASH_SCENE);
    harness.Advance(2.0);  // the interstitial loads at launch
    harness.PressBack();
    EXPECT_FALSE(Shown("m_PrivacyContainer"));
    harness.PressBack();
    // Fatal, because the presses below only prove the closing order if the ad really lies over an
    // open prompt.
    ASSERT_TRUE(Shown("ExitScreen"));
    ASSERT_TRUE(adsService.IsInterstitialShowing()) << "the exit prompt shows the ad";
    harness.PressBack();
    EXPECT_FALSE(adsService.IsInterstitialShowing());
    EXPECT_TRUE(Shown("ExitScreen")) << "the prompt under the ad stays";
    harness.PressBack();
    EXPECT_FALSE(Shown("ExitScreen"));
}

}  // namespace
}  // namespace menus::testing
