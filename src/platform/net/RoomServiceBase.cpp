/*
 * Turns calls from a backend and decoded server messages into changes of one shared state, then
 * tells the listeners. A join passes CanStartJoin and BeginJoin, then ends either in a welcome
 * message, which moves Joining to Joined, or in EndFailedJoin. While a room is held,
 * ApplyServerMessage hands the other messages to their branches, which update m_room, listObjects
 * or m_localPlayer before they emit. Listeners run inside Emit and may change this same state, so
 * follow-up steps after an event check it again.
 */
#include "platform/net/RoomServiceBase.h"

#include <algorithm>
#include <type_traits>

#include "engine/Log.h"

namespace platform::net {

using core::NetConnectionState;

void RoomServiceBase::AddListener(core::IMultiplayerListener* listener) {
    // Refusing null and duplicates lets Emit dereference each entry and call a listener once per
    // event. The list holds plain pointers, so a listener must be removed before it is destroyed.
    if (listener == nullptr || IsListening(listener)) return;
    listListeners.push_back(listener);
}

void RoomServiceBase::RemoveListener(core::IMultiplayerListener* listener) {
    std::erase(listListeners, listener);
}

bool RoomServiceBase::IsListening(core::IMultiplayerListener* listener) const {
    return std::find(listListeners.begin(), listListeners.end(), listener) != listListeners.end();
}

core::RoomInfo* RoomServiceBase::RoomToShape() {
    // IsMasterClient is false without a room, so it has to be tested before m_room is read. The
    // returned pointer dies when DropRoom resets the room.
    return IsMasterClient() && m_room->isOpen ? &*m_room : nullptr;
}

bool RoomServiceBase::IsMasterClient() const {
    // Actor number 0 means no seat in a room, as DropRoom sets it, and must not match a master
    // number of 0.
    return m_room && m_localPlayer.iActorNumber != 0 && m_room->iMasterActor == m_localPlayer.iActorNumber;
}

// [SECTION] State changes

bool RoomServiceBase::CanStartJoin() const {
    return m_state == NetConnectionState::ConnectedToMaster || m_state == NetConnectionState::JoinedLobby;
}

void RoomServiceBase::BeginJoin() {
    // Saved before the state is overwritten. A second call during a join would save Joining
    // itself, and EndFailedJoin could then no longer lead out of it.
    m_stateBeforeJoin = m_state;
    m_state = NetConnectionState::Joining;
}

void RoomServiceBase::EndFailedJoin() {
    // If the connection was lost during the join, the state is already Disconnected and must stay
    // so.
    if (m_state == NetConnectionState::Joining) m_state = m_stateBeforeJoin;
}

void RoomServiceBase::ConnectedToMaster() {
    m_state = NetConnectionState::ConnectedToMaster;
    isLobbyJoined = false;
    Emit([](core::IMultiplayerListener& l) { l.OnConnectedToMaster(); });
    // The state is tested again because a handler of the event may already have started a join or
    // entered the lobby.
    if (isAutoJoinLobby && m_state == NetConnectionState::ConnectedToMaster) JoinLobby();
}

bool RoomServiceBase::EnterLobby() {
    if (m_state != NetConnectionState::ConnectedToMaster) return false;
    m_state = NetConnectionState::JoinedLobby;
    // Outlives the state itself: it stays set through Joining and Joined, so DropRoom knows where
    // to return.
    isLobbyJoined = true;
    Emit([](core::IMultiplayerListener& l) { l.OnJoinedLobby(); });
    return true;
}

void RoomServiceBase::DropRoom() {
    m_room.reset();
    listObjects.clear();
    // Only the actor number goes; the local player's properties stay for the next room.
    m_localPlayer.iActorNumber = 0;
    if (m_state == NetConnectionState::Joined || m_state == NetConnectionState::Joining) {
        // After JoinedLobby, Joining, Joined this gives JoinedLobby again. Other states, such as
        // Disconnected, are left alone.
        m_state = isLobbyJoined ? NetConnectionState::JoinedLobby : NetConnectionState::ConnectedToMaster;
    }
}

void RoomServiceBase::LostConnection(const std::string& cause) {
    DropRoom();
    m_state = NetConnectionState::Disconnected;
    isLobbyJoined = false;
    engine::LogWarning("room service: connection lost: " + cause);
    // Raised last, so that handlers find no room and a Disconnected state, and nothing here
    // overwrites what they start.
    Emit([&](core::IMultiplayerListener& l) { l.OnConnectionLost(cause); });
}

bool RoomServiceBase::MergeLocalProperties(const core::PropertyMap& properties) {
    core::PropertyMap merged = m_localPlayer.dicProperties;
    for (const auto& [key, value] : properties) merged[key] = value;
    // The merge is checked on a copy, so a refusal changes nothing. A small update can pass alone
    // and still push the total over the limits.
    if (!core::IsValidPropertyMap(properties) || !core::IsValidPropertyMap(merged)) {
        engine::LogWarning("room service: player properties over the limits, not set");
        return false;
    }
    m_localPlayer.dicProperties = std::move(merged);
    return true;
}

bool RoomServiceBase::CanSendRpc(int viewId, const std::string& method, const core::NetArgs& args) const {
    if (!m_room) return false;
    if (!core::IsValidNetName(method) || !core::IsValidNetArgs(args)) {
        engine::LogWarning("room service: call \"" + method + "\" over the limits, not sent");
        return false;
    }
    // Ids 1 to 999 pass without being listed: 42 passes in any room, 1000 only while listObjects
    // holds it.
    const bool isSceneView = viewId >= 1 && viewId <= 999;
    const bool isLive = std::any_of(listObjects.begin(), listObjects.end(),
                                    [&](const core::NetObject& o) { return o.iViewId == viewId; });
    return isSceneView || isLive;
}

// [SECTION] Server messages

void RoomServiceBase::ApplyServerMessage(const ServerMessage& message) {
    std::visit(
        [this](const auto& m) {
            using T = std::decay_t<decltype(m)>;
            // The welcome comes first because m_room is still empty when it arrives. The room test
            // after it guards all later branches, so their handlers may dereference m_room.
            if constexpr (std::is_same_v<T, WelcomeMessage>) {
                ApplyWelcome(m);
            } else if (!m_room) {
                // A room message that arrives outside a room belongs to a room already left.
            } else if constexpr (std::is_same_v<T, PlayerJoinedMessage>) {
                ApplyPlayerJoined(m);
            } else if constexpr (std::is_same_v<T, PlayerLeftMessage>) {
                ApplyPlayerLeft(m);
            } else if constexpr (std::is_same_v<T, PropertiesMessage>) {
                ApplyProperties(m);
            } else if constexpr (std::is_same_v<T, ObjectCreatedMessage>) {
                ApplyObjectCreated(m);
            } else if constexpr (std::is_same_v<T, ObjectDestroyedMessage>) {
                ApplyObjectDestroyed(m);
            } else if constexpr (std::is_same_v<T, MasterMessage>) {
                ApplyMaster(m.iActor);
            } else if constexpr (std::is_same_v<T, FlagsMessage>) {
                // Flag changes raise no event; they show only through CurrentRoom.
                m_room->isVisible = m.isVisible;
                m_room->isOpen = m.isOpen;
            } else if constexpr (std::is_same_v<T, RpcMessage>) {
                Emit([&](core::IMultiplayerListener& l) { l.OnRpc(m.call); });
            } else if constexpr (std::is_same_v<T, PongMessage>) {
                OnPong(m);
            } else if constexpr (std::is_same_v<T, OnlineMessage>) {
                OnOnlineCount(m);
            } else if constexpr (std::is_same_v<T, RefusedMessage>) {
                OnRefused(m);
            }
        },
        message);
}

void RoomServiceBase::OnRefused(const RefusedMessage& refused) {
    engine::LogWarning("room service: the server refused a \"" + refused.type + "\" message (" + refused.reason +
                       "): " + refused.text);
}

void RoomServiceBase::ApplyWelcome(const WelcomeMessage& welcome) {
    // A welcome that arrives after the join was given up is ignored.
    if (m_state != NetConnectionState::Joining) return;
    m_room = welcome.room;
    for (core::NetPlayer& player : m_room->listPlayers) player.isLocal = player.iActorNumber == welcome.iMe;
    m_localPlayer.iActorNumber = welcome.iMe;
    listObjects = welcome.listObjects;
    for (core::NetObject& object : listObjects) object.isMine = object.iOwnerActor == welcome.iMe;
    m_state = NetConnectionState::Joined;
    Emit([](core::IMultiplayerListener& l) { l.OnJoinedRoom(); });
    // Copies: a handler may leave the room, which clears the list.
    const std::vector<core::NetObject> existing = listObjects;
    for (const core::NetObject& object : existing) {
        // Once a handler has left the room, the remaining objects are not announced.
        if (!m_room) return;
        Emit([&](core::IMultiplayerListener& l) { l.OnObjectCreated(object); });
    }
}

// Needs a room. The pointer goes into listPlayers, so inserting, erasing or dropping the room
// invalidates it.
core::NetPlayer* RoomServiceBase::FindRoomPlayer(int actor) {
    for (core::NetPlayer& player : m_room->listPlayers) {
        if (player.iActorNumber == actor) return &player;
    }
    return nullptr;
}

void RoomServiceBase::ApplyPlayerJoined(const PlayerJoinedMessage& joined) {
    if (FindRoomPlayer(joined.player.iActorNumber) != nullptr) return;
    core::NetPlayer player = joined.player;
    player.isLocal = false;
    // Keeps the list sorted by actor: with 1, 2, 5 present, actor 3 goes in before 5.
    auto at = std::lower_bound(m_room->listPlayers.begin(), m_room->listPlayers.end(), player.iActorNumber,
                               [](const core::NetPlayer& p, int actor) { return p.iActorNumber < actor; });
    m_room->listPlayers.insert(at, player);
    Emit([&](core::IMultiplayerListener& l) { l.OnPlayerJoined(player); });
}

void RoomServiceBase::ApplyPlayerLeft(const PlayerLeftMessage& left) {
    core::NetPlayer* found = FindRoomPlayer(left.iActor);
    if (found == nullptr || found->isLocal) return;
    // Copied before the erase, which would leave the pointer on another player or past the end.
    const core::NetPlayer player = *found;
    std::erase_if(m_room->listPlayers, [&](const core::NetPlayer& p) { return p.iActorNumber == left.iActor; });
    // The leaver's objects go without OnObjectDestroyed; OnPlayerLeft is the only event for them.
    std::erase_if(listObjects, [&](const core::NetObject& o) { return o.iOwnerActor == left.iActor; });
    // Searched after the erase, so the leaver cannot become master. If master 1 leaves and iMaster
    // is 2, handlers get OnPlayerLeft for 1 with 2 already master, then OnMasterClientSwitched for
    // 2.
    const bool isMasterChanged = m_room->iMasterActor != left.iMaster && FindRoomPlayer(left.iMaster) != nullptr;
    if (isMasterChanged) m_room->iMasterActor = left.iMaster;
    Emit([&](core::IMultiplayerListener& l) { l.OnPlayerLeft(player); });
    if (isMasterChanged && m_room) {
        const int master = left.iMaster;
        Emit([&](core::IMultiplayerListener& l) { l.OnMasterClientSwitched(master); });
    }
}

void RoomServiceBase::ApplyProperties(const PropertiesMessage& props) {
    core::NetPlayer* player = FindRoomPlayer(props.iActor);
    if (player == nullptr) return;
    for (const auto& [key, value] : props.changed) player->dicProperties[key] = value;
    // Removals run after changes, so a key named in both ends up removed.
    for (const std::string& key : props.listRemovedKeys) player->dicProperties.erase(key);
    if (player->isLocal) {
        // What the server holds wins over what was set locally in the meantime.
        for (const auto& [key, value] : props.changed) m_localPlayer.dicProperties[key] = value;
        for (const std::string& key : props.listRemovedKeys) m_localPlayer.dicProperties.erase(key);
    }
    // A handler may leave the room, which would destroy the player behind the pointer.
    const core::NetPlayer copy = *player;
    Emit([&](core::IMultiplayerListener& l) { l.OnPlayerPropertiesChanged(copy, props.changed); });
}

void RoomServiceBase::ApplyObjectCreated(const ObjectCreatedMessage& created) {
    core::NetObject object = created.object;
    object.isMine = object.iOwnerActor == m_localPlayer.iActorNumber;
    auto at = std::lower_bound(listObjects.begin(), listObjects.end(), object.iViewId,
                               [](const core::NetObject& o, int view) { return o.iViewId < view; });
    // A view id already listed keeps its first entry and raises no second event. The search relies
    // on listObjects being sorted.
    if (at != listObjects.end() && at->iViewId == object.iViewId) return;
    listObjects.insert(at, object);
    Emit([&](core::IMultiplayerListener& l) { l.OnObjectCreated(object); });
}

void RoomServiceBase::ApplyObjectDestroyed(const ObjectDestroyedMessage& destroyed) {
    const size_t removed =
        std::erase_if(listObjects, [&](const core::NetObject& o) { return o.iViewId == destroyed.iViewId; });
    // Also covers an object already removed together with its owner.
    if (removed == 0) return;
    Emit([&](core::IMultiplayerListener& l) { l.OnObjectDestroyed(destroyed.iViewId); });
}

void RoomServiceBase::ApplyMaster(int actor) {
    // A switch already made by ApplyPlayerLeft is not announced twice.
    if (FindRoomPlayer(actor) == nullptr || m_room->iMasterActor == actor) return;
    m_room->iMasterActor = actor;
    Emit([&](core::IMultiplayerListener& l) { l.OnMasterClientSwitched(actor); });
}

}  // namespace platform::net
