// One tile of the avatar picker: background, icon, highlight (shown when it is the player's
// avatar) and a tap area. A tap stores the tile's avatar number and calls back with the tile.
#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"

namespace menus {

class AvatarItemScript : public engine::Node {
public:
    engine::Sprite* spr_Background = nullptr;
    engine::Sprite* spr_Icon = nullptr;
    engine::Node* m_Highlight = nullptr;
    engine::TapArea* m_TapArea = nullptr;
    std::string ImageName;
    std::function<void(AvatarItemScript*)> _Callback;

    AvatarItemScript();
    void UpdateUI(float gw, const std::string& imageName, const std::string& name,
                  std::function<void(AvatarItemScript*)> callback);
    void OnTap();
    engine::Vec2 LayoutSize() const override;
};

}  // namespace menus
