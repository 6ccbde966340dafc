// The online stake panel: slides in with the player's entry and the prizes of each place, and
// slides away after five seconds or on Return.
#pragma once

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/TapArea.h"

namespace classic {

class ShowInfoScreen : public engine::Node {
public:
    static constexpr float AUTO_HIDE_SECONDS = 5.0f;

    engine::Node* MovingPanel = nullptr;
    engine::Label* lbl_EntryAmount = nullptr;
    engine::Label* lbl_WinnerPosRewards = nullptr;
    engine::TapArea* m_ReturnButton = nullptr;
    bool isTouchEnable = true;

    void ShowInfo();
    void ReturnButtonOnTap(engine::Node* go);
    void HideInfo();

protected:
    void OnStarted() override;
};

}  // namespace classic
