// The ad requests of the match screens, passed to the app's ad manager (ads::VM_AdMobAd).
// Fire and forget: nothing in a match waits for an ad.
#pragma once

namespace match {

class MatchAds {
public:
    static void ShowBannerTop();
    static void ShowBannerBottom();
    static void HideBannerTop();
    static void HideBannerBottom();
    static bool IsIntReady();
    static void ShowInt();
    static void RefreshInt();
};

}  // namespace match
