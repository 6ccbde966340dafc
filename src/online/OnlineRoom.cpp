/*
 * Keeps one relay per player's networked object and passes room events on to the lobby, the relays
 * or the match inbox. BindPlayers divides its life in two: before it, relays come and go with the
 * players; after it, the set stays fixed until teardown and a departure is queued in the inbox,
 * which OnUpdate pumps. Settings::dicOnlinePlayers holds the same relays by actor number while the
 * lobby is up, and isUpdateOnlinePlayerList is raised whenever that set changes.
 */
#include "online/OnlineRoom.h"

#include "classic/LudoInGameScript.h"
#include "core/IAlertDialog.h"
#include "core/Service.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "online/HeroScript.h"
#include "online/OnLineContainerScript.h"
#include "storage/Constants.h"
#include "storage/Settings.h"

namespace online {

namespace {

core::IMultiplayerService* Rooms() { return core::Service<core::IMultiplayerService>::Get(); }

}  // namespace

// Covers a node deleted without OnDestroyed; isListening keeps the listener from being removed
// twice.
OnlineRoom::~OnlineRoom() {
    if (isListening) {
        if (core::IMultiplayerService* rooms = Rooms()) rooms->RemoveListener(this);
    }
}

void OnlineRoom::OnCreated() {
    if (core::IMultiplayerService* rooms = Rooms()) {
        rooms->AddListener(this);
        isListening = true;
    }
}

void OnlineRoom::OnDestroyed() {
    if (isListening) {
        if (core::IMultiplayerService* rooms = Rooms()) rooms->RemoveListener(this);
        isListening = false;
    }
    for (auto& [viewId, relay] : mapRelays) storage::Settings::dicOnlinePlayers.erase(relay->iOwnerActor);
    mapRelays.clear();
}

// Until BindPlayers has run, nothing is pumped, so whatever the relays have queued waits for the
// seats to exist.
void OnlineRoom::OnUpdate(float /*dt*/) {
    if (!isMatchStarted) return;
    engine::Engine* engine = engine::Engine::Current();
    m_inbox.Pump(game, engine != nullptr ? engine->GameTime() : 0.0);
}

HeroScript* OnlineRoom::RelayOfView(int viewId) const {
    auto it = mapRelays.find(viewId);
    return it != mapRelays.end() ? it->second : nullptr;
}

// The map is keyed by view id, so finding an actor takes a scan; there are only as many entries as
// players.
HeroScript* OnlineRoom::RelayOfActor(int actorNumber) const {
    for (const auto& [viewId, relay] : mapRelays) {
        if (relay->iOwnerActor == actorNumber) return relay;
    }
    return nullptr;
}

// The map iterates by ascending view id, so devices holding the same views list the players in the
// same order. Without a game it returns early and the match stays unstarted.
void OnlineRoom::BindPlayers() {
    if (game == nullptr) return;
    game->listOnlinePlayers.clear();
    for (const auto& [viewId, relay] : mapRelays) {
        relay->EnterSeat();
        game->listOnlinePlayers.push_back({relay, relay, viewId});
    }
    storage::Settings::dicOnlinePlayers.clear();
    isMatchStarted = true;
}

// [SECTION] Room events

void OnlineRoom::OnObjectCreated(const core::NetObject& object) {
    if (object.templateName != HeroScript::TEMPLATE_NAME) {
        Util::Log("online: ignored an object of template " + object.templateName);
        return;
    }
    // One relay, and so one seat, per player: a second object of the same owner is ignored.
    if (isMatchStarted || RelayOfActor(object.iOwnerActor) != nullptr) {
        Util::Log("online: ignored a second relay of actor " + std::to_string(object.iOwnerActor));
        return;
    }
    core::IMultiplayerService* rooms = Rooms();
    const core::RoomInfo* room = rooms != nullptr ? rooms->CurrentRoom() : nullptr;
    const core::NetPlayer* owner = room != nullptr ? room->FindPlayer(object.iOwnerActor) : nullptr;
    // The cast gives both branches one pointer type; the lobby and this room are unrelated classes
    // apart from their bases.
    engine::Node* parent = lobby != nullptr ? static_cast<engine::Node*>(lobby) : this;
    HeroScript* relay = parent->AddChild(HeroScript::Create());
    relay->SetPosition(0, 0);
    relay->SetScale(1.0f);
    // An owner not found in the room's player list still gets a relay, with empty properties.
    relay->OnNetworkInstantiate(object, owner != nullptr ? owner->dicProperties : core::PropertyMap{});
    mapRelays[object.iViewId] = relay;
    storage::Settings::dicOnlinePlayers[object.iOwnerActor] = relay;
    storage::Settings::isUpdateOnlinePlayerList = true;
}

void OnlineRoom::ForgetRelay(int viewId) {
    HeroScript* relay = RelayOfView(viewId);
    if (relay == nullptr) return;
    // The inbox is told while the relay still exists, before Destroy below.
    m_inbox.Forget(relay);
    auto it = storage::Settings::dicOnlinePlayers.find(relay->iOwnerActor);
    // Erased only if the actor's entry is this very relay, so another relay stored under the same
    // number survives.
    if (it != storage::Settings::dicOnlinePlayers.end() && it->second == relay) storage::Settings::dicOnlinePlayers.erase(it);
    mapRelays.erase(viewId);
    if (!isMatchStarted) relay->Destroy();  // in the match the seat keeps the relay's avatar
    storage::Settings::isUpdateOnlinePlayerList = true;
}

void OnlineRoom::OnObjectDestroyed(int viewId) {
    // During the match the relay stays mapped, so its calls and queued moves can still find it.
    if (!isMatchStarted) ForgetRelay(viewId);
}

void OnlineRoom::OnRpc(const core::RpcCall& call) {
    if (call.iViewId == core::LOBBY_VIEW_ID) {
        if (lobby != nullptr) lobby->OnLobbyRpc(call);
        return;
    }
    HeroScript* relay = RelayOfView(call.iViewId);
    if (relay == nullptr) {
        Util::Log("online: dropped " + call.method + " on unknown view " + std::to_string(call.iViewId));
        return;
    }
    relay->OnRoomRpc(call, m_inbox);
}

void OnlineRoom::OnPlayerLeft(const core::NetPlayer& player) {
    HeroScript* relay = RelayOfActor(player.iActorNumber);
    if (!isMatchStarted) {
        if (relay != nullptr) ForgetRelay(relay->iViewId);
        // Also clears the entry of an actor for whom no relay was found.
        storage::Settings::dicOnlinePlayers.erase(player.iActorNumber);
        storage::Settings::isUpdateOnlinePlayerList = true;
        return;
    }
    // The others may still be replaying the leaver's last moves, which stay queued: the seat
    // goes when the match next waits for a player, at the same point on every device.
    m_inbox.Push({MatchInbox::Kind::Left, relay, player.iActorNumber, 0, {}});
}

void OnlineRoom::OnConnectionLost(const std::string& cause) {
    Util::Log("online: connection lost: " + cause);
    // The flag lives in Settings, so a repeated loss raises no second alert while it is set.
    if (storage::Settings::isDisconnet) return;
    storage::Settings::isDisconnet = true;
    core::IAlertDialog* dialog = core::Service<core::IAlertDialog>::Get();
    // Captures nothing, so the dialog may run it even after this node is gone.
    auto toMenu = [](const std::string&) {
        if (core::IMultiplayerService* rooms = Rooms()) {
            if (rooms->InRoom()) rooms->LeaveRoom();
        }
        storage::Constants::LoadScene(0, "MainMenu");
    };
    // With no dialog service, the way to the menu is taken at once instead of after a tap.
    if (dialog == nullptr) {
        toMenu("Ok");
        return;
    }
    dialog->Show("Disconnected", "Disconnected from Server!", "Ok", "", toMenu);
}

}  // namespace online
