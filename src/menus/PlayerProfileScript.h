// The profile page: a large avatar (tap to open the picker) and the name with an Edit / Ok
// button; unusable names keep editing open without a word.
#pragma once

#include <functional>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"
#include "engine/TextInput.h"

namespace menus {

class AvatarScreenScript;
class PlayerProfileiConScript;

class PlayerProfileScript : public engine::Node {
public:
    engine::Sprite* spr_Avatar = nullptr;
    engine::TapArea* m_AvatarButton = nullptr;
    engine::Label* lbl_PlayerName = nullptr;
    engine::TextInput* m_NameInput = nullptr;
    engine::Button* m_EditButton = nullptr;
    engine::TapArea* m_CloseButton = nullptr;
    AvatarScreenScript* m_AvatarScreen = nullptr;
    PlayerProfileiConScript* m_Header = nullptr;
    std::function<void(bool)> _CallBack;

    void PlayerIconOnTap();
    void EditNameButtonOnTap();
    void ToggleChangeButton(bool isChange);
    void UpdateName(const std::string& name);
    void UpdateAvtar(bool bV);
    void CloseButtonOnTap();

protected:
    void OnCreated() override;
    void OnShown() override;
};

}  // namespace menus
