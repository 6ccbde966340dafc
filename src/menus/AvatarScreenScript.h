// The avatar picker: a grid of the visible avatars; picking one stores it, closes the picker,
// tells the opener and may show an interstitial.
#pragma once

#include <functional>
#include <vector>

#include "engine/Layout.h"
#include "engine/Node.h"
#include "engine/TapArea.h"

namespace menus {

class AvatarItemScript;

class AvatarScreenScript : public engine::Node {
public:
    static constexpr float CELL_SIZE = 173.0f;  // UI units

    engine::Grid* m_Grid = nullptr;
    engine::TapArea* m_CloseButton = nullptr;
    engine::Node* m_Card = nullptr;  // slides in; may be absent
    std::vector<AvatarItemScript*> listTiles;
    std::function<void(bool)> _CallBAck;

    void DisplayAvatars();
    void OnTapCallBack(AvatarItemScript* go);
    void CloseButtonOnTap(engine::Node* go);

protected:
    void OnCreated() override;
    void OnShown() override;
};

}  // namespace menus
