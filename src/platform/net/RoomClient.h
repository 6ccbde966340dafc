// The multiplayer service over the room server in server/: HTTP matchmaking and one binary
// WebSocket per room, run on the network thread of a RoomTransport. Every event reaches the
// frame loop through the engine's event queue; no call waits for the network.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/EventQueue.h"
#include "platform/net/RoomServiceBase.h"

namespace platform::net {

class RoomTransport;

class RoomClient : public RoomServiceBase {
public:
    struct Options {
        std::string serverUrl = "ws://127.0.0.1:2567";  // ws:// or http://, host and port
        std::chrono::milliseconds statusInterval{2000};  // outside a room: reachability, ping, online count
        std::chrono::milliseconds pingInterval{1000};    // inside a room
        std::chrono::milliseconds onlineInterval{5000};  // inside a room
        std::chrono::milliseconds requestTimeout{5000};  // one HTTP request
        // Outside a room this many failed status checks in a row mean the link is lost.
        int iStatusFailuresLost = 2;
        // Inside a room: no byte from the server for this long means the link is lost.
        std::chrono::milliseconds idleTimeout{6000};
        std::chrono::milliseconds leaveGrace{2000};  // how long a leave waits for the server's close
    };

    // The queue must outlive the client (the running engine's queue, Engine::Current()->Events()).
    RoomClient(engine::EventQueue& events, Options options);
    ~RoomClient() override;
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;

    bool Connect(const std::string& gameVersion) override;
    void Disconnect() override;
    bool JoinLobby() override;
    void OnAppPause(bool isPaused) override;
    int GetPing() const override;
    int CountOfPlayersOnline() const override { return iPlayersOnline.load(); }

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

private:
    enum class JoinKind { Random, Create, ByName };
    struct NetState;

    // [SECTION] Main thread
    void PostToMain(std::function<void()> event);
    bool StartJoin(JoinKind kind, std::string target, std::string body);
    // Whether a client message is within the server's size limit (logged when it is not).
    static bool FitsOneMessage(const std::vector<uint8_t>& bytes);
    bool SendToRoom(std::vector<uint8_t> bytes);
    void OnConnectAnswer(uint64_t session, bool isReached, int playersOnline, const std::string& cause);
    void OnJoinRefused(uint64_t roomOp, JoinKind kind, int code, const std::string& message);
    void OnRoomMessage(uint64_t roomOp, const ServerMessage& message);
    void OnLinkLost(uint64_t session, const std::string& cause);

    // [SECTION] Network thread
    void NetConnect(uint64_t session);
    void NetPollStatus(uint64_t session);
    void NetJoin(uint64_t session, uint64_t roomOp, JoinKind kind, std::string target, std::string body);
    void NetOpenRoom(uint64_t session, uint64_t roomOp, JoinKind kind, std::string host, int port, std::string target);
    void NetOnFrame(uint64_t session, uint64_t roomOp, JoinKind kind, const std::vector<uint8_t>& frame);
    void NetOnClosed(uint64_t session, uint64_t roomOp, JoinKind kind, const std::string& reason);
    void NetStartRoomTimers(uint64_t session, uint64_t roomOp);
    bool NetIsRoomLive(uint64_t session, uint64_t roomOp) const;
    void NetPingTick(uint64_t session, uint64_t roomOp);
    void NetOnlineTick(uint64_t session, uint64_t roomOp);
    void NetSend(uint64_t roomOp, std::vector<uint8_t> bytes);
    void NetFlush();
    void NetLeave(uint64_t roomOp);
    void NetStopAll();
    void NetLose(uint64_t session, const std::string& cause);
    void NetLog(std::string line);

    engine::EventQueue& m_events;
    Options m_options;
    std::string m_host;
    int iPort = 0;
    std::string m_gameVersion;
    std::shared_ptr<bool> m_alive;
    // Every connect, disconnect and loss starts a new session; every join and leave a new room
    // operation. Results of an older session or operation are dropped on both threads.
    uint64_t iSession = 0;
    uint64_t iRoomOp = 0;

    // Written by the network thread, read by the main thread.
    std::atomic<int> iPlayersOnline{0};
    std::atomic<int> iLastRoundTripMs{0};
    std::atomic<int64_t> lPingSentAtUs{0};  // steady clock; 0 when no echo is awaited

    std::unique_ptr<NetState> m_net;  // network thread only
    std::unique_ptr<RoomTransport> m_transport;
};

}  // namespace platform::net
