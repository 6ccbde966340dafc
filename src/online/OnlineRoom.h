// The online match's link to the room, alive for the whole "LudoInGame" screen: creates a relay
// for each player's networked object, routes every call to the lobby (its fixed view) or to the
// relay it names, keeps the match inbox and feeds it every frame, turns a player's leaving
// into a removal at the match's next waiting point, and raises the one "Disconnected" alert.
// Engine, core, storage and classic only.
#pragma once

#include <map>

#include "core/IMultiplayerService.h"
#include "engine/Node.h"
#include "online/MatchInbox.h"

namespace classic {
class LudoInGameScript;
}

namespace online {

class HeroScript;
class OnLineContainerScript;

class OnlineRoom : public engine::Node, public core::IMultiplayerListener {
public:
    OnlineRoom() = default;
    ~OnlineRoom() override;

    classic::LudoInGameScript* game = nullptr;
    OnLineContainerScript* lobby = nullptr;  // receives the lobby's calls; parent of new relays

    MatchInbox& Inbox() { return m_inbox; }
    HeroScript* RelayOfView(int viewId) const;
    HeroScript* RelayOfActor(int actorNumber) const;
    bool IsMatchStarted() const { return isMatchStarted; }
    // The lobby hands over: the relays move to the seats and the inbox starts to apply.
    void BindPlayers();

    // [SECTION] core::IMultiplayerListener
    void OnObjectCreated(const core::NetObject& object) override;
    void OnObjectDestroyed(int viewId) override;
    void OnRpc(const core::RpcCall& call) override;
    void OnPlayerLeft(const core::NetPlayer& player) override;
    void OnConnectionLost(const std::string& cause) override;

protected:
    void OnCreated() override;
    void OnUpdate(float dt) override;
    void OnDestroyed() override;

private:
    void ForgetRelay(int viewId);

    std::map<int, HeroScript*> mapRelays;  // view id -> relay
    MatchInbox m_inbox;
    bool isListening = false;
    bool isMatchStarted = false;
};

}  // namespace online
