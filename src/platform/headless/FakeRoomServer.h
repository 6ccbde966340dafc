// The in-process stand-in for the room server: named rooms with versions, limits and flags,
// actor numbers, objects with view ids, buffered calls and the master, with the real server's
// refusal codes and texts. Several FakeRoomService clients share one; no threads, no network.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/IMultiplayerService.h"
#include "platform/net/RoomMessages.h"

namespace platform {

class FakeRoomService;

class FakeRoomServer {
public:
    struct Refusal { int iCode = 0; std::string message; };

    FakeRoomServer() = default;
    ~FakeRoomServer();
    FakeRoomServer(const FakeRoomServer&) = delete;
    FakeRoomServer& operator=(const FakeRoomServer&) = delete;

    // Unreachable: connecting fails (already connected clients stay).
    void SetReachable(bool isReachable) { this->isReachable = isReachable; }
    bool IsReachable() const { return isReachable; }
    // The server goes away: every connected client loses its connection.
    void Shutdown(const std::string& cause = "the room server went away");

    int PlayersOnline() const;  // players in rooms
    int RoomCount() const { return static_cast<int>(mapRooms.size()); }
    bool HasRoom(const std::string& name) const { return mapRooms.count(name) != 0; }
    int BufferedCallCount(const std::string& name) const;

    // [SECTION] What the fake clients call
    void Attach(FakeRoomService& client) { setClients.insert(&client); }
    void Detach(FakeRoomService& client);
    std::optional<Refusal> Create(FakeRoomService& client, const std::string& version, const std::string& name,
                                  const core::RoomOptions& options, const core::PropertyMap& props);
    std::optional<Refusal> JoinRandom(FakeRoomService& client, const std::string& version, const core::PropertyMap& props);
    std::optional<Refusal> JoinByName(FakeRoomService& client, const std::string& version, const std::string& name,
                                      const core::PropertyMap& props);
    void Leave(FakeRoomService& client);
    void SetProperties(FakeRoomService& client, const core::PropertyMap& props);
    void Instantiate(FakeRoomService& client, const std::string& templateName, const core::NetArgs& data);
    void Destroy(FakeRoomService& client, int viewId);
    void Rpc(FakeRoomService& client, int viewId, const std::string& method, core::RpcTarget target,
             core::RpcBuffering buffering, const core::NetArgs& args);
    void SetMaster(FakeRoomService& client, int actor);
    void SetFlags(FakeRoomService& client, std::optional<bool> isVisible, std::optional<bool> isOpen);

    static constexpr int MAX_LIVE_OBJECTS = 16;
    static constexpr int MAX_BUFFERED_CALLS = 512;

private:
    struct Member {
        FakeRoomService* client = nullptr;
        core::NetPlayer player;
        int iCreations = 0;
    };
    struct BufferedCall {
        core::RpcCall call;
        core::RpcTarget target = core::RpcTarget::All;
    };
    struct Room {
        std::string name;
        std::string version;
        int iMaxPlayers = 4;
        bool isVisible = true;
        bool isOpen = true;
        int iMasterActor = 0;
        int iNextActor = 1;
        std::vector<Member> listMembers;  // in actor order
        std::vector<core::NetObject> listObjects;  // in view-id order
        std::vector<BufferedCall> listBuffered;
    };

    void Seat(Room& room, FakeRoomService& client, const core::PropertyMap& props);
    Room* RoomOf(const FakeRoomService& client);
    static Member* MemberOf(Room& room, const FakeRoomService& client);
    void Broadcast(Room& room, const net::ServerMessage& message, const FakeRoomService* except = nullptr);
    static void Refuse(const std::string& what);

    bool isReachable = true;
    std::map<std::string, Room> mapRooms;
    std::set<FakeRoomService*> setClients;
};

}  // namespace platform
