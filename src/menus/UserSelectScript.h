// One seat of the pass-and-play screen, named by its colour key: the check box with its tick,
// the seat's display name and whether it takes part.
#pragma once

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/TapArea.h"

namespace menus {

class UserSelectScript : public engine::Node {
public:
    engine::TapArea* CheckBox = nullptr;
    engine::Node* m_CheckBoxOn = nullptr;
    engine::Label* lbl_Name = nullptr;
    bool bStats = false;  // the seat takes part
    int avatarIndex = 1;  // the seat's avatar number

    void SetCheckBox(bool bValue);
};

}  // namespace menus
