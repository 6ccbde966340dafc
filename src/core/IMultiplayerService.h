// The realtime multiplayer service as the online screens see it: connect with a game version,
// the lobby, rooms by name or at random, players with custom properties, networked objects and
// named calls, and the events they raise. Standard library only; backends live in platform/.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace core {

// A custom property or call argument: an int, a float or a string of at most 64 characters.
// Numbers with an integral value may arrive as int even when sent as float: read them with
// the As* helpers below, which convert between the two.
using NetValue = std::variant<int, float, std::string>;
using PropertyMap = std::map<std::string, NetValue, std::less<>>;
using NetArgs = std::vector<NetValue>;

int NetValueAsInt(const NetValue& value, int fallback = 0);
float NetValueAsFloat(const NetValue& value, float fallback = 0.0f);
// Strings as they are; numbers in decimal (a relay shows "avatarIndex" as text).
std::string NetValueAsString(const NetValue& value);

// View ids 1 to 999 belong to fixed objects of the scene that every client has without creating
// them; the lobby panel carries the lobby's calls.
inline constexpr int LOBBY_VIEW_ID = 1;

// Limits of what one client may send; calls that break them are refused locally (false).
inline constexpr int NET_MAX_NAME_CHARS = 32;    // template and method names, property keys
inline constexpr int NET_MAX_STRING_CHARS = 64;  // string values
inline constexpr int NET_MAX_ARGS = 8;
inline constexpr int NET_MAX_PROPERTIES = 16;

struct NetPlayer {
    int iActorNumber = 0;  // 1 for the room's creator, then in join order; 0 outside a room
    PropertyMap dicProperties;
    bool isLocal = false;
};

struct RoomInfo {
    std::string name;
    int iMaxPlayers = 0;
    bool isVisible = true;  // false: a private room, found only by its name
    bool isOpen = true;     // false: locked, nobody can join
    int iMasterActor = 0;
    std::vector<NetPlayer> listPlayers;  // sorted by actor number, the local player included

    int PlayerCount() const { return static_cast<int>(listPlayers.size()); }
    const NetPlayer* FindPlayer(int actorNumber) const;
};

// A networked object, created by its owner from a template name. Sorting by view id gives the
// same order on every device.
struct NetObject {
    int iViewId = 0;  // owner * 1000 + the owner's n-th creation
    int iOwnerActor = 0;
    std::string templateName;
    NetArgs listData;
    bool isMine = false;  // owned by the local player
};

struct RpcCall {
    int iSenderActor = 0;
    int iViewId = 0;
    std::string method;
    NetArgs listArgs;
};

enum class RpcTarget { All, Others };  // All includes the sender, in the same order as everyone
enum class RpcBuffering { No, Buffered };  // Buffered: also replayed to players who join later

struct RoomOptions {
    int iMaxPlayers = 4;
    bool isVisible = true;
    bool isOpen = true;
};

enum class NetConnectionState {
    Disconnected,
    Connecting,
    ConnectedToMaster,  // reached the service; not in the lobby nor in a room
    JoinedLobby,
    Joining,  // a random join, a create or a join by name is under way
    Joined,   // in a room
};
const char* NetConnectionStateName(NetConnectionState state);

// Handlers of the service's events. Every handler runs on the main thread, between frames, in
// the order the service produced the events. Override what you need.
class IMultiplayerListener {
public:
    virtual ~IMultiplayerListener() = default;
    virtual void OnConnectedToMaster() {}
    virtual void OnJoinedLobby() {}
    virtual void OnConnectFailed(const std::string& /*cause*/) {}
    virtual void OnJoinRandomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void OnCreateRoomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void OnJoinRoomFailed(int /*code*/, const std::string& /*message*/) {}
    // The room is current from here on; the objects already in it follow as OnObjectCreated
    // (in view-id order), then the calls buffered for late joiners as OnRpc.
    virtual void OnJoinedRoom() {}
    virtual void OnPlayerJoined(const NetPlayer& /*player*/) {}
    // The player is gone from the room and so are its objects (no OnObjectDestroyed for them).
    virtual void OnPlayerLeft(const NetPlayer& /*player*/) {}
    virtual void OnPlayerPropertiesChanged(const NetPlayer& /*player*/, const PropertyMap& /*changed*/) {}
    virtual void OnMasterClientSwitched(int /*actorNumber*/) {}
    virtual void OnObjectCreated(const NetObject& /*object*/) {}
    virtual void OnObjectDestroyed(int /*viewId*/) {}
    virtual void OnRpc(const RpcCall& /*call*/) {}
    // The link to the service went away without Disconnect or LeaveRoom (server gone, network
    // dead for 10 s, the app in the background past the background timeout). The room is
    // gone and the state is Disconnected when this runs.
    virtual void OnConnectionLost(const std::string& /*cause*/) {}
};

// Main thread only. No call blocks: each starts the work and its outcome arrives as an event.
// Calls that make no sense in the current state (joining while in a room, a call outside a
// room, a name or value over the limits) return false, change nothing and raise no event.
class IMultiplayerService {
public:
    virtual ~IMultiplayerService() = default;

    // A listener must be removed before it is destroyed; adding twice has no effect. Removing
    // during an event is safe: a removed listener gets no further events.
    virtual void AddListener(IMultiplayerListener* listener) = 0;
    virtual void RemoveListener(IMultiplayerListener* listener) = 0;

    // [SECTION] Connection
    // Only clients with the same game version meet. Raises OnConnectedToMaster (then joins the
    // lobby when automatic lobby joining is on) or OnConnectFailed.
    virtual bool Connect(const std::string& gameVersion) = 0;
    virtual void Disconnect() = 0;  // leaves the room first; raises no event
    virtual bool JoinLobby() = 0;   // the default lobby; raises OnJoinedLobby
    virtual void SetAutoJoinLobby(bool isAuto) = 0;  // on by default
    // How long the connection survives while the app is paused; the app's pause hook must
    // reach OnAppPause for it to count.
    virtual void SetBackgroundTimeout(float seconds) = 0;
    virtual void OnAppPause(bool isPaused) = 0;

    virtual NetConnectionState ConnectionState() const = 0;
    bool IsConnected() const { return ConnectionState() >= NetConnectionState::ConnectedToMaster; }
    bool IsInLobby() const { return ConnectionState() == NetConnectionState::JoinedLobby; }
    bool InRoom() const { return CurrentRoom() != nullptr; }
    // Round trip to the service in milliseconds, measured once a second; while an answer is
    // overdue it grows with the wait, so a stalled link reads as a bad ping.
    virtual int GetPing() const = 0;
    virtual int CountOfPlayersOnline() const = 0;

    // [SECTION] Local player
    // Merged into the local player's properties; published with the next join, or at once to
    // every player of the current room (OnPlayerPropertiesChanged, the sender included).
    virtual bool SetLocalPlayerProperties(const PropertyMap& properties) = 0;
    virtual const NetPlayer& LocalPlayer() const = 0;

    // [SECTION] Rooms
    virtual bool JoinRandomRoom() = 0;  // a visible, open room with a free place
    virtual bool CreateRoom(const std::string& name, const RoomOptions& options) = 0;
    virtual bool JoinRoom(const std::string& name) = 0;
    // The room stops being current at once; events of that room still queued are dropped.
    virtual bool LeaveRoom() = 0;
    virtual const RoomInfo* CurrentRoom() const = 0;  // nullptr outside a room
    // Room flags and the master role change only on the master's request while the room is open
    // (the lobby): otherwise these return false and send nothing. Asking for what already is
    // returns true and sends nothing.
    virtual bool SetRoomVisible(bool isVisible) = 0;
    virtual bool SetRoomOpen(bool isOpen) = 0;
    virtual bool IsMasterClient() const = 0;
    // The change arrives as OnMasterClientSwitched on every client.
    virtual bool SetMasterClient(int actorNumber) = 0;

    // [SECTION] Objects and calls
    // Creates an object owned by the local player; it arrives as OnObjectCreated on every
    // client, the local one included, with its view id.
    virtual bool Instantiate(const std::string& templateName, const NetArgs& data = {}) = 0;
    virtual bool Destroy(int viewId) = 0;  // own objects only
    virtual const std::vector<NetObject>& Objects() const = 0;  // sorted by view id
    virtual bool Rpc(int viewId, const std::string& method, RpcTarget target, RpcBuffering buffering,
                     const NetArgs& args = {}) = 0;
};

// The checks both backends apply before sending: names, strings and counts within the limits.
bool IsValidNetName(std::string_view name);
bool IsValidNetValue(const NetValue& value);
bool IsValidNetArgs(const NetArgs& args);
bool IsValidPropertyMap(const PropertyMap& properties);

}  // namespace core
