// One avatar tile of the first-run nickname screen: background, highlight and icon. A tap
// stores the tile's avatar number and calls back with the tile.
#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"

namespace menus {

class AvatarNickNameItemScript : public engine::Node {
public:
    static constexpr float TILE_SIZE = 170.0f;  // UI units

    engine::TapArea* m_Background = nullptr;
    engine::Node* m_Highlight = nullptr;
    engine::Sprite* spr_Icon = nullptr;
    std::string ImageName;
    std::function<void(AvatarNickNameItemScript*)> _Callback;

    AvatarNickNameItemScript();
    void UpdateUI(const std::string& imageName, const std::string& name,
                  std::function<void(AvatarNickNameItemScript*)> callback);
    void OnTap();
    engine::Vec2 LayoutSize() const override { return {TILE_SIZE, TILE_SIZE}; }
};

}  // namespace menus
