// The ad requests a match makes: banners, the interstitial and its readiness. The ad manager
// installs itself as core::Service<IMatchAds>; with none installed every request does nothing.
#pragma once

namespace classic {

class IMatchAds {
public:
    virtual ~IMatchAds() = default;
    virtual void ShowBannerTop() = 0;
    virtual void ShowBannerBottom() = 0;
    virtual void HideBannerTop() = 0;
    virtual void HideBannerBottom() = 0;
    virtual bool IsIntReady() = 0;
    virtual void ShowInt() = 0;
    virtual void RefreshInt() = 0;
};

}  // namespace classic
