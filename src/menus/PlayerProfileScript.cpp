/*
 * Shows the stored avatar and name, and lets the player change both. The page is either viewing or
 * editing: ToggleChangeButton swaps label and input, and the caption it puts on the edit button is
 * what EditNameButtonOnTap later reads to tell the two apart. Accepted names and new avatars are
 * passed on to the menu header as well.
 */
#include "menus/PlayerProfileScript.h"

#include "menus/AvatarScreenScript.h"
#include "menus/MenuSounds.h"
#include "menus/NameRules.h"
#include "menus/PlayerProfileiConScript.h"
#include "storage/PlayerProfile.h"

namespace menus {

using storage::PlayerProfile;

void PlayerProfileScript::OnCreated() {
    if (m_AvatarButton != nullptr) m_AvatarButton->SetOnTap([this] { PlayerIconOnTap(); });
    if (m_EditButton != nullptr) m_EditButton->SetOnTap([this] { EditNameButtonOnTap(); });
    if (m_CloseButton != nullptr) m_CloseButton->SetOnTap([this] { CloseButtonOnTap(); });
}

void PlayerProfileScript::OnShown() {
    if (spr_Avatar != nullptr) spr_Avatar->SetSpriteName(PlayerProfile::AvatarName());
    if (lbl_PlayerName != nullptr) lbl_PlayerName->SetText(PlayerProfile::PlayerName());
    // Each opening starts in viewing mode with the stored name in the input, so an edit left
    // unfinished is dropped.
    ToggleChangeButton(true);
    if (m_NameInput != nullptr) m_NameInput->SetValue(PlayerProfile::PlayerName());
    // Because of this call _CallBack also fires when the page opens, not just after an avatar was
    // picked.
    UpdateAvtar(true);
    SetAlpha(0.0f);
    TweenAlpha(1.0f, 0.3f, engine::Ease::EaseOut);
}

void PlayerProfileScript::ToggleChangeButton(bool isChange) {
    if (lbl_PlayerName != nullptr) lbl_PlayerName->SetActive(isChange);
    if (m_NameInput != nullptr) {
        m_NameInput->SetActive(!isChange);
        if (isChange) {
            m_NameInput->Unfocus();
        } else {
            m_NameInput->Focus();
        }
    }
    if (m_EditButton != nullptr) m_EditButton->SetCaption(isChange ? "Edit" : "Ok");
}

void PlayerProfileScript::EditNameButtonOnTap() {
    MenuSounds::PlayButtonTap();
    // The caption serves as the state, so this text must match the one ToggleChangeButton sets.
    // Without a button or caption each tap counts as a start of editing.
    const bool isEditing = m_EditButton != nullptr && m_EditButton->Caption() != nullptr && m_EditButton->Caption()->Text() == "Ok";
    if (!isEditing) {
        ToggleChangeButton(false);
        return;
    }
    const std::string name = m_NameInput != nullptr ? m_NameInput->Value() : std::string();
    // An empty, short or unchanged name leaves the input open.
    if (NameRules::CheckProfileName(name, PlayerProfile::PlayerName()) != NameRules::Verdict::Ok) return;
    ToggleChangeButton(true);
    UpdateName(name);
}

void PlayerProfileScript::UpdateName(const std::string& name) {
    PlayerProfile::SetPlayerName(name);
    if (lbl_PlayerName != nullptr) lbl_PlayerName->SetText(name);
    // The header stores the same name once more and then updates its own label.
    if (m_Header != nullptr) m_Header->UpdateName(name);
}

void PlayerProfileScript::UpdateAvtar(bool /*bV*/) {
    if (spr_Avatar != nullptr) {
        // Hidden and shown again so that its appearance restarts.
        spr_Avatar->SetActive(false);
        spr_Avatar->SetActive(true);
        spr_Avatar->SetSpriteName(PlayerProfile::AvatarName());
        spr_Avatar->SetScale(0.8f);
        spr_Avatar->TweenScale({1, 1}, 0.3f, engine::Ease::EaseOut);
    }
    if (m_Header != nullptr) m_Header->UpdateAvtar(true);
    if (_CallBack) _CallBack(true);
}

void PlayerProfileScript::PlayerIconOnTap() {
    MenuSounds::PlayButtonTap();
    if (m_AvatarScreen == nullptr) return;
    // The picker has a single callback slot that the header uses too, so it is claimed again on
    // each opening; the last opener gets the result.
    m_AvatarScreen->_CallBAck = [this](bool bV) { UpdateAvtar(bV); };
    m_AvatarScreen->SetActive(true);
}

void PlayerProfileScript::CloseButtonOnTap() {
    MenuSounds::PlayButtonTap();
    SetActive(false);
}

}  // namespace menus
