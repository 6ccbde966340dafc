// Fire-and-forget ad requests of the match screens, through whatever ad manager is installed.
#pragma once

namespace classic {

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

}  // namespace classic
