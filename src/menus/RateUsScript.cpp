/*
 * Decides when the rate prompt appears and opens the store page. Setting isShow requests one
 * check, which OnUpdate passes to ShowRateUs; the count and the threshold are kept in
 * PlayerProfile.
 */
#include "menus/RateUsScript.h"

#include "core/BuildConfig.h"
#include "core/IDevice.h"
#include "core/Service.h"
#include "menus/MenuSounds.h"
#include "storage/PlayerProfile.h"

namespace menus {

using storage::PlayerProfile;

void RateUsScript::OnCreated() {
    if (m_RateButton != nullptr) m_RateButton->SetOnTap([this] { RateUsButtonOnTap(); });
    if (m_CloseButton != nullptr) m_CloseButton->SetOnTap([this] { CloseButtonOnTap(); });
}

void RateUsScript::OnUpdate(float /*dt*/) {
    if (!isShow) return;
    // Cleared before the check, so one request counts once and not on every frame.
    isShow = false;
    ShowRateUs();
}

void RateUsScript::ShowRateUs() {
    if (!PlayerProfile::IsShowRateUS()) {
        SetPromptShown(false);
        return;
    }
    PlayerProfile::SetRateUsCout(PlayerProfile::RateUsCout() + 1);
    if (PlayerProfile::RateUsCout() >= PlayerProfile::RateUsShowAt()) {
        PlayerProfile::SetRateUsCout(0);
        // The gaps grow: with a threshold of 1 the first check shows the prompt, then the third
        // one after that, then every fifth.
        PlayerProfile::SetRateUsShowAt(PlayerProfile::RateUsShowAt() == 1 ? 3 : 5);
        SetPromptShown(true);
    } else {
        SetPromptShown(false);
    }
}

void RateUsScript::RateUsButtonOnTap() {
    // Tapping Rate ends the prompts, as ShowRateUs tests this flag first; closing leaves the
    // counting in place.
    PlayerProfile::SetIsShowRateUS(false);
    MenuSounds::PlayButtonTap();
    RateUs();
    SetPromptShown(false);
}

void RateUsScript::CloseButtonOnTap() {
    MenuSounds::PlayButtonTap();
    SetPromptShown(false);
}

void RateUsScript::RateUs() {
    if (core::IDevice* device = core::Service<core::IDevice>::Get()) device->OpenURL(core::BuildConfig::APP_STORE_LINK);
}

void RateUsScript::SetPromptShown(bool isShown) {
    if (m_Container == nullptr) return;
    const bool wasShown = m_Container->ActiveSelf();
    m_Container->SetActive(isShown);
    // A prompt that is already open is not animated again.
    if (isShown && !wasShown) {
        m_Container->SetScale(0.85f);
        m_Container->TweenScale({1, 1}, 0.3f, engine::Ease::EaseOut);
        m_Container->SetAlpha(0.0f);
        m_Container->TweenAlpha(1.0f, 0.25f, engine::Ease::EaseOut);
    }
}

}  // namespace menus
