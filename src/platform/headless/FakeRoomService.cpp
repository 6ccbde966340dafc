/*
 * The client side of the in-process room server. Requests call the server directly, but their
 * results come back later through the event queue, so callers see the same asynchronous order as
 * with a network. Two guards protect queued events: the shared alive flag drops those that outlive
 * the service, and iEpoch, raised at each connect, join, leave or loss, drops those from an
 * earlier phase.
 */
#include "platform/headless/FakeRoomService.h"

#include <algorithm>

#include "engine/Engine.h"
#include "platform/headless/FakeRoomServer.h"

namespace platform {

FakeRoomService::FakeRoomService(FakeRoomServer& server, engine::EventQueue& events)
    : m_server(&server), m_events(events), m_alive(std::make_shared<bool>(true)) {
    m_server->Attach(*this);
}

// The flag is cleared first; events still queued hold their own share of it and then skip without
// touching this object.
FakeRoomService::~FakeRoomService() {
    *m_alive = false;
    m_server->Detach(*this);
}

void FakeRoomService::Post(std::function<void()> event) {
    // Captures the shared flag itself, not this, so that the check works after the service is
    // gone.
    m_events.Post([alive = m_alive, event = std::move(event)] {
        if (*alive) event();
    });
}

void FakeRoomService::Deliver(net::ServerMessage message) {
    // The epoch is taken when the message is sent and compared when it runs: a call sent in epoch
    // 5 is dropped if LeaveRoom has made it 6 by then.
    const uint64_t epoch = iEpoch;
    Post([this, epoch, message = std::move(message)] {
        if (epoch == iEpoch) ApplyServerMessage(message);
    });
}

void FakeRoomService::DeliverJoinRefusal(int code, const std::string& message) {
    const uint64_t epoch = iEpoch;
    // Copied now, since a later join may overwrite m_joinKind before the event runs.
    const JoinKind kind = m_joinKind;
    Post([this, epoch, kind, code, message] {
        if (epoch != iEpoch || ConnectionState() != core::NetConnectionState::Joining) return;
        EndFailedJoin();
        switch (kind) {
            case JoinKind::Random: Emit([&](core::IMultiplayerListener& l) { l.OnJoinRandomFailed(code, message); }); break;
            case JoinKind::Create: Emit([&](core::IMultiplayerListener& l) { l.OnCreateRoomFailed(code, message); }); break;
            case JoinKind::ByName: Emit([&](core::IMultiplayerListener& l) { l.OnJoinRoomFailed(code, message); }); break;
        }
    });
}

// [SECTION] Connection

bool FakeRoomService::Connect(const std::string& gameVersion) {
    // Needs a version of 1 to 16 characters and a disconnected service. True means the attempt has
    // started; the outcome follows as an event.
    if (ConnectionState() != core::NetConnectionState::Disconnected || gameVersion.empty() || gameVersion.size() > 16) {
        return false;
    }
    m_gameVersion = gameVersion;
    SetState(core::NetConnectionState::Connecting);
    const uint64_t epoch = ++iEpoch;
    Post([this, epoch] {
        if (epoch != iEpoch || ConnectionState() != core::NetConnectionState::Connecting) return;
        // Reachability is read when the event runs, so a change made after Connect still counts.
        if (m_server->IsReachable()) {
            ConnectedToMaster();
            return;
        }
        // Set before the listener is told, so that it may call Connect again from the callback.
        SetState(core::NetConnectionState::Disconnected);
        Emit([](core::IMultiplayerListener& l) { l.OnConnectFailed("cannot reach the room server"); });
    });
    return true;
}

void FakeRoomService::Disconnect() {
    if (ConnectionState() == core::NetConnectionState::Disconnected) return;
    // Voids the queued events, so nothing from the old connection arrives after this returns.
    ++iEpoch;
    m_server->Leave(*this);
    DropRoom();
    SetState(core::NetConnectionState::Disconnected);
    isLobbyJoined = false;
}

bool FakeRoomService::JoinLobby() {
    if (ConnectionState() != core::NetConnectionState::ConnectedToMaster) return false;
    const uint64_t epoch = iEpoch;
    Post([this, epoch] {
        if (epoch == iEpoch) EnterLobby();
    });
    return true;
}

void FakeRoomService::OnAppPause(bool paused) {
    engine::Engine* engine = engine::Engine::Current();
    // Without an engine the time is 0.
    const int64_t now = engine != nullptr ? engine->WallClockSeconds() : 0;
    if (paused) {
        isPaused = true;
        lPausedAtSeconds = now;
        return;
    }
    if (!isPaused) return;
    isPaused = false;
    // Strictly longer than the limit: with a limit of 60, a pause of 60 seconds survives and one
    // of 61 does not.
    if (IsConnected() && static_cast<float>(now - lPausedAtSeconds) > fBackgroundTimeout) {
        SimulateConnectionLost("the app stayed in the background too long");
    }
}

void FakeRoomService::SimulateConnectionLost(const std::string& cause) {
    if (ConnectionState() == core::NetConnectionState::Disconnected) return;
    // Raised before it is captured, so older events are dropped while the loss event below still
    // matches. The server seat is given up at once; this client's own state changes when that
    // event runs.
    const uint64_t epoch = ++iEpoch;
    m_server->Leave(*this);
    Post([this, epoch, cause] {
        if (epoch == iEpoch) LostConnection(cause);
    });
}

int FakeRoomService::CountOfPlayersOnline() const { return m_server->PlayersOnline(); }

// [SECTION] Rooms

bool FakeRoomService::SetLocalPlayerProperties(const core::PropertyMap& properties) {
    if (!MergeLocalProperties(properties)) return false;
    // Outside a room the merged properties stay local and go to the server with the next join.
    if (InRoom() && !properties.empty()) m_server->SetProperties(*this, properties);
    return true;
}

// Must run before the server is called: the server seats the client and delivers the welcome
// during that call, and the message has to carry the new epoch.
bool FakeRoomService::StartJoin(JoinKind kind) {
    if (!CanStartJoin()) return false;
    BeginJoin();
    ++iEpoch;
    m_joinKind = kind;
    return true;
}

bool FakeRoomService::JoinRandomRoom() {
    if (!StartJoin(JoinKind::Random)) return false;
    // No refusal means the client is already seated and its welcome is queued. True is returned
    // either way, as a refusal arrives through the listener.
    if (auto refusal = m_server->JoinRandom(*this, m_gameVersion, LocalPlayer().dicProperties)) {
        DeliverJoinRefusal(refusal->iCode, refusal->message);
    }
    return true;
}

bool FakeRoomService::CreateRoom(const std::string& name, const core::RoomOptions& options) {
    // The empty name is tested first, so that a bad call does not begin a join.
    if (name.empty() || !StartJoin(JoinKind::Create)) return false;
    if (auto refusal = m_server->Create(*this, m_gameVersion, name, options, LocalPlayer().dicProperties)) {
        DeliverJoinRefusal(refusal->iCode, refusal->message);
    }
    return true;
}

bool FakeRoomService::JoinRoom(const std::string& name) {
    if (name.empty() || !StartJoin(JoinKind::ByName)) return false;
    if (auto refusal = m_server->JoinByName(*this, m_gameVersion, name, LocalPlayer().dicProperties)) {
        DeliverJoinRefusal(refusal->iCode, refusal->message);
    }
    return true;
}

bool FakeRoomService::LeaveRoom() {
    const core::NetConnectionState state = ConnectionState();
    // Joining counts too: the server may have seated the client already, with the welcome still
    // waiting in the queue.
    if (state != core::NetConnectionState::Joined && state != core::NetConnectionState::Joining) return false;
    ++iEpoch;
    m_server->Leave(*this);
    DropRoom();
    return true;
}

bool FakeRoomService::SetRoomVisible(bool isVisible) {
    const core::RoomInfo* current = CurrentRoom();
    // Asking for the present value succeeds without reaching the server or needing any rights.
    if (current != nullptr && current->isVisible == isVisible) return true;
    core::RoomInfo* room = RoomToShape();
    if (room == nullptr) return false;
    // The local copy changes at once, ahead of the server's message.
    room->isVisible = isVisible;
    m_server->SetFlags(*this, isVisible, std::nullopt);
    return true;
}

bool FakeRoomService::SetRoomOpen(bool isOpen) {
    const core::RoomInfo* current = CurrentRoom();
    if (current != nullptr && current->isOpen == isOpen) return true;
    core::RoomInfo* room = RoomToShape();
    if (room == nullptr) return false;
    room->isOpen = isOpen;
    m_server->SetFlags(*this, std::nullopt, isOpen);
    return true;
}

bool FakeRoomService::SetMasterClient(int actorNumber) {
    const core::RoomInfo* current = CurrentRoom();
    if (current != nullptr && current->iMasterActor == actorNumber) return true;
    const core::RoomInfo* room = RoomToShape();
    if (room == nullptr || room->FindPlayer(actorNumber) == nullptr) return false;
    // Unlike the flags, the local master is not changed here; it follows with the server's
    // message.
    m_server->SetMaster(*this, actorNumber);
    return true;
}

bool FakeRoomService::Instantiate(const std::string& templateName, const core::NetArgs& data) {
    // True means the request was sent. The object appears with the server's message, and the
    // server can still refuse it over a limit.
    if (!InRoom() || !core::IsValidNetName(templateName) || !core::IsValidNetArgs(data)) return false;
    m_server->Instantiate(*this, templateName, data);
    return true;
}

bool FakeRoomService::Destroy(int viewId) {
    if (!InRoom()) return false;
    // Looks in the local list, so an object whose creation message is still queued cannot be
    // destroyed yet.
    const auto& objects = Objects();
    const bool isMine = std::any_of(objects.begin(), objects.end(),
                                    [&](const core::NetObject& o) { return o.iViewId == viewId && o.isMine; });
    if (!isMine) return false;
    m_server->Destroy(*this, viewId);
    return true;
}

bool FakeRoomService::Rpc(int viewId, const std::string& method, core::RpcTarget target, core::RpcBuffering buffering,
                          const core::NetArgs& args) {
    // Checked here before sending; the server then tests on its own whether the view exists.
    if (!CanSendRpc(viewId, method, args)) return false;
    m_server->Rpc(*this, viewId, method, target, buffering, args);
    return true;
}

}  // namespace platform
