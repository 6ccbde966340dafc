// The disconnected screen of an online match: it comes up by itself when the link to the room
// service drops, and its OK leads back to the main menu. Engine, core services and storage.
#pragma once

#include "core/IMultiplayerService.h"
#include "engine/Node.h"
#include "engine/TapArea.h"

namespace online {

class DisconnectedScript : public engine::Node, private core::IMultiplayerListener {
public:
    engine::Node* m_Container = nullptr;  // the screen itself, hidden until the link drops
    engine::TapArea* m_OkButton = nullptr;

    void OkButtonOnTap(engine::Node* go);
    // Shows the screen over the match (the lost link, whoever noticed it first).
    void ShowDisconnected();
    bool IsShowing() const { return m_Container != nullptr && m_Container->ActiveInHierarchy(); }

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    // The app's pause reaches the room service here, so that its background timeout counts.
    void OnAppPause(bool isPaused) override;

private:
    void OnConnectionLost(const std::string& cause) override;

    core::IMultiplayerService* m_service = nullptr;  // listened to from creation to destruction
};

}  // namespace online
