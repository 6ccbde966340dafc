/*
 * Checks the ad manager against the house ad service on a simulated clock. The fixture installs a
 * fresh service, and the tests advance time, tap the panels and count the request lines the
 * service records. A readiness check is not a pure query here: it can start a load, so the order
 * and number of those calls are part of what is tested. The later tests cover banners, the
 * rewarded video's callbacks and countdown, and the cross-promotion panel.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/GlimzoAdScript.h"
#include "ads/VM_AdMobAd.h"
#include "core/Service.h"
#include "engine/Engine.h"
#include "platform/ads/HouseAdsService.h"
#include "platform/headless/Harness.h"

namespace {

using ads::VM_AdMobAd;

class AdManagerTests : public ::testing::Test {
protected:
    // The manager is reached through a static Instance, so it is reset on both sides of a test to
    // keep loaded ads and callbacks from leaking into the next one.
    AdManagerTests() {
        VM_AdMobAd::Reset();
        core::Service<core::IAdsService>::Install(&service);
    }
    ~AdManagerTests() override {
        VM_AdMobAd::Reset();
        // The destructor body runs before the members are destroyed, so the global pointer is
        // cleared while the service still exists.
        core::Service<core::IAdsService>::Install(nullptr);
    }
    size_t CountRequests(const std::string& line) const {
        // Matches whole lines, so the expected text must hold the action, the unit and the spacing
        // exactly.
        return static_cast<size_t>(std::count(service.Requests().begin(), service.Requests().end(), line));
    }
    // Plays the loaded video to its end (or closes it after fSeconds) and closes it.
    void WatchVideo(double fSeconds) {
        harness.Advance(fSeconds);
        engine::Node* video = harness.FindDeep("RewardedVideo");
        // A fatal assertion in a helper leaves only the helper; the calling test goes on and its
        // own checks must still hold.
        ASSERT_NE(video, nullptr);
        auto* collect = video->FindDeepAs<engine::TapArea>("CollectButton");
        // The collect button is preferred when it is active, which is how a finished video is
        // closed; otherwise the plain close button ends it early.
        engine::TapArea* close = collect != nullptr && collect->ActiveInHierarchy() ? collect : video->FindDeepAs<engine::TapArea>("CloseButton");
        ASSERT_TRUE(harness.Tap(close));
        harness.Frames(2);
    }

    // Declared before the service, so it is built first and destroyed last, and the service never
    // outlives the harness.
    platform::Harness harness;
    platform::HouseAdsService service;
};

TEST_F(AdManagerTests, InterstitialReadinessLoadsOnDemandAndIsUsedOnce) {
    VM_AdMobAd& ads = VM_AdMobAd::Instance();
    EXPECT_FALSE(ads.IsIntReady());  // first check creates and loads it
    EXPECT_EQ(CountRequests("interstitial load house-ludo-parvel/interstitial"), 1u);
    // The two advances bracket the load time: after 1.4 s the ad is still loading, and after 1.6 s
    // in all it is ready.
    harness.Advance(1.4);
    EXPECT_FALSE(ads.IsIntReady());  // still loading: no second load
    EXPECT_EQ(CountRequests("interstitial load house-ludo-parvel/interstitial"), 1u);
    harness.Advance(0.2);
    EXPECT_TRUE(ads.IsIntReady());
    ads.ShowInt();
    harness.Frame();
    EXPECT_TRUE(service.IsInterstitialShowing());
    EXPECT_FALSE(ads.IsIntReady());  // shown: the next check starts the next load
    EXPECT_EQ(CountRequests("interstitial load house-ludo-parvel/interstitial"), 2u);
    ASSERT_TRUE(harness.Tap(harness.FindDeepAs<engine::TapArea>("CloseButton")));
    harness.Frame();
    EXPECT_FALSE(service.IsInterstitialShowing());
}

TEST_F(AdManagerTests, WithoutFillNothingIsEverShown) {
    service.SetFillRate(0.0);
    VM_AdMobAd& ads = VM_AdMobAd::Instance();
    ads.ShowBannerBottom();
    // Four rounds with 2 s between them give each requested load time to finish, so a false here
    // means no fill rather than a load still under way.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(ads.IsIntReady());
        EXPECT_FALSE(ads.IsV4VCReady());
        harness.Advance(2.0);
    }
    ads.ShowInt();
    bool isCalled = false;
    ads.ShowV4VC([&](bool) { isCalled = true; });
    harness.Advance(20.0);
    EXPECT_FALSE(service.IsInterstitialShowing());
    EXPECT_FALSE(service.IsRewardedVideoShowing());
    EXPECT_FALSE(service.IsBannerShowing(core::AdPosition::Bottom));
    // Asking for a video that is not there must not call back at all, not even with false, even
    // after 20 s, longer than a whole video.
    EXPECT_FALSE(isCalled);
}

TEST_F(AdManagerTests, HalfTheFillAlternates) {
    service.SetFillRate(0.5);
    VM_AdMobAd& ads = VM_AdMobAd::Instance();
    // Holds one readiness result per round. At half fill the first and third requests get nothing
    // and the second and fourth are filled. A refresh is made by hand only at the start and after
    // a show.
    std::vector<bool> ready;
    ads.RefreshInt();
    for (int i = 0; i < 4; ++i) {
        harness.Advance(2.0);
        const bool isReady = ads.IsIntReady();
        ready.push_back(isReady);
        if (isReady) {
            ads.ShowInt();
            ads.RefreshInt();
        }
    }
    EXPECT_EQ(ready, (std::vector<bool>{false, true, false, true}));
}

TEST_F(AdManagerTests, TopBannerIsCreatedOnFirstShowAndHides) {
    VM_AdMobAd& ads = VM_AdMobAd::Instance();
    ads.HideBannerTop();  // nothing to hide yet
    ads.ShowBannerTop();
    EXPECT_EQ(CountRequests("banner load house-ludo-parvel/banner-top"), 1u);
    // Showing a banner that is not loaded yet sends only the load; the show has to wait until the
    // ad arrives.
    EXPECT_EQ(CountRequests("banner show house-ludo-parvel/banner-top"), 0u);
    harness.Advance(1.6);
    EXPECT_TRUE(service.IsBannerShowing(core::AdPosition::TopRight));
    ads.HideBannerTop();
    EXPECT_FALSE(service.IsBannerShowing(core::AdPosition::TopRight));
    ads.ShowBannerTop();
    // No time passes between hiding and showing again, so the banner must come back without
    // waiting for a new load.
    EXPECT_TRUE(service.IsBannerShowing(core::AdPosition::TopRight));
}

TEST_F(AdManagerTests, ATapOnAShowingBannerOpensItsCardUntilContinue) {
    VM_AdMobAd& ads = VM_AdMobAd::Instance();
    ads.ShowBannerTop();
    harness.Advance(1.6);
    ASSERT_TRUE(service.IsBannerShowing(core::AdPosition::TopRight));
    ASSERT_TRUE(harness.Tap("HouseAds/BannerTop/Tap"));
    EXPECT_TRUE(service.IsBannerCardShowing());
    EXPECT_EQ(CountRequests("banner tap house-ludo-parvel/banner-top"), 1u);
    EXPECT_FALSE(harness.Tap("HouseAds/BannerTop/Tap")) << "the card covers the banner: one card at a time";
    ASSERT_TRUE(harness.Tap("HouseAds/BannerCard/Card/CloseButton"));
    harness.Frame();
    EXPECT_FALSE(service.IsBannerCardShowing());
    EXPECT_TRUE(service.IsBannerShowing(core::AdPosition::TopRight)) << "the banner itself stays";

    // A hidden banner takes no taps.
    ads.HideBannerTop();
    EXPECT_FALSE(harness.Tap("HouseAds/BannerTop/Tap"));
    EXPECT_FALSE(service.IsBannerCardShowing());
}

TEST_F(AdManagerTests, RewardedVideoReportsOnceAndTheLatestCallbackWins) {
    VM_AdMobAd& ads = VM_AdMobAd::Instance();
    EXPECT_FALSE(ads.IsV4VCReady());  // first check sets the video up
    harness.Advance(1.6);
    ASSERT_TRUE(ads.IsV4VCReady());
    std::vector<std::string> calls;
    // Each callback logs its name and outcome into one list, so a missing, repeated or misdirected
    // call changes the list. The list is captured by reference and must outlive the callbacks.
    auto record = [&calls](const char* who) {
        return [&calls, who](bool isDone) { calls.push_back(std::string(who) + (isDone ? " done" : " closed")); };
    };
    ads.ShowV4VC(record("first"));
    harness.Frame();
    // Counted after the show has begun, so the checks below measure only the loads that closing
    // the video or checking readiness adds.
    const size_t iLoads = CountRequests("video load house-ludo-parvel/rewarded-video");
    WatchVideo(3.0);  // closed early: reported, and no load starts here
    EXPECT_EQ(calls, (std::vector<std::string>{"first closed"}));
    EXPECT_EQ(CountRequests("video load house-ludo-parvel/rewarded-video"), iLoads);
    EXPECT_FALSE(ads.IsV4VCReady());  // the next check starts it
    EXPECT_EQ(CountRequests("video load house-ludo-parvel/rewarded-video"), iLoads + 1);
    harness.Advance(1.6);
    ASSERT_TRUE(ads.IsV4VCReady());
    ads.ShowV4VC(record("second"));
    ads.ShowV4VC(record("third"));  // a video already plays: nothing replaces its callback
    harness.Frame();
    // 15.5 s runs past the fifteen-second end, so this video is collected and reports done, unlike
    // the first one.
    WatchVideo(15.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"first closed", "second done"}));
    // The reward starts the next load at once.
    harness.Advance(1.6);
    EXPECT_TRUE(ads.IsV4VCReady());
}

TEST_F(AdManagerTests, TheVideoCountsDownFifteenSeconds) {
    VM_AdMobAd& ads = VM_AdMobAd::Instance();
    // Loads directly instead of through a readiness check, so the only wait before the show is the
    // load itself.
    ads.LoadV4VC();
    harness.Advance(1.6);
    bool isRewarded = false;
    ads.ShowV4VC([&](bool isDone) { isRewarded = isDone; });
    harness.Frame();
    EXPECT_DOUBLE_EQ(service.VideoSecondsLeft(), 15.0);
    harness.Advance(10.0);
    // Ten seconds of fifteen leave five; the tolerance of one second avoids tying the test to
    // exact frame steps.
    EXPECT_NEAR(service.VideoSecondsLeft(), 5.0, 1.0);
    EXPECT_FALSE(ads.isVideoCompleted);
    // 10 and 5.2 s make 15.2 s, just past the end, so completion is seen while the panel is still
    // open.
    harness.Advance(5.2);
    EXPECT_TRUE(ads.isVideoCompleted);
    EXPECT_FALSE(isRewarded);  // not before the player closes it
    // No more time is played: this only taps the button, which shows that closing the panel
    // delivers the reward.
    WatchVideo(0.0);
    EXPECT_TRUE(isRewarded);
}

TEST_F(AdManagerTests, CrossPromotionOpensTheOtherGameAndCloses) {
    auto made = std::make_unique<ads::GlimzoAdScript>();
    made->SetName("Glimzo");
    made->m_CloseButton = made->Add<engine::TapArea>("Close", engine::Vec2{80, 80});
    // At 300 units aside, the 80-wide close area cannot overlap the 200-wide install area, so each
    // tap reaches its own target.
    made->m_CloseButton->SetPosition(300, 0);
    made->m_InstallNowButton = made->Add<engine::TapArea>("Install", engine::Vec2{200, 80});
    // The scene takes ownership and made is empty afterwards, so the rest of the test finds the
    // panel by name.
    harness.Engine().SceneRoot().AddChild(std::move(made));
    harness.Frame();
    EXPECT_TRUE(harness.Tap("Glimzo/Install"));
    ASSERT_EQ(harness.Device().OpenedURLs().size(), 1u);
    EXPECT_NE(harness.Device().OpenedURLs()[0].find("glimzo"), std::string::npos);
    EXPECT_TRUE(harness.Tap("Glimzo/Close"));
    EXPECT_FALSE(harness.IsShown("Glimzo"));
}

}  // namespace
