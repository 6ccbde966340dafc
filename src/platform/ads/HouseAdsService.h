// House ads: the ads service of the desktop and headless builds. Banners, the interstitial and
// the rewarded video are panels drawn with engine widgets that promote the game's own modes;
// the video is a countdown the player watches (and may close early). Loads take a configurable
// time of game time and fill a configurable share of requests, so every not-ready path can be
// played and tested. Engine and core only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/IAdsService.h"

namespace platform {

namespace detail { class HouseAdsStage; }

class HouseAdsService final : public core::IAdsService {
public:
    struct Options {
        double fLoadSeconds = 1.5;    // game time from a load request to its answer
        double fFillRate = 1.0;       // share of loads that succeed, 0..1, spread evenly
        double fVideoSeconds = 15.0;  // countdown of the rewarded video
        int iPanelDepth = 900;        // above every screen, below the alert dialog
    };

    HouseAdsService();
    explicit HouseAdsService(Options options);
    // Removes every drawn panel; ad objects still held elsewhere turn inert.
    ~HouseAdsService() override;
    HouseAdsService(const HouseAdsService&) = delete;
    HouseAdsService& operator=(const HouseAdsService&) = delete;

    void Initialize(const std::string& appId) override;
    std::unique_ptr<core::IBannerAd> CreateBanner(const std::string& unitId, core::AdPosition position) override;
    std::unique_ptr<core::IInterstitialAd> CreateInterstitial(const std::string& unitId) override;
    core::IRewardedVideoAd& RewardedVideo() override;

    // [SECTION] Configuration (takes effect for loads requested afterwards)
    void SetLoadSeconds(double fSeconds);
    void SetFillRate(double fRate);

    // [SECTION] What happened (tests and tools)
    // One line per request: "init <app>", "banner load <unit>", "banner show <unit>",
    // "banner tap <unit>", "interstitial load <unit>", "interstitial show <unit>", "video load <unit>",
    // "video show", ...
    const std::vector<std::string>& Requests() const;
    bool IsBannerShowing(core::AdPosition position) const;
    bool IsInterstitialShowing() const;
    // The card a tap on a banner opened ("banner tap <unit>" in the requests).
    bool IsBannerCardShowing() const;
    bool IsRewardedVideoShowing() const;
    // Seconds left on the rewarded video's countdown; 0 when none plays.
    double VideoSecondsLeft() const;

private:
    std::shared_ptr<detail::HouseAdsStage> m_stage;
};

}  // namespace platform
