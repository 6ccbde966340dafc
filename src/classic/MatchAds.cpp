/*
 * Looks the installed ad manager up afresh on each call and forwards to it. With none installed a
 * request does nothing and IsIntReady answers false, so callers need no check of their own before
 * asking.
 */
#include "classic/MatchAds.h"

#include "classic/IMatchAds.h"
#include "core/Service.h"

namespace classic {

namespace {

IMatchAds* Ads() { return core::Service<IMatchAds>::Get(); }

}  // namespace

void MatchAds::ShowBannerTop() { if (IMatchAds* ads = Ads()) ads->ShowBannerTop(); }
void MatchAds::ShowBannerBottom() { if (IMatchAds* ads = Ads()) ads->ShowBannerBottom(); }
void MatchAds::HideBannerTop() { if (IMatchAds* ads = Ads()) ads->HideBannerTop(); }
void MatchAds::HideBannerBottom() { if (IMatchAds* ads = Ads()) ads->HideBannerBottom(); }
bool MatchAds::IsIntReady() { IMatchAds* ads = Ads(); return ads != nullptr && ads->IsIntReady(); }
void MatchAds::ShowInt() { if (IMatchAds* ads = Ads()) ads->ShowInt(); }
void MatchAds::RefreshInt() { if (IMatchAds* ads = Ads()) ads->RefreshInt(); }

}  // namespace classic
