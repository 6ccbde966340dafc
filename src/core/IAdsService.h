// The ads service as the ad manager sees it: banners, interstitials and the one service-wide
// rewarded video with its seven events. The desktop and headless builds serve house ads
// (platform/ads); a store build would put a network's SDK behind the same interface.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace core {

// One load request; every load takes a fresh one.
struct AdRequest {
    std::vector<std::string> listTestDevices;  // device ids served test ads only
};

enum class AdPosition { Top, TopRight, Bottom };

class IBannerAd {
public:
    virtual ~IBannerAd() = default;
    virtual void Load(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

class IInterstitialAd {
public:
    virtual ~IInterstitialAd() = default;
    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Shown only when loaded; once shown it is no longer loaded until the next load completes.
    virtual void Show() = 0;
    // On screen, from Show until the player closes it.
    virtual bool IsShowing() const = 0;
    virtual void Destroy() = 0;
};

// Event handlers of the rewarded video; all run on the main thread, between frames.
struct RewardedVideoEvents {
    std::function<void()> onLoaded;
    std::function<void(const std::string& message)> onFailedToLoad;
    std::function<void()> onOpening;
    std::function<void()> onStarted;
    std::function<void(const std::string& type, double amount)> onRewarded;
    std::function<void()> onClosed;
    std::function<void()> onLeftApplication;
};

class IRewardedVideoAd {
public:
    virtual ~IRewardedVideoAd() = default;
    // Replaces every handler (empty functions are skipped).
    virtual void SetEvents(RewardedVideoEvents events) = 0;
    virtual void Load(const AdRequest& request, const std::string& unitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class IAdsService {
public:
    virtual ~IAdsService() = default;
    virtual void Initialize(const std::string& appId) = 0;
    // A banner of the standard size at that edge; it shows once loaded and asked to show.
    virtual std::unique_ptr<IBannerAd> CreateBanner(const std::string& unitId, AdPosition position) = 0;
    virtual std::unique_ptr<IInterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    // The one rewarded video of the service; it lives as long as the service.
    virtual IRewardedVideoAd& RewardedVideo() = 0;
};

}  // namespace core
