/*
 * Paints the match's backdrop from the stored background number and turns on the one artwork set
 * whose index equals the stored board type. A tap on the button steps the stored number on, then
 * repaints by the same path as the start.
 */
#include "snakes/SL_ManageBGScript.h"

#include "snakes/SnakesSounds.h"
#include "storage/Constants.h"
#include "storage/Settings.h"

namespace snakes {

namespace {

// A number outside the range becomes 0, which also makes stepping circular: with a count of 2, 1 +
// 1 = 2 gives 0, and a stored -1 gives 0.
int Wrapped(int i, int iCount) { return (i < 0 || i >= iCount) ? 0 : i; }

}  // namespace

void SL_ManageBGScript::OnStarted() {
    ApplyBackground();
    if (m_ChanegBgButton != nullptr) m_ChanegBgButton->SetOnTap([this] { ChanegBgButtonOnTap(); });
    for (engine::Node* set : arrSet) set->SetActive(false);
    const int iType = storage::Settings::get().iTypeOFSLIndex;
    if (iType >= 0 && iType < static_cast<int>(arrSet.size())) arrSet[static_cast<size_t>(iType)]->SetActive(true);
}

void SL_ManageBGScript::ApplyBackground() {
    constexpr int iCount = storage::Constants::MAX_TYPE_OF_BG;
    const int iBg = Wrapped(storage::Settings::get().iTextureBgindex, iCount);
    if (textureBg != nullptr && iBg < static_cast<int>(arrTextureBg.size())) {
        textureBg->SetSpriteName(arrTextureBg[static_cast<size_t>(iBg)]);
    }
    // The button shows the picture a tap switches to.
    if (BgIcon != nullptr) BgIcon->SetSpriteName(arrBgName[static_cast<size_t>(Wrapped(iBg + 1, iCount))]);
}

void SL_ManageBGScript::ChanegBgButtonOnTap() {
    SnakesSounds::PlayButtonTap();
    storage::Settings& settings = storage::Settings::get();
    settings.iTextureBgindex = Wrapped(settings.iTextureBgindex + 1, storage::Constants::MAX_TYPE_OF_BG);
    ApplyBackground();
}

}  // namespace snakes
