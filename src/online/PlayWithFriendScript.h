// The friends screen over the main menu: create a private room (the lobby makes its code) or
// go to the room-code screen to join one. Engine, core and storage only.
#pragma once

#include "engine/Node.h"
#include "engine/TapArea.h"

namespace online {

class EnterRoomIdScript;

class PlayWithFriendScript : public engine::Node {
public:
    engine::TapArea* m_CreateRoomButton = nullptr;
    engine::TapArea* m_JoinRoomButton = nullptr;
    engine::TapArea* m_CloseButton = nullptr;
    EnterRoomIdScript* enterRoomIdScript = nullptr;

    void CreatRoomButtonOnTap();
    void JoinRoomButtonOnTap();
    void CloseButtonOnTap(engine::Node* go);

    // Both paths into a friends room: online on, no players yet; then the match screen.
    static void PrepareOnlinePlay();

protected:
    void OnStarted() override;
};

}  // namespace online
