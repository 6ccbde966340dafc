#include "match/MatchAds.h"

#include "ads/VM_AdMobAd.h"

namespace match {

// The app's ad manager serves every request; without an ads service installed (tests, the
// simulator) it answers each one by doing nothing and reports no interstitial ready.
void MatchAds::ShowBannerTop() { ads::VM_AdMobAd::Instance().ShowBannerTop(); }
void MatchAds::ShowBannerBottom() { ads::VM_AdMobAd::Instance().ShowBannerBottom(); }
void MatchAds::HideBannerTop() { ads::VM_AdMobAd::Instance().HideBannerTop(); }
void MatchAds::HideBannerBottom() { ads::VM_AdMobAd::Instance().HideBannerBottom(); }
bool MatchAds::IsIntReady() { return ads::VM_AdMobAd::Instance().IsIntReady(); }
void MatchAds::ShowInt() { ads::VM_AdMobAd::Instance().ShowInt(); }
bool MatchAds::IsIntShowing() { return ads::VM_AdMobAd::Instance().IsIntShowing(); }
void MatchAds::RefreshInt() { ads::VM_AdMobAd::Instance().RefreshInt(); }

}  // namespace match
