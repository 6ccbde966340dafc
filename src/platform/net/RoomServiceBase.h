// What the real room client and the in-process fake share: the main-thread picture of the
// connection and the current room, the listeners, and how each server message changes that
// picture and which events it raises. No threads and no network here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/IMultiplayerService.h"
#include "platform/net/RoomMessages.h"

namespace platform::net {

class RoomServiceBase : public core::IMultiplayerService {
public:
    void AddListener(core::IMultiplayerListener* listener) override;
    void RemoveListener(core::IMultiplayerListener* listener) override;
    void SetAutoJoinLobby(bool isAuto) override { isAutoJoinLobby = isAuto; }
    void SetBackgroundTimeout(float seconds) override { fBackgroundTimeout = seconds; }
    core::NetConnectionState ConnectionState() const override { return m_state; }
    const core::NetPlayer& LocalPlayer() const override { return m_localPlayer; }
    const core::RoomInfo* CurrentRoom() const override { return m_room ? &*m_room : nullptr; }
    bool IsMasterClient() const override;
    const std::vector<core::NetObject>& Objects() const override { return listObjects; }

    float BackgroundTimeout() const { return fBackgroundTimeout; }  // seconds

protected:
    // Each listener call goes through here, so that listeners removed by an earlier handler of
    // the same event are skipped.
    template <class Call>
    void Emit(Call&& call) {
        const std::vector<core::IMultiplayerListener*> snapshot = listListeners;
        for (core::IMultiplayerListener* listener : snapshot) {
            if (IsListening(listener)) call(*listener);
        }
    }
    bool IsListening(core::IMultiplayerListener* listener) const;

    // [SECTION] State changes shared by both backends
    void SetState(core::NetConnectionState state) { m_state = state; }
    core::RoomInfo* MutableRoom() { return m_room ? &*m_room : nullptr; }
    // The server lets only the master change the room's flags or hand the role on, and only
    // while the room is open (the lobby); a request for what already is passes from anyone.
    // The room to change when this client may change it, none otherwise.
    core::RoomInfo* RoomToShape();
    // May a join, create or random join start now?
    bool CanStartJoin() const;
    // Marks the join as under way and remembers where to come back to when it fails.
    void BeginJoin();
    // A join that failed puts the client back where it was before the join.
    void EndFailedJoin();
    // Raises OnConnectedToMaster, then calls JoinLobby when automatic lobby joining is on.
    void ConnectedToMaster();
    bool EnterLobby();  // raises OnJoinedLobby; backends call it from their JoinLobby
    // Forgets the room without events (leave, disconnect, connection lost).
    void DropRoom();
    void LostConnection(const std::string& cause);  // drops the room, raises OnConnectionLost
    // Merges into the local properties; false when the result would break the limits.
    bool MergeLocalProperties(const core::PropertyMap& properties);
    // Whether a call of ours may go to the room now, with valid names and values.
    bool CanSendRpc(int viewId, const std::string& method, const core::NetArgs& args) const;

    // Applies one server message of the current room and raises its events.
    void ApplyServerMessage(const ServerMessage& message);

    virtual void OnRefused(const RefusedMessage& refused);
    // Hooks for what only a backend knows (the ping echo and the online count).
    virtual void OnPong(const PongMessage& /*pong*/) {}
    virtual void OnOnlineCount(const OnlineMessage& /*online*/) {}

    bool isAutoJoinLobby = true;
    float fBackgroundTimeout = 60.0f;  // seconds the connection survives while the app is paused
    bool isLobbyJoined = false;        // since the connection was made

private:
    void ApplyWelcome(const WelcomeMessage& welcome);
    void ApplyPlayerJoined(const PlayerJoinedMessage& joined);
    void ApplyPlayerLeft(const PlayerLeftMessage& left);
    void ApplyProperties(const PropertiesMessage& props);
    void ApplyObjectCreated(const ObjectCreatedMessage& created);
    void ApplyObjectDestroyed(const ObjectDestroyedMessage& destroyed);
    void ApplyMaster(int actor);
    core::NetPlayer* FindRoomPlayer(int actor);

    core::NetConnectionState m_state = core::NetConnectionState::Disconnected;
    core::NetConnectionState m_stateBeforeJoin = core::NetConnectionState::ConnectedToMaster;
    core::NetPlayer m_localPlayer{0, {}, true};
    std::optional<core::RoomInfo> m_room;
    std::vector<core::NetObject> listObjects;  // sorted by view id
    std::vector<core::IMultiplayerListener*> listListeners;
};

}  // namespace platform::net
