// What the room server tells a client, decoded: one struct per server message type, shared by
// the real room client and the in-process fake. Standard library and core types only.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "core/IMultiplayerService.h"

namespace platform::net {

struct WelcomeMessage {
    int iMe = 0;
    core::RoomInfo room;  // players sorted by actor, the new player included
    std::vector<core::NetObject> listObjects;  // sorted by view id
};
struct PlayerJoinedMessage { core::NetPlayer player; };
struct PlayerLeftMessage { int iActor = 0; int iMaster = 0; };
struct PropertiesMessage {
    int iActor = 0;
    core::PropertyMap changed;
    std::vector<std::string> listRemovedKeys;
};
struct ObjectCreatedMessage { core::NetObject object; };
struct ObjectDestroyedMessage { int iViewId = 0; };
struct MasterMessage { int iActor = 0; };
struct FlagsMessage { bool isVisible = true; bool isOpen = true; };
struct RpcMessage { core::RpcCall call; };
struct PongMessage { double fSentMs = 0; };  // the client's own send time, echoed
struct OnlineMessage { int iPlayers = 0; int iRooms = 0; };
struct RefusedMessage { std::string type; std::string reason; std::string text; };

using ServerMessage = std::variant<WelcomeMessage, PlayerJoinedMessage, PlayerLeftMessage, PropertiesMessage,
                                   ObjectCreatedMessage, ObjectDestroyedMessage, MasterMessage, FlagsMessage,
                                   RpcMessage, PongMessage, OnlineMessage, RefusedMessage>;

}  // namespace platform::net
