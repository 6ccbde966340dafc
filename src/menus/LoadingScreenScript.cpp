/*
 * Cycles the label through arrTexts on a repeating timer and turns the spinner every frame.
 */
#include "menus/LoadingScreenScript.h"

namespace menus {

void LoadingScreenScript::OnShown() {
    UpdateLoadiongText();
    // Stops the timer of an earlier showing, as two running together would cycle the text too
    // fast.
    CancelInvoke("UpdateLoadiongText");
    InvokeRepeating("UpdateLoadiongText", 0.1f, 0.1f, [this] { UpdateLoadiongText(); });
    SetAlpha(0.0f);
    TweenAlpha(1.0f, 0.25f, engine::Ease::EaseOut);
}

void LoadingScreenScript::OnUpdate(float dt) {
    if (spr_Spinner != nullptr) spr_Spinner->SetRotation(spr_Spinner->Rotation() - 360.0f * dt);
}

void LoadingScreenScript::UpdateLoadiongText() {
    if (lbl_Loading != nullptr) lbl_Loading->SetText(arrTexts[static_cast<size_t>(iIndex)]);
    // Wraps from 3 back to 0, keeping the index inside arrTexts.
    iIndex = (iIndex + 1) % static_cast<int>(arrTexts.size());
}

}  // namespace menus
