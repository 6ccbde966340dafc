// The look of a Snakes and Ladders match: the full-screen background picture with the button
// that switches it, and the artwork set (snakes and ladders painted over the board) of the
// current board type. Engine and storage only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"

namespace snakes {

class SL_ManageBGScript : public engine::Node {
public:
    engine::TapArea* m_ChanegBgButton = nullptr;
    engine::Sprite* BgIcon = nullptr;     // the button's picture: the background it switches to
    engine::Sprite* textureBg = nullptr;  // the full-screen background
    std::vector<std::string> arrTextureBg = {"SL_Bg_0", "SL_Bg_1"};  // by background number
    std::vector<engine::Node*> arrSet;    // the artwork sets, by board type
    std::array<std::string, 2> arrBgName = {"level-1-icon", "level-2-icon"};

    void ChanegBgButtonOnTap();

protected:
    void OnStarted() override;

private:
    void ApplyBackground();
};

}  // namespace snakes
