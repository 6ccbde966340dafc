/*
 * Slides in a panel with the entry stake and the prizes, and out again after AUTO_HIDE_SECONDS or
 * on a tap of the return button, whichever comes first. Both ways end in HideInfo, and
 * isTouchEnable limits taps to the time between ShowInfo and HideInfo.
 */
#include "classic/ShowInfoScreen.h"

#include "match/MatchSettings.h"
#include "match/MatchSounds.h"
#include "match/PanelRules.h"

namespace classic {

using match::MatchSettings;
using match::MatchSounds;
using match::PanelRules;

namespace {

constexpr engine::Vec2 HIDDEN_POS{0, 100};
constexpr float SLIDE_IN_SECONDS = 0.4f;
constexpr float SLIDE_OUT_SECONDS = 0.25f;

}  // namespace

void ShowInfoScreen::OnStarted() {
    if (m_ReturnButton) m_ReturnButton->SetOnTap([this] { ReturnButtonOnTap(m_ReturnButton); });
}

void ShowInfoScreen::ShowInfo() {
    if (MovingPanel) {
        // The slide starts from the hidden place even if the panel was still on its way out.
        MovingPanel->SetPosition(HIDDEN_POS);
        MovingPanel->TweenPosition({0, 0}, SLIDE_IN_SECONDS, engine::Ease::EaseInOut);
    }
    MatchSettings& settings = MatchSettings::Get();
    int iStake = settings.PlayerBetAmounts();
    if (lbl_EntryAmount) lbl_EntryAmount->SetText(PanelRules::EntryText(iStake));
    if (lbl_WinnerPosRewards) lbl_WinnerPosRewards->SetText(PanelRules::PrizeText(iStake, settings.MaxOnLinePlayers()));
    isTouchEnable = true;
    Invoke("HideInfo", AUTO_HIDE_SECONDS, [this] { HideInfo(); });
}

void ShowInfoScreen::ReturnButtonOnTap(engine::Node* /*go*/) {
    if (!isTouchEnable) return;
    MatchSounds::PlayButtonTap();
    HideInfo();
}

void ShowInfoScreen::HideInfo() {
    // After a tap the timer is still pending; left alone, it could close a panel opened again
    // meanwhile.
    CancelInvoke("HideInfo");
    isTouchEnable = false;
    if (MovingPanel) MovingPanel->TweenPosition(HIDDEN_POS, SLIDE_OUT_SECONDS, engine::Ease::EaseInOut);
}

}  // namespace classic
