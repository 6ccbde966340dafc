// The signal indicator of an online match: the ping to the room service once a second as a
// colour, a countdown while it stays very bad, and after six bad checks in a row the
// "Disconnected" alert and the way back to the main menu. Engine, core services and storage.
#pragma once

#include "engine/Label.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace online {

class LowWifiNotificationScript : public engine::Node {
public:
    static constexpr int GOOD_PING_MS = 150;  // below: green
    static constexpr int LOST_PING_MS = 700;  // from here: red and counting down
    static constexpr int BAD_CHECKS_ALLOWED = 5;
    static constexpr float CHECK_SECONDS = 1.0f;
    static constexpr float GO_HOME_DELAY = 3.0f;

    engine::Sprite* spr_LowWifiNotification = nullptr;  // only its colour changes
    engine::Label* lbl_Count = nullptr;
    int iCount = BAD_CHECKS_ALLOWED;  // bad checks left before giving up

    // The indicator's colour for a ping in milliseconds; channels may exceed 1 (shown as 1).
    static engine::Color SignalColour(int iPingMs);

    void UpdateWifiPing();
    void GoToMainMenu();

protected:
    void OnCreated() override;
};

}  // namespace online
