/*
 * Runs banners, interstitials and a rewarded video as panels under one host node. The service owns
 * a shared stage with the options, request log, fill pattern and host; ad objects hold weak
 * pointers to it, so they can outlive it. A load is logged, has its fill decided at once and is
 * answered after the load time; a filled banner then paints itself, while the other two wait for
 * Show. Callbacks left with the engine capture a raw this together with a weak copy of m_alive,
 * and must test that before touching the object. Video events leave through the engine's queue.
 */
#include "platform/ads/HouseAdsService.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"

namespace platform {

namespace {

using engine::Color;
using engine::Vec2;

// What the house ads promote: the game's own modes, in rotation.
struct Promotion {
    const char* icon;
    const char* title;
    const char* line;
};

constexpr Promotion kPromotions[] = {
    {"Icon_SnakesLadders", "Snakes and Ladders", "Three boards of snakes and ladders."},
    {"Icon_Computer", "Play with computer", "Up to three computer rivals."},
    {"Icon_PassPlay", "Pass and play", "Two to four friends, one screen."},
    {"Icon_Online", "Online", "Race players worldwide for coins."},
    {"Icon_Friends", "Play with friends", "Share a code, play together."},
};
constexpr int PROMOTION_COUNT = static_cast<int>(std::size(kPromotions));

constexpr float SCREEN_W = engine::Engine::UI_WIDTH;
constexpr float SCREEN_H = engine::Engine::UI_HEIGHT;
constexpr float BANNER_H = 160.0f;

}  // namespace

namespace detail {

// The shared state behind the service and every ad object it made: options, the record of
// requests, the fill pattern and the node that holds the drawn panels in the persistent root.
class HouseAdsStage {
public:
    explicit HouseAdsStage(HouseAdsService::Options options) : options(options) {}
    // Runs before the members are destroyed, so the host and its panels are dealt with while the
    // video object still exists.
    ~HouseAdsStage() { RemoveHost(); }

    HouseAdsService::Options options;
    std::vector<std::string> listRequests;
    double fFillCredit = 0.0;  // the even spread of fills: one fill per whole credit
    // Shared by all ads of the service, so a banner, an interstitial and a video painted in turn
    // show three successive promotions.
    int iPromotion = 0;
    uint64_t iNextCall = 1;
    double fVideoSecondsLeft = 0.0;  // of the rewarded video on screen
    std::unique_ptr<core::IRewardedVideoAd> video;  // the service's one rewarded video

    // The node holding the panels, made on first use in the running engine; none headless
    // without an engine.
    engine::Node* Host();
    // Looks without creating: queries and removals use this so that they never bring a host into
    // being. The engine comparison keeps a pointer made under another engine from being handed
    // out.
    engine::Node* PeekHost() const { return m_hostEngine == engine::Engine::Current() ? m_host : nullptr; }
    void RemoveHost();

    // Whether the next load fills.
    bool NextFill() {
        // Clamped here as well as in SetFillRate, because the constructor takes its Options
        // unchecked. At a rate of 0.4 the credit runs 0.4, 0.8, 1.2 (fill, 0.2 left), 0.6, 1.0
        // (fill, 0 left), so the third and fifth of every five loads succeed.
        fFillCredit += std::clamp(options.fFillRate, 0.0, 1.0);
        // The tolerance absorbs rounding: 0.1 added ten times comes to slightly less than 1, yet
        // the tenth load has to fill.
        if (fFillCredit >= 1.0 - 1e-9) {
            fFillCredit -= 1.0;
            return true;
        }
        return false;
    }
    // The index wraps at the end of the table: with five promotions, the sixth call returns the
    // first one again.
    const Promotion& NextPromotion() { return kPromotions[iPromotion++ % PROMOTION_COUNT]; }
    // Calls fn after the load time, on the host's game time.
    void AfterLoad(std::function<void()> fn) {
        if (engine::Node* host = Host()) {
            // Each call gets a name of its own, load_1, load_2 and so on, which keeps loads that
            // wait at the same time apart.
            host->Invoke("load_" + std::to_string(iNextCall++), static_cast<float>(options.fLoadSeconds), std::move(fn));
        }
    }
    // Delivers an event at the start of the next frame, through the engine's queue.
    static void Post(std::function<void()> fn) {
        // With no current engine there is no queue, and the event is dropped.
        if (engine::Engine* engine = engine::Engine::Current()) engine->Events().Post(std::move(fn));
    }

private:
    engine::Node* m_host = nullptr;
    // The engine m_host was made in. Host and PeekHost return the node only while this is still
    // the current engine.
    engine::Engine* m_hostEngine = nullptr;
};

namespace {

// Hosts the panels; tells the stage when the engine frees it.
class HouseAdsHost final : public engine::Node {
public:
    explicit HouseAdsHost(std::function<void()> onGone) : _OnGone(std::move(onGone)) {}
    ~HouseAdsHost() override {
        // Lets the stage forget its pointer when the engine frees the node first; RemoveHost
        // empties the callback beforehand when the stage is the one to go.
        if (_OnGone) _OnGone();
    }
    std::function<void()> _OnGone;
};

}  // namespace

engine::Node* HouseAdsStage::Host() {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) return nullptr;
    // A host made under another engine isn't reused; a new one is added to the current engine's
    // persistent root.
    if (m_host != nullptr && m_hostEngine == engine) return m_host;
    auto* host = engine->PersistentRoot().Add<HouseAdsHost>("HouseAds", [this] { m_host = nullptr; });
    host->SetPanelDepth(options.iPanelDepth);
    m_host = host;
    m_hostEngine = engine;
    return m_host;
}

void HouseAdsStage::RemoveHost() {
    if (m_host == nullptr) return;
    auto* host = static_cast<HouseAdsHost*>(m_host);
    // The callback holds a raw pointer to the stage, and the node may be freed only after the
    // stage is gone, so it is cut off before Destroy.
    host->_OnGone = nullptr;
    if (m_hostEngine == engine::Engine::Current()) host->Destroy();
    m_host = nullptr;
}

namespace {

// [SECTION] Drawing helpers

engine::Label* AddText(engine::Node* parent, const std::string& name, const std::string& text, float fSize, Vec2 at,
                       Color color = Color::White(), bool isBold = false) {
    auto* label = parent->Add<engine::Label>(name, text, fSize, color);
    label->SetPosition(at);
    label->SetBold(isBold);
    label->SetDepth(2);
    return label;
}

// A full-screen dimmer that also swallows taps meant for the screen below.
void AddBlocker(engine::Node* panel) {
    auto* dim = panel->Add<engine::Sprite>("Backdrop", "Backdrop", Vec2{SCREEN_W, SCREEN_H});
    // Dimmer and blocker both sit at -2, behind the card's icon, texts and buttons, which take
    // depths from 1 to 3.
    dim->SetDepth(-2);
    panel->Add<engine::TapArea>("Blocker", Vec2{SCREEN_W, SCREEN_H})->SetDepth(-2);
}

// A promotion's icon, drawn over its panel's background.
engine::Sprite* AddIcon(engine::Node* parent, const std::string& icon, Vec2 size, Vec2 at) {
    auto* sprite = parent->Add<engine::Sprite>("Icon", icon, size);
    sprite->SetPosition(at);
    sprite->SetDepth(1);
    return sprite;
}

// The card of a full-screen ad over its dimmer; returns the card. The ad is a panel of its
// own above the host's banners, so that it covers them and takes their taps.
engine::Node* AddCard(engine::Node* panel) {
    // The panel must already be a child of the host, since its depth derives from the parent's:
    // with the default of 900 the card's panel goes to 901.
    if (const engine::Node* host = panel->Parent()) panel->SetPanelDepth(host->PanelDepth() + 1);
    panel->SetKeyNavigable(true);  // its buttons answer Tab and Return as well as taps
    AddBlocker(panel);
    auto* card = panel->Add<engine::Node>("Card");
    card->Add<engine::Sprite>("Bg", "Panel_Tall", Vec2{960, 1400});
    return card;
}

void FadeIn(engine::Node* panel) {
    // Set to transparent first, so the panel doesn't appear at full strength before the tween
    // starts.
    panel->SetAlpha(0.0f);
    panel->TweenAlpha(1.0f, 0.3f, engine::Ease::EaseOut);
}

// A promotion's full-screen card: kicker, icon, title, line and a "Continue" button that calls
// onContinue. Returns the panel, a child of host named `name`.
engine::Node* AddPromotionCard(engine::Node* host, const std::string& name, const Promotion& promo,
                               std::function<void()> onContinue) {
    auto* panel = host->Add<engine::Node>(name);
    engine::Node* card = AddCard(panel);
    AddText(card, "Kicker", "Also in Ludo Parvel", 40, {0, 560}, Color::Hex(0xFFC107), true);
    AddIcon(card, promo.icon, {360, 360}, {0, 240})->TweenScale({1.06f, 1.06f}, 0.9f, engine::Ease::EaseInOut, engine::Loop::PingPong);
    AddText(card, "Title", promo.title, 72, {0, -20}, Color::White(), true);
    AddText(card, "Line", promo.line, 40, {0, -130})->SetMaxWidth(800);
    auto* close = card->Add<engine::Button>("CloseButton", "Btn_Green", Vec2{420, 136}, "Continue", 48.0f);
    close->SetPosition(0, -500);
    close->SetDepth(2);
    panel->SetOnBack(onContinue);  // the back key closes the card as its button does
    // The move has to come after SetOnBack, which takes a copy and needs the callback still
    // intact.
    close->SetOnTap(std::move(onContinue));
    card->SetScale(0.9f);
    card->TweenScale({1, 1}, 0.3f, engine::Ease::EaseOut);
    FadeIn(panel);
    return panel;
}

// Takes an ad's panel off the screen. Once the stage, the engine or the host is gone, so is the
// panel (the host goes first as the engine tears its tree down, before the ad manager).
void RemovePanel(engine::Node*& panel, const std::weak_ptr<HouseAdsStage>& stage) {
    const auto live = stage.lock();
    // A panel is destroyed only through a live stage with a current host; otherwise the pointer
    // may already dangle and is merely cleared.
    if (panel != nullptr && live != nullptr && live->PeekHost() != nullptr) panel->Destroy();
    panel = nullptr;
}

// [SECTION] Banner

class HouseBanner final : public core::IBannerAd {
public:
    HouseBanner(std::weak_ptr<HouseAdsStage> stage, std::string unitId, core::AdPosition position)
        : m_stage(std::move(stage)), m_unitId(std::move(unitId)), m_position(position) {}
    ~HouseBanner() override { Destroy(); }

    // Loads may overlap, and each one counts in the fill pattern. A load that doesn't fill changes
    // nothing, so a banner painted earlier stays up.
    void Load(const core::AdRequest&) override {
        auto stage = m_stage.lock();
        if (!stage || m_isDestroyed) return;
        stage->listRequests.push_back("banner load " + m_unitId);
        // Decided when the load is requested, not when it is answered, so a later SetFillRate
        // doesn't alter loads already under way.
        const bool isFill = stage->NextFill();
        std::weak_ptr<bool> alive = m_alive;
        stage->AfterLoad([this, alive, isFill] {
            // The order matters: m_isDestroyed may be read only once the token shows that the
            // object still exists. The second test covers a banner destroyed but still held by its
            // owner.
            if (alive.expired() || m_isDestroyed) return;
            if (isFill) {
                m_isLoaded = true;
                Paint();
            }
        });
    }
    // A loaded banner appears by itself unless hidden, as a phone's banner view does.
    void Show() override {
        if (auto stage = m_stage.lock()) stage->listRequests.push_back("banner show " + m_unitId);
        // The wish is kept even when nothing is painted yet. After a Hide during the load, Paint
        // still builds the panel but Refresh leaves it inactive until Show.
        m_isWanted = true;
        Refresh();
    }
    void Hide() override {
        if (auto stage = m_stage.lock()) stage->listRequests.push_back("banner hide " + m_unitId);
        m_isWanted = false;
        Refresh();
    }
    // Final, and harmless to repeat: later loads are ignored, and the destructor calls it again.
    // An open promotion card goes along with the banner.
    void Destroy() override {
        if (m_isDestroyed) return;
        m_isDestroyed = true;
        RemovePanel(m_panel, m_stage);
        RemovePanel(m_card, m_stage);
    }

    bool IsShowing() const { return m_panel != nullptr && m_panel->ActiveSelf() && m_isLoaded && m_isWanted; }
    core::AdPosition Position() const { return m_position; }

private:
    void Paint() {
        auto stage = m_stage.lock();
        engine::Node* host = stage ? stage->Host() : nullptr;
        if (host == nullptr) return;
        // A repeated load replaces the panel instead of stacking a second one, and moves on to the
        // next promotion.
        RemovePanel(m_panel, m_stage);
        const Promotion& promo = stage->NextPromotion();
        // The strip's centre lies 80 units, half of BANNER_H, inside the screen edge, so its outer
        // side meets that edge. Heights count from the middle of the screen, with negative values
        // below it.
        const float y = m_position == core::AdPosition::Bottom ? -(SCREEN_H - BANNER_H) / 2 : (SCREEN_H - BANNER_H) / 2;
        m_panel = host->Add<engine::Node>(m_position == core::AdPosition::Bottom ? "BannerBottom" : "BannerTop");
        m_panel->SetPosition(0, y);
        m_panel->Add<engine::Sprite>("Bg", "Banner_Bg", Vec2{SCREEN_W, BANNER_H});
        // A tap on the banner opens the card of what it promotes, over the screen.
        std::weak_ptr<bool> alive = m_alive;
        auto* tap = m_panel->Add<engine::TapArea>("Tap", Vec2{SCREEN_W, BANNER_H});
        // The reference to promo stays valid after Paint returns because it points into
        // kPromotions, which lives as long as the program.
        tap->SetOnTap([this, alive, &promo] {
            if (!alive.expired()) OpenCard(promo);
        });
        AddIcon(m_panel, promo.icon, {120, 120}, {-440, 0});
        auto* title = AddText(m_panel, "Title", promo.title, 44, {-360, 28}, Color::Hex(0xFFC107), true);
        title->SetAlign(engine::TextAlign::Left);
        auto* line = AddText(m_panel, "Line", promo.line, 36, {-360, -30});
        line->SetAlign(engine::TextAlign::Left);
        FadeIn(m_panel);
        // Applies a Hide or Show that came while the load was waiting.
        Refresh();
    }
    void Refresh() {
        if (m_panel != nullptr) m_panel->SetActive(m_isLoaded && m_isWanted);
    }
    void OpenCard(const Promotion& promo) {
        auto stage = m_stage.lock();
        engine::Node* host = stage ? stage->Host() : nullptr;
        // One card at a time for each banner. This comes before the log entry, so a tap that opens
        // nothing isn't recorded.
        if (host == nullptr || m_card != nullptr) return;
        stage->listRequests.push_back("banner tap " + m_unitId);
        std::weak_ptr<bool> alive = m_alive;
        m_card = AddPromotionCard(host, "BannerCard", promo, [this, alive] {
            if (!alive.expired()) RemovePanel(m_card, m_stage);
        });
    }

    std::weak_ptr<HouseAdsStage> m_stage;
    std::string m_unitId;
    core::AdPosition m_position;
    engine::Node* m_panel = nullptr;
    engine::Node* m_card = nullptr;  // the promotion card a tap opened
    bool m_isLoaded = false;
    bool m_isWanted = true;
    bool m_isDestroyed = false;
    // The only strong reference to the token. It goes with the banner, which makes the weak copies
    // in pending callbacks expire.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// [SECTION] Interstitial

class HouseInterstitial final : public core::IInterstitialAd {
public:
    HouseInterstitial(std::weak_ptr<HouseAdsStage> stage, std::string unitId)
        : m_stage(std::move(stage)), m_unitId(std::move(unitId)) {}
    ~HouseInterstitial() override { Destroy(); }

    void Load(const core::AdRequest&) override {
        auto stage = m_stage.lock();
        // One load at a time: a call made while another waits is neither logged nor counted in the
        // fill pattern.
        if (!stage || m_isDestroyed || m_isLoading) return;
        stage->listRequests.push_back("interstitial load " + m_unitId);
        m_isLoading = true;
        const bool isFill = stage->NextFill();
        std::weak_ptr<bool> alive = m_alive;
        stage->AfterLoad([this, alive, isFill] {
            if (alive.expired()) return;
            // Cleared whether or not the load filled, so that the owner can ask again after a
            // miss.
            m_isLoading = false;
            // The answer can arrive after Destroy while the object is still held, and must not
            // make it showable again.
            m_isLoaded = isFill && !m_isDestroyed;
        });
    }
    bool IsLoaded() const override { return m_isLoaded; }
    void Show() override {
        auto stage = m_stage.lock();
        if (!stage || !m_isLoaded || m_isDestroyed) return;
        stage->listRequests.push_back("interstitial show " + m_unitId);
        // One fill pays for one showing; the next needs another load.
        m_isLoaded = false;
        Paint(*stage);
    }
    // Ends the ad for good: Load and Show both return early afterwards. Repeating it is harmless,
    // as Close on a null panel does nothing.
    void Destroy() override {
        m_isDestroyed = true;
        m_isLoaded = false;
        Close();
    }
    bool IsShowing() const override { return m_panel != nullptr; }

private:
    void Paint(HouseAdsStage& stage) {
        engine::Node* host = stage.Host();
        if (host == nullptr) return;
        Close();
        std::weak_ptr<bool> alive = m_alive;
        // The Continue button and the back key both end up in Close, which clears m_panel and with
        // it IsShowing.
        m_panel = AddPromotionCard(host, "Interstitial", stage.NextPromotion(), [this, alive] {
            if (!alive.expired()) Close();
        });
    }
    void Close() { RemovePanel(m_panel, m_stage); }

    std::weak_ptr<HouseAdsStage> m_stage;
    std::string m_unitId;
    engine::Node* m_panel = nullptr;
    bool m_isLoaded = false;
    bool m_isLoading = false;
    bool m_isDestroyed = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// [SECTION] Rewarded video

class HouseRewardedVideo final : public core::IRewardedVideoAd {
public:
    // The kicker "Watch to earn 100 coins" and the "+100" in Tick spell this amount out as text,
    // so a change here has to be made there too.
    static constexpr double REWARD_AMOUNT = 100;

    // The stage owns this object, so a shared pointer back to it would form a cycle and neither
    // would ever be freed.
    explicit HouseRewardedVideo(std::weak_ptr<HouseAdsStage> stage) : m_stage(std::move(stage)) {}
    // Calls Close rather than Finish, so destroying the video sends no onClosed. When the stage
    // itself is going, the weak pointer no longer locks and only m_panel is cleared.
    ~HouseRewardedVideo() override { Close(); }

    // Handlers are looked up when an event is raised, so a set installed during a load receives
    // that load's answer.
    void SetEvents(core::RewardedVideoEvents events) override { m_events = std::move(events); }
    void Load(const core::AdRequest&, const std::string& unitId) override {
        auto stage = m_stage.lock();
        if (!stage || m_isLoading) return;
        stage->listRequests.push_back("video load " + unitId);
        m_isLoading = true;
        const bool isFill = stage->NextFill();
        std::weak_ptr<bool> alive = m_alive;
        stage->AfterLoad([this, alive, isFill] {
            if (alive.expired()) return;
            m_isLoading = false;
            m_isLoaded = isFill;
            if (isFill) {
                Emit(m_events.onLoaded);
            } else if (m_events.onFailedToLoad) {
                // Copied into the posted lambda, which therefore needs neither this object nor
                // m_events when it runs.
                auto handler = m_events.onFailedToLoad;
                HouseAdsStage::Post([handler] { handler("No fill"); });
            }
        });
    }
    bool IsLoaded() const override { return m_isLoaded; }
    void Show() override {
        auto stage = m_stage.lock();
        // Showing takes a filled load and no video on screen; otherwise the call does nothing and
        // isn't logged.
        if (!stage || !m_isLoaded || m_panel != nullptr) return;
        stage->listRequests.push_back("video show");
        m_isLoaded = false;
        m_isRewarded = false;
        m_fSecondsLeft = stage->options.fVideoSeconds;
        Paint(*stage);
        // Posted in this order, opening before started, and delivered from the queue rather than
        // inside Show.
        Emit(m_events.onOpening);
        Emit(m_events.onStarted);
    }

    bool IsShowing() const { return m_panel != nullptr; }
    double SecondsLeft() const { return m_panel != nullptr ? m_fSecondsLeft : 0.0; }

private:
    void Emit(const std::function<void()>& handler) {
        // An unset handler is skipped. Post takes its own copy, so a SetEvents before the next
        // frame doesn't disturb an event already sent.
        if (handler) HouseAdsStage::Post(handler);
    }
    void Paint(HouseAdsStage& stage) {
        engine::Node* host = stage.Host();
        if (host == nullptr) return;
        const Promotion& promo = stage.NextPromotion();
        m_panel = host->Add<engine::Node>("RewardedVideo");
        engine::Node* card = AddCard(m_panel);
        AddText(card, "Kicker", "Watch to earn 100 coins", 44, {0, 580}, Color::Hex(0xFFC107), true);
        AddIcon(card, promo.icon, {300, 300}, {0, 300})->TweenScale({1.1f, 1.1f}, 0.7f, engine::Ease::EaseInOut, engine::Loop::PingPong);
        AddText(card, "Title", promo.title, 64, {0, 90}, Color::White(), true);
        AddText(card, "Line", promo.line, 38, {0, -10})->SetMaxWidth(820);
        m_ring = card->Add<engine::Sprite>("Ring", "TimerRing", Vec2{200, 200});
        m_ring->SetPosition(0, -250);
        m_ring->SetColor(Color::Hex(0xFFC107));
        m_ring->SetFillMethod(engine::FillMethod::Radial360);
        m_ring->SetDepth(1);
        m_count = AddText(card, "Countdown", "", 72, {0, -250}, Color::White(), true);
        m_status = AddText(card, "Status", "Reward in progress", 38, {0, -400});
        std::weak_ptr<bool> alive = m_alive;
        m_close = card->Add<engine::Button>("CloseButton", "CloseButton", Vec2{110, 110});
        m_close->SetPosition(400, 620);
        m_close->SetDepth(3);
        m_close->SetOnTap([this, alive] {
            if (!alive.expired()) Finish();
        });
        m_panel->SetOnBack([this, alive] {
            if (!alive.expired()) Finish();
        });
        m_collect = card->Add<engine::Button>("CollectButton", "Btn_Gold", Vec2{420, 136}, "Collect", 48.0f);
        m_collect->SetPosition(0, -540);
        m_collect->SetDepth(2);
        // Hidden until Tick finds the countdown finished. Before that, the close button and the
        // back key are the ways out, and they bring no reward.
        m_collect->SetActive(false);
        m_collect->SetOnTap([this, alive] {
            if (!alive.expired()) Finish();
        });
        FadeIn(m_panel);
        // Fills in the empty countdown text and the ring at once, instead of after the first
        // second. It writes through m_ring and m_count, so both must exist by now.
        ShowSecondsLeft();
        // One step a second: the countdown, and the reward when it runs out.
        m_panel->InvokeRepeating("Countdown", 1.0f, 1.0f, [this, alive] {
            if (!alive.expired()) Tick();
        });
    }
    // Takes one second off, stopping at zero. A 15-second video earns its reward on the fifteenth
    // tick; one of 2.5 seconds goes 1.5, 0.5, 0 and earns it on the third.
    void Tick() {
        m_fSecondsLeft = std::max(0.0, m_fSecondsLeft - 1.0);
        ShowSecondsLeft();
        // The flag limits the reward to one per showing; Show resets it.
        if (m_fSecondsLeft > 1e-6 || m_isRewarded) return;
        m_isRewarded = true;
        // Stops the ticking, since another tick would write the number 0 over the "+100" set
        // below.
        m_panel->CancelInvoke("Countdown");
        m_status->SetText("Reward earned!");
        m_count->SetText("+100");
        m_collect->SetActive(true);
        m_collect->SetScale(0.8f);
        m_collect->TweenScale({1, 1}, 0.3f, engine::Ease::EaseOut);
        // The reward is sent as soon as the countdown ends, not when Collect is pressed. Collect,
        // close and back all just run Finish, so however the player leaves, onRewarded is queued
        // ahead of onClosed.
        if (m_events.onRewarded) {
            auto handler = m_events.onRewarded;
            HouseAdsStage::Post([handler] { handler("coins", REWARD_AMOUNT); });
        }
    }
    void ShowSecondsLeft() {
        // Copied to the stage because the service answers VideoSecondsLeft from there.
        if (auto stage = m_stage.lock()) stage->fVideoSecondsLeft = m_fSecondsLeft;
        // Rounds up, so half a second left still reads 1. The small subtraction keeps a value a
        // hair above 14 from showing as 15.
        const auto iLeft = static_cast<int>(std::ceil(m_fSecondsLeft - 1e-6));
        m_count->SetText(std::to_string(std::max(0, iLeft)));
        auto stage = m_stage.lock();
        // At least 1, so a video length of zero doesn't divide by zero. With 15 seconds in all and
        // 9 left, the ring is filled to 9 / 15 = 0.6.
        const double fTotal = stage ? std::max(1.0, stage->options.fVideoSeconds) : 15.0;
        m_ring->SetFillAmount(static_cast<float>(m_fSecondsLeft / fTotal));
    }
    // The way out for the player, whether early or after the reward; it alone raises onClosed.
    void Finish() {
        Close();
        Emit(m_events.onClosed);
    }
    void Close() { RemovePanel(m_panel, m_stage); }

    std::weak_ptr<HouseAdsStage> m_stage;
    core::RewardedVideoEvents m_events;
    engine::Node* m_panel = nullptr;
    // This and the next four pointers belong to the card inside m_panel. Closing clears m_panel
    // but not them, so they may be used only while m_panel is set.
    engine::Sprite* m_ring = nullptr;
    engine::Label* m_count = nullptr;
    engine::Label* m_status = nullptr;
    engine::Button* m_close = nullptr;
    engine::Button* m_collect = nullptr;
    double m_fSecondsLeft = 0.0;  // seconds of the countdown still to watch
    bool m_isLoaded = false;
    bool m_isLoading = false;
    bool m_isRewarded = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace

}  // namespace detail

// [SECTION] HouseAdsService

namespace {
// A panel of the host that is showing and not on its way out.
bool IsPanelShowing(engine::Node* host, std::string_view name) {
    if (host == nullptr) return false;
    for (const auto& child : host->Children()) {
        // A destroyed panel can stay among the children until its removal is carried out, so one
        // on its way out must be passed over, notably when a banner repaints under the same name.
        if (child->Name() == name && child->ActiveSelf() && !child->IsDestroyPending()) return true;
    }
    return false;
}
}  // namespace

HouseAdsService::HouseAdsService() : HouseAdsService(Options{}) {}
HouseAdsService::HouseAdsService(Options options) : m_stage(std::make_shared<detail::HouseAdsStage>(options)) {}
// The service holds the one lasting shared pointer, as ads lock theirs just for the length of a
// call. The stage therefore ends here and takes its host down.
HouseAdsService::~HouseAdsService() = default;

// Needs no setup; the call is only recorded.
void HouseAdsService::Initialize(const std::string& appId) { m_stage->listRequests.push_back("init " + appId); }

// The caller owns the banner, which receives the stage as a weak pointer and doesn't keep it
// alive.
std::unique_ptr<core::IBannerAd> HouseAdsService::CreateBanner(const std::string& unitId, core::AdPosition position) {
    return std::make_unique<detail::HouseBanner>(m_stage, unitId, position);
}

std::unique_ptr<core::IInterstitialAd> HouseAdsService::CreateInterstitial(const std::string& unitId) {
    return std::make_unique<detail::HouseInterstitial>(m_stage, unitId);
}

// Made on first use and the same object from then on. The reference is valid only as long as the
// service.
core::IRewardedVideoAd& HouseAdsService::RewardedVideo() {
    if (!m_stage->video) m_stage->video = std::make_unique<detail::HouseRewardedVideo>(m_stage);
    return *m_stage->video;
}

// Negative times become 0. A load already waiting keeps the time it was scheduled with.
void HouseAdsService::SetLoadSeconds(double fSeconds) { m_stage->options.fLoadSeconds = std::max(0.0, fSeconds); }
void HouseAdsService::SetFillRate(double fRate) { m_stage->options.fFillRate = std::clamp(fRate, 0.0, 1.0); }

// Refers to the live log, which grows with later requests; copy it to compare two moments.
const std::vector<std::string>& HouseAdsService::Requests() const { return m_stage->listRequests; }

bool HouseAdsService::IsBannerShowing(core::AdPosition position) const {
    // Panels are found by name, so the names in these queries have to match the ones the ads give
    // their panels when painting. Two banners at one position share a name, and either one makes
    // this true.
    return IsPanelShowing(m_stage->PeekHost(), position == core::AdPosition::Bottom ? "BannerBottom" : "BannerTop");
}
bool HouseAdsService::IsInterstitialShowing() const { return IsPanelShowing(m_stage->PeekHost(), "Interstitial"); }
bool HouseAdsService::IsBannerCardShowing() const { return IsPanelShowing(m_stage->PeekHost(), "BannerCard"); }
bool HouseAdsService::IsRewardedVideoShowing() const { return IsPanelShowing(m_stage->PeekHost(), "RewardedVideo"); }
double HouseAdsService::VideoSecondsLeft() const {
    // The stage keeps the last count when a video is closed early, say 9, so the panel is checked
    // first and 0 returned without it.
    return IsRewardedVideoShowing() ? m_stage->fVideoSecondsLeft : 0.0;
}

}  // namespace platform
