/*
 * Plays the room server inside the process. Clients call in directly and get their answer in two
 * ways: a join is refused through the return value, while everything else goes out as messages
 * through Deliver, which the client queues on its event queue. Seat and Leave are the two ends of
 * a membership; the traffic methods between them look up the sender's room, check its rights,
 * change the room and broadcast the change. Rooms are keyed by upper-case name and vanish with
 * their last member.
 */
#include "platform/headless/FakeRoomServer.h"

#include <algorithm>
#include <cctype>

#include "engine/Log.h"
#include "platform/headless/FakeRoomService.h"

namespace platform {

namespace {

constexpr int MAX_PLAYERS = 16;
// Each actor owns the view ids from its number times 1000 plus 1: actor 2 has 2001 to 2999. Ids 1
// to 999 belong to no actor and serve as scene views.
constexpr int VIEWS_PER_ACTOR = 1000;
// One less than the block size, so an actor's last id cannot run into the next actor's block.
constexpr int MAX_CREATIONS = 999;

std::string UpperCased(std::string text) {
    // The cast to unsigned char is required: toupper is undefined for a negative char.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Expects a name already in upper case; lower-case letters fail here.
bool IsValidRoomName(const std::string& name) {
    if (name.empty() || name.size() > 32) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

std::string Quoted(const std::string& name) { return "Room \"" + name + "\""; }

}  // namespace

FakeRoomServer::~FakeRoomServer() = default;

// Goes over a copy of the client set, so the loop does not depend on the set staying unchanged.
// Losing the connection makes each client leave its room at once, while its own listener hears of
// it later, from the event queue.
void FakeRoomServer::Shutdown(const std::string& cause) {
    const std::set<FakeRoomService*> clients = setClients;
    for (FakeRoomService* client : clients) {
        if (client->IsConnected() || client->ConnectionState() == core::NetConnectionState::Connecting) {
            client->SimulateConnectionLost(cause);
        }
    }
    mapRooms.clear();
}

int FakeRoomServer::PlayersOnline() const {
    int count = 0;
    for (const auto& [name, room] : mapRooms) count += static_cast<int>(room.listMembers.size());
    return count;
}

// The name is looked up as given, so it must be in upper case; an unknown room counts 0.
int FakeRoomServer::BufferedCallCount(const std::string& name) const {
    auto found = mapRooms.find(name);
    return found == mapRooms.end() ? 0 : static_cast<int>(found->second.listBuffered.size());
}

// Leaves the room first, so that no member entry keeps a pointer to a client that is being
// destroyed.
void FakeRoomServer::Detach(FakeRoomService& client) {
    Leave(client);
    setClients.erase(&client);
}

// [SECTION] Matchmaking

std::optional<FakeRoomServer::Refusal> FakeRoomServer::Create(FakeRoomService& client, const std::string& version,
                                                              const std::string& name, const core::RoomOptions& options,
                                                              const core::PropertyMap& props) {
    const std::string upper = UpperCased(name);
    if (!IsValidRoomName(upper)) return Refusal{4217, "Invalid join options: roomName"};
    if (options.iMaxPlayers < 1 || options.iMaxPlayers > MAX_PLAYERS) return Refusal{4217, "Invalid join options: maxPlayers"};
    if (mapRooms.count(upper) != 0) return Refusal{4212, Quoted(upper) + " already exists"};
    // This lookup creates the room, so it must come after the checks: a refused call leaves no
    // empty room behind.
    Room& room = mapRooms[upper];
    room.name = upper;
    room.version = version;
    room.iMaxPlayers = options.iMaxPlayers;
    room.isVisible = options.isVisible;
    room.isOpen = options.isOpen;
    Seat(room, client, props);
    return std::nullopt;
}

std::optional<FakeRoomServer::Refusal> FakeRoomServer::JoinRandom(FakeRoomService& client, const std::string& version,
                                                                  const core::PropertyMap& props) {
    // Not random: the first fitting room in name order wins, which keeps runs repeatable. Hidden,
    // closed, full and other-version rooms are passed over.
    for (auto& [name, room] : mapRooms) {
        const bool fits = room.version == version && room.isVisible && room.isOpen &&
                          static_cast<int>(room.listMembers.size()) < room.iMaxPlayers;
        if (!fits) continue;
        Seat(room, client, props);
        return std::nullopt;
    }
    return Refusal{4211, "No match found"};
}

std::optional<FakeRoomServer::Refusal> FakeRoomServer::JoinByName(FakeRoomService& client, const std::string& version,
                                                                  const std::string& name, const core::PropertyMap& props) {
    const std::string upper = UpperCased(name);
    auto found = mapRooms.find(upper);
    if (found == mapRooms.end()) return Refusal{4212, Quoted(upper) + " does not exist"};
    Room& room = found->second;
    // The order of the checks decides the text: a room both full and closed is reported as full.
    // Visibility is not checked, so a hidden room can be joined by name.
    if (room.version != version) return Refusal{4212, Quoted(upper) + " is for another game version"};
    if (static_cast<int>(room.listMembers.size()) >= room.iMaxPlayers) return Refusal{4212, Quoted(upper) + " is full"};
    if (!room.isOpen) return Refusal{4212, Quoted(upper) + " is closed"};
    Seat(room, client, props);
    return std::nullopt;
}

// Puts the client in the room and brings it up to date. The caller has already checked limits,
// version and flags.
void FakeRoomServer::Seat(Room& room, FakeRoomService& client, const core::PropertyMap& props) {
    Member member;
    member.client = &client;
    // Numbers only go up and are not reused: if actor 2 leaves and someone joins a room that has
    // seated three, the newcomer is 4.
    member.player.iActorNumber = room.iNextActor++;
    member.player.dicProperties = props;
    // The first one in, the creator, becomes master; this must be tested before the member is
    // added.
    if (room.listMembers.empty()) room.iMasterActor = member.player.iActorNumber;
    room.listMembers.push_back(member);

    net::WelcomeMessage welcome;
    welcome.iMe = member.player.iActorNumber;
    welcome.room.name = room.name;
    welcome.room.iMaxPlayers = room.iMaxPlayers;
    welcome.room.isVisible = room.isVisible;
    welcome.room.isOpen = room.isOpen;
    welcome.room.iMasterActor = room.iMasterActor;
    for (const Member& m : room.listMembers) welcome.room.listPlayers.push_back(m.player);
    welcome.listObjects = room.listObjects;
    // The welcome goes out before the buffered calls, because those may refer to objects that the
    // welcome lists.
    client.Deliver(welcome);
    for (const BufferedCall& buffered : room.listBuffered) client.Deliver(net::RpcMessage{buffered.call});
    // The newcomer is left out, as its welcome already lists it among the players.
    Broadcast(room, net::PlayerJoinedMessage{member.player}, &client);
}

// [SECTION] Room traffic

FakeRoomServer::Room* FakeRoomServer::RoomOf(const FakeRoomService& client) {
    // Searches all rooms, as a client holds no link to its own; null means it has no seat, and the
    // traffic methods then do nothing.
    for (auto& [name, room] : mapRooms) {
        if (MemberOf(room, client) != nullptr) return &room;
    }
    return nullptr;
}

FakeRoomServer::Member* FakeRoomServer::MemberOf(Room& room, const FakeRoomService& client) {
    for (Member& member : room.listMembers) {
        if (member.client == &client) return &member;
    }
    return nullptr;
}

// Deliver merely queues the message, so no client reacts, and the member list cannot change,
// during the loop.
void FakeRoomServer::Broadcast(Room& room, const net::ServerMessage& message, const FakeRoomService* except) {
    for (const Member& member : room.listMembers) {
        if (member.client != except) member.client->Deliver(message);
    }
}

// The sender gets no message about it; the log is the one trace.
void FakeRoomServer::Refuse(const std::string& what) { engine::LogWarning("fake room server: refused " + what); }

void FakeRoomServer::Leave(FakeRoomService& client) {
    Room* room = RoomOf(client);
    if (room == nullptr) return;
    // Read before the erase below, which removes the member it comes from.
    const int actor = MemberOf(*room, client)->player.iActorNumber;
    std::erase_if(room->listMembers, [&](const Member& m) { return m.client == &client; });
    std::erase_if(room->listObjects, [&](const core::NetObject& o) { return o.iOwnerActor == actor; });
    std::erase_if(room->listBuffered, [&](const BufferedCall& b) { return b.call.iSenderActor == actor; });
    if (room->listMembers.empty()) {
        mapRooms.erase(room->name);
        return;
    }
    // Members stand in actor order, so the role passes to the lowest number left: with 1, 2 and 3
    // present and 1 as master, 2 takes over when 1 leaves.
    if (room->iMasterActor == actor) room->iMasterActor = room->listMembers.front().player.iActorNumber;
    Broadcast(*room, net::PlayerLeftMessage{actor, room->iMasterActor});
}

void FakeRoomServer::SetProperties(FakeRoomService& client, const core::PropertyMap& props) {
    Room* room = RoomOf(client);
    if (room == nullptr) return;
    Member* member = MemberOf(*room, client);
    // Merges key by key: properties not named in this call keep their value. The message likewise
    // carries just the given ones, and the sender receives it too.
    for (const auto& [key, value] : props) member->player.dicProperties[key] = value;
    Broadcast(*room, net::PropertiesMessage{member->player.iActorNumber, props, {}});
}

void FakeRoomServer::Instantiate(FakeRoomService& client, const std::string& templateName, const core::NetArgs& data) {
    Room* room = RoomOf(client);
    if (room == nullptr) return;
    Member* member = MemberOf(*room, client);
    const int actor = member->player.iActorNumber;
    const auto live = std::count_if(room->listObjects.begin(), room->listObjects.end(),
                                    [&](const core::NetObject& o) { return o.iOwnerActor == actor; });
    // Two separate limits: destroying an object frees one of the 16 live places, but never gives
    // back one of the 999 creations, because view ids are not reused.
    if (live >= MAX_LIVE_OBJECTS || member->iCreations >= MAX_CREATIONS) return Refuse("an object over the limit");
    // The counter goes up first, so actor 2's first object gets view id 2001.
    core::NetObject object{actor * VIEWS_PER_ACTOR + ++member->iCreations, actor, templateName, data, false};
    // Inserts in view-id order: if 1001 and 2001 exist, actor 1's next object, 1002, goes between
    // them.
    auto at = std::lower_bound(room->listObjects.begin(), room->listObjects.end(), object.iViewId,
                               [](const core::NetObject& o, int view) { return o.iViewId < view; });
    room->listObjects.insert(at, object);
    Broadcast(*room, net::ObjectCreatedMessage{object});
}

void FakeRoomServer::Destroy(FakeRoomService& client, int viewId) {
    Room* room = RoomOf(client);
    if (room == nullptr) return;
    const int actor = MemberOf(*room, client)->player.iActorNumber;
    const size_t removed = std::erase_if(room->listObjects, [&](const core::NetObject& o) {
        return o.iViewId == viewId && o.iOwnerActor == actor;
    });
    if (removed == 0) return Refuse("destroying an object that is not the sender's");
    // Drops calls on this view from all senders; otherwise a later newcomer would be sent calls
    // for an object it was never told about.
    std::erase_if(room->listBuffered, [&](const BufferedCall& b) { return b.call.iViewId == viewId; });
    Broadcast(*room, net::ObjectDestroyedMessage{viewId});
}

void FakeRoomServer::Rpc(FakeRoomService& client, int viewId, const std::string& method, core::RpcTarget target,
                         core::RpcBuffering buffering, const core::NetArgs& args) {
    Room* room = RoomOf(client);
    if (room == nullptr) return;
    // Scene views are accepted by range alone, as the server keeps no objects for them; 0 and
    // negative ids are refused.
    const bool isSceneView = viewId >= 1 && viewId < VIEWS_PER_ACTOR;
    const bool isLive = std::any_of(room->listObjects.begin(), room->listObjects.end(),
                                    [&](const core::NetObject& o) { return o.iViewId == viewId; });
    if (!isSceneView && !isLive) return Refuse("a call on no view");
    const core::RpcCall call{MemberOf(*room, client)->player.iActorNumber, viewId, method, args};
    if (buffering == core::RpcBuffering::Buffered) {
        // Each seat keeps its share of the buffer; over it, the sender's own oldest call goes.
        const auto share = static_cast<long>(std::max(1, MAX_BUFFERED_CALLS / room->iMaxPlayers));
        const auto isOwn = [&](const BufferedCall& b) { return b.call.iSenderActor == call.iSenderActor; };
        // With 4 seats the share is 128, so the 129th buffered call pushes out the sender's first.
        // The share is at least 1, so when the count reaches it the search below does find a call
        // to erase.
        if (std::count_if(room->listBuffered.begin(), room->listBuffered.end(), isOwn) >= share) {
            room->listBuffered.erase(std::find_if(room->listBuffered.begin(), room->listBuffered.end(), isOwn));
        }
        room->listBuffered.push_back(BufferedCall{call, target});
    }
    // With any target other than Others the sender gets its own call back through the queue as
    // well.
    Broadcast(*room, net::RpcMessage{call}, target == core::RpcTarget::Others ? &client : nullptr);
}

// As on the server: only the master changes the room or hands the role on, and only while the
// room is open (the lobby); asking for what already is changes nothing.
void FakeRoomServer::SetMaster(FakeRoomService& client, int actor) {
    Room* room = RoomOf(client);
    // Tested before the rights, so a player naming the present master is not logged as refused.
    if (room == nullptr || actor == room->iMasterActor) return;
    if (MemberOf(*room, client)->player.iActorNumber != room->iMasterActor) return Refuse("a master change by a player");
    if (!room->isOpen) return Refuse("a master change in a closed room");
    const bool isPresent = std::any_of(room->listMembers.begin(), room->listMembers.end(),
                                       [&](const Member& m) { return m.player.iActorNumber == actor; });
    if (!isPresent) return Refuse("a master who is not in the room");
    room->iMasterActor = actor;
    Broadcast(*room, net::MasterMessage{actor});
}

void FakeRoomServer::SetFlags(FakeRoomService& client, std::optional<bool> isVisible, std::optional<bool> isOpen) {
    Room* room = RoomOf(client);
    if (room == nullptr) return;
    // An empty optional means "leave as it is" and does not count as a change.
    const bool isChange = (isVisible && *isVisible != room->isVisible) || (isOpen && *isOpen != room->isOpen);
    if (!isChange) return;
    if (MemberOf(*room, client)->player.iActorNumber != room->iMasterActor) return Refuse("a room change by a player");
    // Closing is final: once isOpen is false, this check stops it from being set back, and
    // visibility is frozen too.
    if (!room->isOpen) return Refuse("a change of a closed room");
    if (isVisible) room->isVisible = *isVisible;
    if (isOpen) room->isOpen = *isOpen;
    Broadcast(*room, net::FlagsMessage{room->isVisible, room->isOpen});
}

}  // namespace platform
