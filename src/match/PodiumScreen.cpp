/*
 * Shows the finishing order and carries the player onward by one of three taps. UpdatePodiumRank
 * fills the rows and readies the panel; after that Home and Replay both pass through ShowAdMobAds,
 * while Watch goes straight to the recorded match. Replay has two stages, a tap that starts a
 * routine and the routine that waits for the interstitial to close, and m_isReplayAsked turns away
 * further taps in between.
 */
#include "match/PodiumScreen.h"

#include "match/MatchAds.h"
#include "match/MatchRecorder.h"
#include "match/MatchSettings.h"
#include "match/MatchSounds.h"
#include "match/PanelRules.h"
#include "match/PodiumRow.h"
#include "storage/Constants.h"
#include "storage/Settings.h"

namespace match {

void PodiumScreen::OnStarted() {
    if (m_HomeButton) m_HomeButton->SetOnTap([this] { HomeButtonTap(m_HomeButton); });
    if (m_ReplayButton) m_ReplayButton->SetOnTap([this] { ReplayButtonTap(m_ReplayButton); });
    if (m_WatchButton) m_WatchButton->SetOnTap([this] { WatchButtonTap(m_WatchButton); });
}

// Defined here so that the header's BadgesInFinishingOrder can fetch badges with PodiumRow only
// forward-declared there.
std::string PodiumScreen::BadgeOf(const std::string& colourName) { return PodiumRow::BadgeOfColour(colourName); }

void PodiumScreen::UpdatePodiumRank(const std::vector<std::string>& rankPos, const std::vector<std::string>& badges) {
    // A new result makes the Replay button answer again, even if the panel is reused without a
    // scene load.
    m_isReplayAsked = false;
    MatchAds::HideBannerTop();
    MatchAds::HideBannerBottom();
    if (!MatchAds::IsIntReady()) MatchAds::RefreshInt();
    MatchSounds::PlayCheer();
    int n = static_cast<int>(rankPos.size());
    for (int i = 0; i < static_cast<int>(arrRows.size()); ++i) {
        PodiumRow* row = arrRows[static_cast<size_t>(i)];
        row->SetActive(i < n);
        if (i >= n) continue;
        // The badges count as a whole or not at all: 3 badges for 4 names leave every row with an
        // empty one, and SetValues then looks each up by name.
        std::string badge = badges.size() == rankPos.size() ? badges[static_cast<size_t>(i)] : std::string();
        row->SetValues(rankPos[static_cast<size_t>(i)], PanelRules::RowStatus(i, n), badge);
    }
    // The height comes first because both edges are placed from the resulting size: a background
    // 600 high puts them at 300 and -300.
    if (bgSprite) bgSprite->SetHeight(PanelRules::PodiumHeight(n));
    if (bgSprite && m_TopEdge) m_TopEdge->SetPosition(0, bgSprite->Size().y / 2);
    if (bgSprite && m_BottomEdge) m_BottomEdge->SetPosition(0, -bgSprite->Size().y / 2);
    if (table) table->Reposition();
    if (m_HomeButton) m_HomeButton->SetActive(true);
    if (m_WatchButton) m_WatchButton->SetActive(isWatchOffered && MatchRecorder::LastRecord().has_value());
}

void PodiumScreen::WatchButtonTap(engine::Node* /*go*/) {
    const std::optional<MatchRecord>& record = MatchRecorder::LastRecord();
    if (!record) return;
    MatchSounds::PlayButtonTap();
    // The record is handed over before the load, so that it is in place when the match scene
    // starts.
    MatchRecorder::PreparePlayback(*record);
    storage::Constants::LoadScene(0, MatchRecorder::SceneFor(*record));
    SetActive(false);
}

void PodiumScreen::ShowAdMobAds() {
    if (MatchAds::IsIntReady()) {
        MatchAds::ShowInt();
    } else {
        // With no interstitial ready the bottom banner stands in, and a new one is requested for a
        // later exit.
        MatchAds::ShowBannerBottom();
        MatchAds::RefreshInt();
    }
    MatchSettings& settings = MatchSettings::Get();
    int iCounter = settings.iAdShowCounter() + 1;
    // The stored counter alternates: 0 becomes 1, and 1 would become 2 and so returns to 0.
    settings.SetiAdShowCounter(iCounter > 1 ? 0 : iCounter);
}

void PodiumScreen::HomeButtonTap(engine::Node* /*go*/) {
    if (_LeaveRoom) _LeaveRoom();
    MatchSounds::PlayButtonTap();
    ShowAdMobAds();
    MatchSounds::PlayButtonTap();
    if (orvinManagerScript) {
        orvinManagerScript();
    } else {
        storage::Constants::LoadScene(0, "MainMenu");
    }
    SetActive(false);
}

void PodiumScreen::ReplayButtonTap(engine::Node* /*go*/) {
    if (m_isReplayAsked) return;  // a second tap while the ad is up replays once
    m_isReplayAsked = true;
    MatchSounds::PlayButtonTap();
    ShowAdMobAds();
    StartRoutine(ReplayAfterTheAd());
}

engine::Routine PodiumScreen::ReplayAfterTheAd() {
    // The new match starts once the player has closed the ad, not behind it.
    while (MatchAds::IsIntShowing()) co_await engine::NextFrame();
    // Cleared before Replay, whose callback may start the next match on this same screen.
    m_isReplayAsked = false;
    Replay();
}

void PodiumScreen::Replay() {
    // A screen with its own replay handles everything itself: no scene is loaded and the board
    // rotation below does not move.
    if (_ReplayCallBack) {
        _ReplayCallBack();
        return;
    }
    MatchSettings& settings = MatchSettings::Get();
    if (settings.IsSnakeAndLadderMode()) {
        // The replay comes on the next background and the next board of the rotation.
        storage::Settings& stored = storage::Settings::get();
        // Both indexes wrap to 0 at their own maximum and are advanced before the load; with a
        // maximum of 4, index 3 would be followed by 0.
        stored.iTextureBgindex = (stored.iTextureBgindex + 1) % storage::Constants::MAX_TYPE_OF_BG;
        stored.iTypeOFSLIndex = (stored.iTypeOFSLIndex + 1) % storage::Constants::MAX_TYPE_OF_SL;
        storage::Constants::LoadScene(0, "SnakesLaddersInGame");
    } else {
        storage::Constants::LoadScene(0, "LudoInGame");
    }
}

}  // namespace match
