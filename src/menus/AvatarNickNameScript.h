// The first-run nickname screen: a name input and the avatars to choose from. It stays until
// the player confirms a valid name once; the first avatar becomes the player's on arrival.
#pragma once

#include <functional>
#include <vector>

#include "engine/Layout.h"
#include "engine/Node.h"
#include "engine/TapArea.h"
#include "engine/TextInput.h"

namespace menus {

class AvatarNickNameItemScript;

class AvatarNickNameScript : public engine::Node {
public:
    engine::TextInput* m_NameInput = nullptr;
    engine::TapArea* m_ConfirmButton = nullptr;
    engine::Grid* m_Table = nullptr;
    std::vector<AvatarNickNameItemScript*> listTiles;
    AvatarNickNameItemScript* selectedObjectc = nullptr;
    int iAvatarIndex = 1;
    std::function<void(bool)> _CallBAck;

    void DisplayAvatars();
    void OnTapCallBack(AvatarNickNameItemScript* go);
    void CloseButtonOnTap(engine::Node* go);

protected:
    void OnCreated() override;
    void OnShown() override;
};

}  // namespace menus
