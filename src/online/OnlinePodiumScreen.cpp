/*
 * Shows the result of an online match, pays it into the profile and takes the player out of the
 * room. UpdatePodiumRank is the entry point: it fills the labels, pays on its first call, closes
 * the room and schedules the delayed room exit and, for a winner, the rate prompt. The home and
 * watch buttons share isTouchEnable, so the first accepted tap on either one blocks both, and each
 * leaves the room itself instead of waiting for the delayed exit.
 */
#include "online/OnlinePodiumScreen.h"

#include "ads/VM_AdMobAd.h"
#include "audio/SoundManager.h"
#include "core/IMultiplayerService.h"
#include "core/Service.h"
#include "core/Util.h"
#include "match/MatchRecorder.h"
#include "menus/RateUsScript.h"
#include "online/OnlinePayout.h"
#include "storage/Constants.h"
#include "storage/PlayerProfile.h"
#include "storage/Settings.h"

namespace online {

namespace {

constexpr float COIN_START_SCALE = 3.0f;
constexpr int COIN_DEPTH = 100;
constexpr float COIN_REMOVE_AFTER = 0.05f;  // seconds after arriving

core::IMultiplayerService* Service() { return core::Service<core::IMultiplayerService>::Get(); }

// The InRoom test lets the delayed exit and a button both come here: whichever is second finds no
// room and does nothing.
void LeaveRoomIfIn() {
    core::IMultiplayerService* service = Service();
    if (service != nullptr && service->InRoom()) service->LeaveRoom();
}

void PlayTap() { audio::SoundManager::Get().PlayAudio(audio::SoundManager::BOTTON_TAP_SOUND); }

}  // namespace

void OnlinePodiumScreen::OnStarted() {
    if (m_HomeButton != nullptr) m_HomeButton->SetOnTap([this] { HomeButtonTap(m_HomeButton); });
    if (m_WatchButton != nullptr) m_WatchButton->SetOnTap([this] { WatchButtonTap(m_WatchButton); });
}

void OnlinePodiumScreen::WatchButtonTap(engine::Node* /*go*/) {
    const std::optional<match::MatchRecord>& record = match::MatchRecorder::LastRecord();
    // The record is checked again at the tap, because it is dereferenced below and must come from
    // an online match.
    if (!isTouchEnable || !record || record->game != "online") return;
    isTouchEnable = false;
    PlayTap();
    // The room is left first: the replay is this device's alone.
    LeaveRoomIfIn();
    // Both delayed calls are dropped by the names they were scheduled under, so neither fires
    // while the replay scene is loading.
    CancelInvoke("LeaveRoomFromGame");
    CancelInvoke("ShowRateUsScreen");
    match::MatchRecorder::PreparePlayback(*record);
    storage::Constants::LoadScene(0, match::MatchRecorder::SceneFor(*record));
}

// The position on entry counts as the resting place: a panel resting at y 0 starts at -750 and
// slides back up to 0.
void OnlinePodiumScreen::SlideIn() {
    if (m_SlidingPanel == nullptr) return;
    engine::Vec2 rest = m_SlidingPanel->Position();
    m_SlidingPanel->TweenPosition(rest + engine::Vec2{0, -PANEL_DROP}, rest, PANEL_SLIDE_SECONDS, engine::Ease::EaseInOut);
}

// May be called again for the same match: labels and delayed calls are set anew, but the payout
// block runs once.
void OnlinePodiumScreen::UpdatePodiumRank(const std::vector<std::string>& rankPos) {
    ads::VM_AdMobAd& ads = ads::VM_AdMobAd::Instance();
    ads.HideBannerTop();
    ads.HideBannerBottom();
    SlideIn();
    if (m_WatchButton != nullptr) {
        const std::optional<match::MatchRecord>& record = match::MatchRecorder::LastRecord();
        m_WatchButton->SetActive(record.has_value() && record->game == "online");
    }
    ads.IsIntReady();  // starts loading one for the way home when none is ready

    int iPlayers = static_cast<int>(rankPos.size());
    int iPlace = OnlinePayout::Place(rankPos, storage::PlayerProfile::PlayerName());
    audio::SoundManager::Get().PlayAudio(audio::SoundManager::CHEERUP_SOUND);
    if (lbl_Pos != nullptr) lbl_Pos->SetText(OnlinePayout::PlaceText(iPlace));
    int iStake = storage::Settings::PlayerBetAmounts;
    if (std::optional<std::string> text = OnlinePayout::WinningsText(iStake, iPlayers, iPlace); text && lbl_PosMsg) {
        lbl_PosMsg->SetText(*text);
    }
    // With a stake of 70 and place 2 of 4, the first call adds 73 coins; a repeat only writes to
    // the log.
    if (!isPaidOut) {
        isPaidOut = true;
        int iWinnings = OnlinePayout::Winnings(iStake, iPlayers, iPlace);
        storage::PlayerProfile::SetCoins(storage::PlayerProfile::Coins() + iWinnings);
        Util::Log("online results: place " + std::to_string(iPlace) + " of " + std::to_string(iPlayers) +
                  ", stake " + std::to_string(iStake) + ", paid " + std::to_string(iWinnings));
        if (OnlinePayout::IsCoinFlight(iPlayers, iPlace)) StartRoutine(CoinFlight());
    } else {
        Util::Log("online results shown again: nothing more is paid");
    }

    // The room is hidden and closed to newcomers at once, although this device stays in it until
    // the delayed exit or a button tap.
    if (core::IMultiplayerService* service = Service(); service != nullptr && service->InRoom()) {
        service->SetRoomVisible(false);
        service->SetRoomOpen(false);
    }
    Invoke("LeaveRoomFromGame", LEAVE_ROOM_DELAY, [this] { LeaveRoomFromGame(); });
    if (iPlace == 1) Invoke("ShowRateUsScreen", RATE_PROMPT_DELAY, [this] { ShowRateUsScreen(); });
}

engine::Routine OnlinePodiumScreen::CoinFlight() {
    co_await engine::WaitForSeconds(COIN_FLIGHT_DELAY);
    if (m_CoinStartPoint == nullptr || m_CoinEndPoint == nullptr) co_return;
    // The coins become children of the end point, so the start has to be converted into that
    // node's local space.
    engine::Vec2 from = m_CoinEndPoint->WorldToLocal(m_CoinStartPoint->WorldPosition());
    for (int i = 0; i < COIN_COUNT; ++i) {
        std::unique_ptr<engine::Node> made = prfb_Coin ? prfb_Coin() : std::make_unique<engine::Sprite>("Coin", engine::Vec2{60, 60});
        made->SetName("FlyingCoin");
        engine::Node* coin = m_CoinEndPoint->AddChild(std::move(made));
        // All coins set off together but arrive 0.2 seconds apart: the first takes 0.4 seconds,
        // the seventh 0.4 + 0.2 * 6 = 1.6.
        float fSeconds = 0.4f + 0.2f * static_cast<float>(i);
        coin->SetDepth(COIN_DEPTH);
        coin->SetScale(COIN_START_SCALE);
        coin->SetPosition(from);
        coin->TweenPosition(from, {1, 1}, fSeconds);
        coin->TweenScale({COIN_START_SCALE, COIN_START_SCALE}, {1, 1}, fSeconds);
        coin->Destroy(fSeconds + COIN_REMOVE_AFTER);
    }
}

void OnlinePodiumScreen::LeaveRoomFromGame() {
    CancelInvoke("LeaveRoomFromGame");
    LeaveRoomIfIn();
}

void OnlinePodiumScreen::ShowRateUsScreen() {
    CancelInvoke("ShowRateUsScreen");
    if (rateUsScript != nullptr) rateUsScript->ShowRateUs();
}

// The node argument is not used, which is why CallHomeButtonTap can pass null.
void OnlinePodiumScreen::HomeButtonTap(engine::Node* /*go*/) {
    if (!isTouchEnable) return;
    isTouchEnable = false;
    LeaveRoomIfIn();
    PlayTap();
    ads::VM_AdMobAd& ads = ads::VM_AdMobAd::Instance();
    if (ads.IsIntReady()) {
        ads.ShowInt();
    } else {
        ads.RefreshInt();
    }
    storage::Settings& settings = storage::Settings::get();
    // The counter alternates between two values: 0 becomes 1, and 1 would become 2, so it wraps to
    // 0.
    settings.iAdShowCounter = settings.iAdShowCounter + 1 > 1 ? 0 : settings.iAdShowCounter + 1;
    PlayTap();
    storage::Constants::LoadScene(0, storage::Constants::MAIN_MENU_SCENE);
}

void OnlinePodiumScreen::CallHomeButtonTap() { HomeButtonTap(nullptr); }

}  // namespace online
