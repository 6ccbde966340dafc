// The out-of-lives panel: one OK that leaves the match for the main menu.
#pragma once

#include <functional>

#include "engine/Node.h"
#include "engine/TapArea.h"

namespace classic {

class OutOfLiveScreenScript : public engine::Node {
public:
    engine::TapArea* m_OkButton = nullptr;
    std::function<void()> _LeaveRoom;  // online: leave the room first

    void OkButtonOnTap(engine::Node* go);

protected:
    void OnStarted() override;
};

}  // namespace classic
