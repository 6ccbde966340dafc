/*
 * Runs the screen where a player picks an avatar and enters a name. Creation wires the button and
 * the input and fills the table with tiles; each tile stores its own avatar number when tapped,
 * and OnTapCallBack here only moves the highlight. Confirming checks the name, stores it, tells
 * the owner and hides the screen.
 */
#include "menus/AvatarNickNameScript.h"

#include "menus/AvatarNickNameItemScript.h"
#include "menus/AvatarNumber.h"
#include "menus/MenuAlerts.h"
#include "menus/MenuSounds.h"
#include "menus/NameRules.h"
#include "storage/PlayerProfile.h"

namespace menus {

using storage::PlayerProfile;

void AvatarNickNameScript::OnCreated() {
    if (m_ConfirmButton != nullptr) m_ConfirmButton->SetOnTap([this] { CloseButtonOnTap(m_ConfirmButton); });
    if (m_NameInput != nullptr) {
        m_NameInput->SetValue("");
        m_NameInput->SetPlaceholder("Enter your name");
        // Submitting from the input takes the same path as the button, so both apply the same name
        // checks.
        m_NameInput->SetOnSubmit([this](const std::string&) { CloseButtonOnTap(m_ConfirmButton); });
    }
    DisplayAvatars();
}

void AvatarNickNameScript::OnShown() {
    SetAlpha(0.0f);
    TweenAlpha(1.0f, 0.4f, engine::Ease::EaseOut);
}

void AvatarNickNameScript::DisplayAvatars() {
    // Tiles already built make a second call do nothing, so no avatar appears twice.
    if (m_Table == nullptr || !listTiles.empty()) return;
    for (const std::string& image : AvatarNumber::VisibleAvatarImages()) {
        auto* tile = m_Table->Add<AvatarNickNameItemScript>(image);
        tile->SetScale(1.0f);
        tile->SetPosition(0, 0);
        tile->UpdateUI(image, image, [this](AvatarNickNameItemScript* go) { OnTapCallBack(go); });
        listTiles.push_back(tile);
    }
    m_Table->Reposition();
    if (listTiles.empty()) return;
    // The first avatar is the player's until they pick another.
    selectedObjectc = listTiles.front();
    // Stored at once, so a player who confirms without tapping a tile still has an avatar.
    if (std::optional<int> number = AvatarNumber::FromImageName(selectedObjectc->ImageName)) {
        iAvatarIndex = *number;
        PlayerProfile::SetAvatarIndex(iAvatarIndex);
    }
    // The callback reads selectedObjectc when it fires, so a tile tapped in the meantime keeps the
    // highlight.
    Invoke("HighlightFirst", 0.01f, [this] { OnTapCallBack(selectedObjectc); });
}

void AvatarNickNameScript::OnTapCallBack(AvatarNickNameItemScript* go) {
    MenuSounds::PlayButtonTap();
    // Clearing every tile first leaves at most one highlighted.
    for (AvatarNickNameItemScript* tile : listTiles) tile->m_Highlight->SetActive(false);
    if (go == nullptr) return;
    selectedObjectc = go;
    go->m_Highlight->SetActive(true);
    go->m_Highlight->SetScale(0.8f);
    go->m_Highlight->TweenScale({1, 1}, 0.25f, engine::Ease::EaseOut);
}

void AvatarNickNameScript::CloseButtonOnTap(engine::Node* /*go*/) {
    MenuSounds::PlayButtonTap();
    const std::string name = m_NameInput != nullptr ? m_NameInput->Value() : std::string();
    if (name.empty()) {
        MenuAlerts::Show("Alert", "Please enter a name!", "Ok");
        return;
    }
    // The 3 in the message is written out, so it has to be changed together with MIN_NAME_CHARS.
    if (NameRules::CharCount(name) < NameRules::MIN_NAME_CHARS) {
        MenuAlerts::Show("Alert", "Name is too short! Use at least 3 characters.", "Ok");
        return;
    }
    PlayerProfile::SetPlayerName(name);
    // The name and this flag are stored before the callback runs, so the owner can already read
    // them there. A rejected name returns earlier, leaving the screen open and both unchanged.
    PlayerProfile::SetisProfileInit(true);
    if (m_NameInput != nullptr) m_NameInput->Unfocus();
    if (_CallBAck) _CallBAck(true);
    SetActive(false);
}

}  // namespace menus
