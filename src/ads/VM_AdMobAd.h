// The app's one gateway to the ads service: two banner slots, the interstitial and the
// rewarded video, kept loaded ahead so a screen can show one at once. Screens ask through
// VM_AdMobAd::Instance(); a request that cannot be served does nothing. Engine, core only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/BuildConfig.h"
#include "core/IAdsService.h"
#include "engine/Node.h"

namespace ads {

class VM_AdMobAd : public engine::Node {
public:
    // Identifiers of the ads account (configuration of the build); the "_new" twins hold the
    // same values and the operations use the plain ones.
    static constexpr const char* App_ID = core::BuildConfig::ADS_APP_ID;
    static constexpr const char* App_ID_new = core::BuildConfig::ADS_APP_ID;
    static constexpr const char* BannerTopAdUnitId = core::BuildConfig::BANNER_TOP_AD_UNIT_ID;
    static constexpr const char* BannerTopAdUnitId_new = core::BuildConfig::BANNER_TOP_AD_UNIT_ID;
    static constexpr const char* BannerBottomAdUnitId = core::BuildConfig::BANNER_BOTTOM_AD_UNIT_ID;
    static constexpr const char* BannerBottomAdUnitId_new = core::BuildConfig::BANNER_BOTTOM_AD_UNIT_ID;
    static constexpr const char* InterstitialAdUnitId = core::BuildConfig::INTERSTITIAL_AD_UNIT_ID;
    static constexpr const char* InterstitialAdUnitId_new = core::BuildConfig::INTERSTITIAL_AD_UNIT_ID;
    static constexpr const char* RewardVideoAdUnitId = core::BuildConfig::REWARD_VIDEO_AD_UNIT_ID;
    static constexpr const char* RewardVideoAdUnitId_new = core::BuildConfig::REWARD_VIDEO_AD_UNIT_ID;
    static constexpr const char* TestDeviceId = core::BuildConfig::ADS_TEST_DEVICE_ID;

    // The process-wide manager: the start-up one once it exists, else a bare one made here (no
    // initialisation runs). All ad objects are process-wide, so either acts on the same ads.
    static VM_AdMobAd& Instance();

    void Init();
    void InitBannerBottom();
    void InitBannerTop();
    void ShowBannerBottom();
    void ShowBannerTop();
    void HideBannerBottom();
    void HideBannerTop();
    void InitInterstitial();
    void LoadInt();
    // Whether an interstitial is loaded; asking about one that is not starts its load.
    bool IsIntReady();
    void RefreshInt();
    void Refresh();
    void ShowInt();
    // Whether an interstitial is on screen (until the player closes it).
    bool IsIntShowing() const;
    void InitVideo();
    void LoadV4VC();
    // Whether a rewarded video is loaded; asking about one that is not starts its load.
    bool IsV4VCReady();
    void RefreshV4VC();
    // Shows a loaded video; once it closes, callback(true) when the player watched it to its
    // reward, callback(false) when they closed it early. Without a loaded video it starts a
    // load and never calls back.
    void ShowV4VC(std::function<void(bool)> callback);

    // [SECTION] Rewarded-video events
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const std::string& type, double amount);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

    bool isVideoCompleted = false;  // the video on screen has granted its reward

    // [SECTION] Process-wide ad state
    static inline std::unique_ptr<core::IBannerAd> bannerViewTop;
    static inline std::unique_ptr<core::IBannerAd> bannerViewBottom;
    static inline std::unique_ptr<core::IInterstitialAd> interstitial;
    static inline core::IRewardedVideoAd* rewardBasedVideo = nullptr;
    static inline std::function<void(bool)> _Callback;
    static inline VM_AdMobAd* _VelmoraAdMobAd = nullptr;

    // Forgets every ad object and the instance, as at a fresh app run (tests, and an app that
    // replaces its ads service).
    static void Reset();

    static core::AdRequest GetAdRequest();

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

private:
    static core::IAdsService* Service();
    static void Log(const std::string& line);
};

}  // namespace ads
