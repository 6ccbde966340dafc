// The multiplayer service of the online screens' unit tests: the same interface and events as
// the room client, served by an in-process FakeRoomServer. Events go through the engine's queue
// like the real client's, so they arrive between frames. No threads, no network.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/EventQueue.h"
#include "platform/net/RoomServiceBase.h"

namespace platform {

class FakeRoomServer;

class FakeRoomService : public net::RoomServiceBase {
public:
    FakeRoomService(FakeRoomServer& server, engine::EventQueue& events);
    ~FakeRoomService() override;
    FakeRoomService(const FakeRoomService&) = delete;
    FakeRoomService& operator=(const FakeRoomService&) = delete;

    bool Connect(const std::string& gameVersion) override;
    void Disconnect() override;
    bool JoinLobby() override;
    // Paused for longer than the background timeout (on the engine's wall clock, which the
    // harness moves in SpendInBackground) loses the connection on resume.
    void OnAppPause(bool isPaused) override;
    int GetPing() const override { return iPingMs; }
    int CountOfPlayersOnline() const override;

    bool SetLocalPlayerProperties(const core::PropertyMap& properties) override;
    bool JoinRandomRoom() override;
    bool CreateRoom(const std::string& name, const core::RoomOptions& options) override;
    bool JoinRoom(const std::string& name) override;
    bool LeaveRoom() override;
    bool SetRoomVisible(bool isVisible) override;
    bool SetRoomOpen(bool isOpen) override;
    bool SetMasterClient(int actorNumber) override;
    bool Instantiate(const std::string& templateName, const core::NetArgs& data) override;
    bool Destroy(int viewId) override;
    bool Rpc(int viewId, const std::string& method, core::RpcTarget target, core::RpcBuffering buffering,
             const core::NetArgs& args) override;

    // [SECTION] Scripting for tests
    void SetPing(int milliseconds) { iPingMs = milliseconds; }
    // The link drops: the others see this player leave, this client gets OnConnectionLost.
    void SimulateConnectionLost(const std::string& cause = "the connection to the room server was lost");
    const std::string& GameVersion() const { return m_gameVersion; }

    // [SECTION] Called by the fake server: a message for this client, delivered next frame.
    void Deliver(net::ServerMessage message);
    void DeliverJoinRefusal(int code, const std::string& message);

private:
    enum class JoinKind { Random, Create, ByName };
    bool StartJoin(JoinKind kind);
    void Post(std::function<void()> event);

    FakeRoomServer* m_server;
    engine::EventQueue& m_events;
    std::shared_ptr<bool> m_alive;
    std::string m_gameVersion;
    JoinKind m_joinKind = JoinKind::Random;
    // Bumped by every join, leave and disconnect: deliveries of an older room are dropped.
    uint64_t iEpoch = 0;
    int iPingMs = 30;  // a good loopback link
    bool isPaused = false;
    int64_t lPausedAtSeconds = 0;  // engine wall clock
};

}  // namespace platform
