// The ad requests of the match screens, passed to the app's ad manager (ads::VM_AdMobAd).
// Fire and forget, but for Replay: the next match waits until the interstitial is closed.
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
    static bool IsIntShowing();
    static void RefreshInt();
};

}  // namespace match
