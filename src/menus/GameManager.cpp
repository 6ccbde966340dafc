/*
 * Shows and dismisses the invitation banner and publishes the live instance through sharedObject.
 * ShowGameInvite slides the banner in and starts a five-second timer; the timer, the play-now
 * button and the tap catcher all end in HideGameInvite.
 */
#include "menus/GameManager.h"

#include "core/Util.h"

namespace menus {

void GameManager::OnCreated() {
    sharedObject = this;
    // Taken before the banner is first moved, since each showing starts 400 units away and tweens
    // back to this place.
    if (m_InviteBanner != nullptr) vBannerRest = m_InviteBanner->Position();
    if (m_PlayNowButton != nullptr) m_PlayNowButton->SetOnTap([this] { PlayNowButton(m_PlayNowButton); });
    if (m_TapCatcher != nullptr) m_TapCatcher->SetOnTap([this] { HideGameInvite(m_TapCatcher); });
}

void GameManager::OnDestroyed() {
    // The check keeps an instance that is going away from clearing the pointer after another one
    // has taken it over.
    if (sharedObject == this) sharedObject = nullptr;
}

void GameManager::OnAppPause(bool isPaused) { Util::Log(isPaused ? "Application paused" : "Application unpaused"); }

void GameManager::ShowGameInvite() {
    if (m_InviteBanner == nullptr) return;
    m_InviteBanner->SetActive(true);
    if (m_TapCatcher != nullptr) m_TapCatcher->SetActive(true);
    // The starting state is set afresh because the last dismissal left the banner at its resting
    // place with alpha 0.
    m_InviteBanner->SetPosition(vBannerRest + engine::Vec2{0, 400});
    m_InviteBanner->SetAlpha(1.0f);
    m_InviteBanner->TweenPosition(vBannerRest, 0.5f, engine::Ease::EaseOut);
    Invoke("HideGameInvite", 5.0f, [this] { HideGameInvite(nullptr); });
}

void GameManager::HideGameInvite(engine::Node* /*go*/) {
    // Drops the pending timer after an early tap, so it cannot fire later and cut short a newer
    // showing.
    CancelInvoke("HideGameInvite");
    if (m_TapCatcher != nullptr) m_TapCatcher->SetActive(false);
    if (m_InviteBanner != nullptr) m_InviteBanner->TweenAlpha(0.0f, 0.5f);
}

void GameManager::PlayNowButton(engine::Node* go) { HideGameInvite(go); }

}  // namespace menus
