/*
 * Connects the panel's two buttons to hiding the panel and to opening a store link. The isBound
 * flag keeps later showings from attaching the handlers again; a missing button or device service
 * is skipped.
 */
#include "ads/GlimzoAdScript.h"

#include "core/BuildConfig.h"
#include "core/IDevice.h"
#include "core/Service.h"

namespace ads {

void GlimzoAdScript::OnShown() {
    if (isBound) return;
    isBound = true;
    if (m_CloseButton != nullptr) m_CloseButton->SetOnTap([this] { CloseButtonOnTap(); });
    if (m_InstallNowButton != nullptr) m_InstallNowButton->SetOnTap([this] { InstallNowButtonOnTap(); });
}

void GlimzoAdScript::CloseButtonOnTap() { SetActive(false); }

void GlimzoAdScript::InstallNowButtonOnTap() {
    if (core::IDevice* device = core::Service<core::IDevice>::Get()) device->OpenURL(core::BuildConfig::OTHER_GAME_STORE_LINK);
}

}  // namespace ads
