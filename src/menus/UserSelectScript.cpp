/*
 * Sets a seat's take-part flag and its tick; the tick grows from 0.6 to full size only when newly
 * switched on.
 */
#include "menus/UserSelectScript.h"

namespace menus {

void UserSelectScript::SetCheckBox(bool bValue) {
    bStats = bValue;
    if (m_CheckBoxOn == nullptr) return;
    const bool wasOn = m_CheckBoxOn->ActiveSelf();
    m_CheckBoxOn->SetActive(bValue);
    if (bValue && !wasOn) {
        m_CheckBoxOn->SetScale(0.6f);
        m_CheckBoxOn->TweenScale({1, 1}, 0.25f, engine::Ease::EaseOut);
    }
}

}  // namespace menus
