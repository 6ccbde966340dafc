/*
 * Runs the exit prompt, from its entrance to the player's answer. Each showing first deals with
 * the interstitial and then fades and scales the prompt in. Yes passes the quit request to the
 * device service, while No hides the prompt and reports back through _OnClosed.
 */
#include "menus/ExitScreenScript.h"

#include "ads/VM_AdMobAd.h"
#include "core/IDevice.h"
#include "core/Service.h"
#include "menus/MenuSounds.h"

namespace menus {

void ExitScreenScript::OnCreated() {
    if (m_YesButton != nullptr) m_YesButton->SetOnTap([this] { YesButtonOnTap(); });
    if (m_NoButton != nullptr) m_NoButton->SetOnTap([this] { NoButtonOnTap(); });
}

void ExitScreenScript::OnShown() {
    ads::VM_AdMobAd& ads = ads::VM_AdMobAd::Instance();
    if (ads.IsIntReady()) {
        ads.ShowInt();
    } else {
        ads.RefreshInt();
    }
    if (m_Card != nullptr) {
        m_Card->SetScale(0.85f);
        m_Card->TweenScale({1, 1}, 0.3f, engine::Ease::EaseOut);
    }
    SetAlpha(0.0f);
    TweenAlpha(1.0f, 0.25f, engine::Ease::EaseOut);
}

void ExitScreenScript::YesButtonOnTap() {
    MenuSounds::PlayButtonTap();
    // Without a registered device service the tap has no effect beyond its sound.
    if (core::IDevice* device = core::Service<core::IDevice>::Get()) device->Quit();
}

void ExitScreenScript::NoButtonOnTap() {
    MenuSounds::PlayButtonTap();
    SetActive(false);
    // Called after the prompt is hidden, so the listener already finds it inactive.
    if (_OnClosed) _OnClosed();
}

}  // namespace menus
