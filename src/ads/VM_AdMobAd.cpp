/*
 * Creates, loads and shows the banners, the interstitial and the rewarded video through the
 * installed ads service. The ad objects are static, so whichever manager is the instance works on
 * the same ones. A readiness check that finds nothing loaded starts a load and answers false, so
 * callers ask again later. For the video, ShowV4VC stores the callback, the reward event sets a
 * flag, and the closed event turns that flag into the callback's answer.
 */
#include "ads/VM_AdMobAd.h"

#include <sstream>
#include <utility>

#include "core/Service.h"
#include "core/Util.h"

namespace ads {

namespace {
// The bare manager that Instance() makes when none has been created at start-up.
std::unique_ptr<VM_AdMobAd>& BareInstance() {
    static std::unique_ptr<VM_AdMobAd> bare;
    return bare;
}
}  // namespace

core::IAdsService* VM_AdMobAd::Service() { return core::Service<core::IAdsService>::Get(); }

void VM_AdMobAd::Log(const std::string& line) { Util::Log(line); }

VM_AdMobAd& VM_AdMobAd::Instance() {
    if (_VelmoraAdMobAd == nullptr) {
        // BareInstance() owns the object and _VelmoraAdMobAd only points at it, so the two must be
        // cleared together, as Reset() does.
        BareInstance() = std::make_unique<VM_AdMobAd>();
        BareInstance()->SetName("VM_AdMobAd");
        _VelmoraAdMobAd = BareInstance().get();
    }
    return *_VelmoraAdMobAd;
}

core::AdRequest VM_AdMobAd::GetAdRequest() { return core::AdRequest{{"EMULATOR", TestDeviceId}}; }

// [SECTION] Start-up manager

void VM_AdMobAd::OnCreated() {
    // The start-up manager is the instance unless a bare one already carries the video's
    // handlers; either way the ad objects are shared.
    if (_VelmoraAdMobAd == nullptr) _VelmoraAdMobAd = this;
    // Not tied to the check above: a manager that did not become the instance still initializes
    // the service.
    if (core::IAdsService* service = Service()) service->Initialize(App_ID);
}

void VM_AdMobAd::OnStarted() { Init(); }

void VM_AdMobAd::OnDestroyed() {
    if (bannerViewTop) bannerViewTop->Destroy();
    if (bannerViewBottom) bannerViewBottom->Destroy();
    if (interstitial) interstitial->Destroy();
    // Another manager's end leaves the video's handlers and the instance pointer alone, so the one
    // in use keeps receiving events.
    if (_VelmoraAdMobAd == this) {
        // The video's handlers point at this manager: leave none behind.
        if (rewardBasedVideo != nullptr) rewardBasedVideo->SetEvents({});
        rewardBasedVideo = nullptr;
        _VelmoraAdMobAd = nullptr;
    }
}

void VM_AdMobAd::Reset() {
    // The video was handed out by the service and is not owned here. With no service installed its
    // object may be gone, so the pointer is then dropped without being used.
    if (rewardBasedVideo != nullptr && Service() != nullptr) rewardBasedVideo->SetEvents({});
    bannerViewTop.reset();
    bannerViewBottom.reset();
    interstitial.reset();
    rewardBasedVideo = nullptr;
    _Callback = nullptr;
    _VelmoraAdMobAd = nullptr;
    // Freed last, once neither the instance pointer nor the video's handlers lead to it.
    BareInstance().reset();
}

// The top banner and the video are not requested here; they are created by the first call that
// needs them.
void VM_AdMobAd::Init() {
    Log("[VelmoraAdMobAd] + Initialize");
    InitBannerBottom();
    InitInterstitial();
}

// [SECTION] Banners

void VM_AdMobAd::InitBannerBottom() {
    core::IAdsService* service = Service();
    if (service == nullptr) return;
    // Assigning frees an earlier bottom banner, so there is one object per slot however often this
    // runs.
    bannerViewBottom = service->CreateBanner(BannerBottomAdUnitId, core::AdPosition::Bottom);
    bannerViewBottom->Load(GetAdRequest());
}

void VM_AdMobAd::InitBannerTop() {
    core::IAdsService* service = Service();
    if (service == nullptr) return;
    bannerViewTop = service->CreateBanner(BannerTopAdUnitId, core::AdPosition::TopRight);
    bannerViewTop->Load(GetAdRequest());
}

void VM_AdMobAd::ShowBannerBottom() {
    Log("[VelmoraAdMobAd] + ShowBannerBottom");
    if (bannerViewBottom) {
        bannerViewBottom->Show();
    } else {
        // Creating the banner also requests its ad, so this branch needs no separate load.
        InitBannerBottom();
    }
}

void VM_AdMobAd::ShowBannerTop() {
    Log("[VelmoraAdMobAd] + ShowBannerTop");
    if (bannerViewTop) {
        bannerViewTop->Show();
    } else {
        InitBannerTop();
    }
}

void VM_AdMobAd::HideBannerBottom() {
    Log("[VelmoraAdMobAd] + HideBanner");
    if (bannerViewBottom) bannerViewBottom->Hide();
}

void VM_AdMobAd::HideBannerTop() {
    Log("[VelmoraAdMobAd] + HideBanner");
    if (bannerViewTop) bannerViewTop->Hide();
}

// [SECTION] Interstitial

void VM_AdMobAd::InitInterstitial() {
    core::IAdsService* service = Service();
    if (service == nullptr) return;
    interstitial = service->CreateInterstitial(InterstitialAdUnitId);
    interstitial->Load(GetAdRequest());
}

void VM_AdMobAd::LoadInt() {
    Log("[VelmoraAdMobAd] + LoadInterstitia");
    if (interstitial) {
        interstitial->Load(GetAdRequest());
    } else {
        InitInterstitial();
    }
}

bool VM_AdMobAd::IsIntReady() {
    if (!interstitial) {
        // InitInterstitial() has already requested an ad, so the answer is false without asking
        // the new object.
        InitInterstitial();
        return false;
    }
    Log("[VelmoraAdMobAd] + IsInterstitialReady");
    if (interstitial->IsLoaded()) {
        Log("Interstitial_1 is Ready");
        return true;
    }
    Log("Interstitial_1 is not Ready");
    // Each negative answer requests a load again: three checks before the ad arrives make three
    // Load() calls.
    LoadInt();
    return false;
}

// Called for the side effect of IsIntReady(), which starts a load when nothing is ready; the
// answer itself is dropped.
void VM_AdMobAd::RefreshInt() { static_cast<void>(IsIntReady()); }
void VM_AdMobAd::Refresh() { static_cast<void>(IsIntReady()); }

bool VM_AdMobAd::IsIntShowing() const { return interstitial && interstitial->IsShowing(); }

void VM_AdMobAd::ShowInt() {
    Log("[VelmoraAdMobAd] + ShowInterstitial");
    // Unlike ShowV4VC(), this starts no load when nothing is ready; that is left to IsIntReady()
    // and LoadInt().
    if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

// [SECTION] Rewarded video

void VM_AdMobAd::InitVideo() {
    core::IAdsService* service = Service();
    if (service == nullptr) return;
    rewardBasedVideo = &service->RewardedVideo();
    core::RewardedVideoEvents events;
    // The handlers capture this manager, so they must be cleared before it is freed.
    events.onLoaded = [this] { HandleRewardBasedVideoLoaded(); };
    events.onFailedToLoad = [this](const std::string& message) { HandleRewardBasedVideoFailedToLoad(message); };
    events.onOpening = [this] { HandleRewardBasedVideoOpened(); };
    events.onStarted = [this] { HandleRewardBasedVideoStarted(); };
    events.onRewarded = [this](const std::string& type, double amount) { HandleRewardBasedVideoRewarded(type, amount); };
    events.onClosed = [this] { HandleRewardBasedVideoClosed(); };
    events.onLeftApplication = [this] { HandleRewardBasedVideoLeftApplication(); };
    // Set before Load(), so an event raised while loading already finds its handler.
    rewardBasedVideo->SetEvents(std::move(events));
    rewardBasedVideo->Load(GetAdRequest(), RewardVideoAdUnitId);
}

void VM_AdMobAd::LoadV4VC() {
    Log("[VelmoraAdMobAd] + LoadV4VC");
    if (rewardBasedVideo == nullptr) {
        InitVideo();
    } else {
        rewardBasedVideo->Load(GetAdRequest(), RewardVideoAdUnitId);
    }
}

bool VM_AdMobAd::IsV4VCReady() {
    Log("[VelmoraAdMobAd] + IsV4VCReady");
    if (rewardBasedVideo == nullptr) {
        InitVideo();
        return false;
    }
    if (rewardBasedVideo->IsLoaded()) return true;
    LoadV4VC();
    return false;
}

void VM_AdMobAd::RefreshV4VC() { static_cast<void>(IsV4VCReady()); }

void VM_AdMobAd::ShowV4VC(std::function<void(bool)> callback) {
    Log("[VelmoraAdMobAd] + ShowV4VC");
    // The callback is dropped here, not stored, so a video shown later cannot answer this request.
    if (rewardBasedVideo == nullptr || !rewardBasedVideo->IsLoaded()) {
        LoadV4VC();
        return;
    }
    _Callback = std::move(callback);
    // Cleared before Show(), or the reward of an earlier video would count for this one.
    isVideoCompleted = false;
    rewardBasedVideo->Show();
}

void VM_AdMobAd::HandleRewardBasedVideoLoaded() { Log("HandleRewardBasedVideoLoaded event received"); }

void VM_AdMobAd::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    Log("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void VM_AdMobAd::HandleRewardBasedVideoOpened() { Log("HandleRewardBasedVideoOpened event received"); }

void VM_AdMobAd::HandleRewardBasedVideoStarted() { Log("HandleRewardBasedVideoStarted event received"); }

void VM_AdMobAd::HandleRewardBasedVideoRewarded(const std::string& type, double amount) {
    Log("[VelmoraAdMobAd] + HandleRewardBasedVideoRewarded");
    std::ostringstream line;
    line << "User rewarded with: " << amount << " " << type;
    Log(line.str());
    // Only noted here; the caller is told when the video closes, so reward then close gives
    // callback(true), and close alone gives callback(false).
    isVideoCompleted = true;
}

void VM_AdMobAd::HandleRewardBasedVideoClosed() {
    Log("[VelmoraAdMobAd] + HandleRewardBasedVideoClosed");
    // Nobody is waiting, for instance when a second closed event follows one already answered.
    if (!_Callback) return;
    // Taken out first: the callback may start the next video and store a new one.
    std::function<void(bool)> callback = std::exchange(_Callback, nullptr);
    if (isVideoCompleted) {
        // Requested before the callback runs, so the next video is already on its way if the
        // callback asks for one.
        LoadV4VC();
        callback(true);
    } else {
        // Closed before the reward: the player hears why there are no coins; the next
        // readiness check starts the next load.
        callback(false);
    }
}

void VM_AdMobAd::HandleRewardBasedVideoLeftApplication() { Log("HandleRewardBasedVideoLeftApplication event received"); }

}  // namespace ads
