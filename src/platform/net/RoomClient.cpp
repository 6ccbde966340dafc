/*
 * Talks to the room server over HTTP and one WebSocket-like room socket, split between the main
 * thread and the transport's network thread. Public calls check the state on the main thread and
 * post a Net... task; results come back through PostToMain() to the On... handlers, which tell the
 * listeners. Two numbers tie the sides together: iSession names a connection and iRoomOp a join or
 * leave. Each side holds its own copy, and a callback that carries an outdated number is dropped.
 * Connecting means one good /status answer; a join first reserves a seat by HTTP and then opens
 * the socket.
 */
#include "platform/net/RoomClient.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "engine/Log.h"
#include "platform/net/RoomCodec.h"
#include "platform/net/RoomTransport.h"
#include "platform/sdl/ReachabilityProbe.h"

namespace platform::net {

namespace {

using Clock = std::chrono::steady_clock;

// The steady clock does not jump when the system time is changed, so differences between two
// readings are true durations.
int64_t NowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

// Room names and ids go into URL paths: everything but the unreserved characters is escaped.
std::string PercentEncode(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    // Read as unsigned, because a negative char from a UTF-8 name would give a negative index into
    // HEX.
    for (unsigned char c : text) {
        const bool isPlain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                             c == '_' || c == '.' || c == '~';
        if (isPlain) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            // The high half of the byte comes first: '/' is 0x2F and becomes %2F.
            out.push_back(HEX[c >> 4]);
            out.push_back(HEX[c & 15]);
        }
    }
    return out;
}

// The server allows 20 messages a second in bursts of 20; we stay below it so that nothing
// of ours is ever dropped for rate.
constexpr double SEND_RATE_PER_SECOND = 16.0;
constexpr double SEND_BURST = 16.0;

constexpr int MAX_VERSION_CHARS = 16;

}  // namespace

// Belongs to the network thread: between construction and destruction it is touched only in posted
// tasks and transport callbacks, so it needs no lock. Its iSession and iRoomOp are that thread's
// copies of the main thread's numbers and follow them with a short delay.
struct RoomClient::NetState {
    uint64_t iSession = 0;
    uint64_t iRoomOp = 0;
    std::shared_ptr<RoomTransport::Socket> socket;
    // True once the server's welcome has arrived. Until then nothing from the outbox is sent, and
    // a closed socket counts as a refused join.
    bool isWelcomed = false;
    int iStatusFailures = 0;
    std::shared_ptr<RoomTransport::Timer> statusTimer;
    std::shared_ptr<RoomTransport::Timer> pingTimer;
    std::shared_ptr<RoomTransport::Timer> onlineTimer;
    std::shared_ptr<RoomTransport::Timer> backgroundTimer;
    std::shared_ptr<RoomTransport::Timer> flushTimer;
    std::deque<std::vector<uint8_t>> listOutbox;  // paced below the server's rate limit
    double fSendTokens = SEND_BURST;
    Clock::time_point refilledAt = Clock::now();

    // The pointer is cleared as well as cancelled, because NetFlush() reads a set flushTimer as a
    // flush already on its way.
    static void Cancel(std::shared_ptr<RoomTransport::Timer>& timer) {
        if (timer) timer->Cancel();
        timer.reset();
    }
};

RoomClient::RoomClient(engine::EventQueue& events, Options options)
    : m_events(events),
      m_options(std::move(options)),
      m_alive(std::make_shared<bool>(true)),
      m_net(std::make_unique<NetState>()),
      m_transport(std::make_unique<RoomTransport>()) {
    // An address that does not parse leaves the port unset; Connect() checks for port 0 and
    // reports the failure there.
    const ReachabilityProbe::Endpoint endpoint = ReachabilityProbe::ParseServerUrl(m_options.serverUrl);
    if (endpoint.isValid) {
        m_host = endpoint.host;
        iPort = endpoint.iPort;
    }
}

RoomClient::~RoomClient() {
    *m_alive = false;
    // The flag goes down first, so events already queued for the main thread do nothing. The
    // transport stops before m_net goes, since its tasks read m_net.
    m_transport->Stop();
    m_net.reset();  // sockets and timers go while the transport still exists
    m_transport.reset();
}

// [SECTION] Main thread: commands

void RoomClient::PostToMain(std::function<void()> event) {
    // The event holds its own reference to the flag, which therefore outlives the client. `this`
    // inside the event is touched only after the flag has been checked.
    m_events.Post([alive = m_alive, event = std::move(event)] {
        if (*alive) event();
    });
}

bool RoomClient::Connect(const std::string& gameVersion) {
    if (ConnectionState() != core::NetConnectionState::Disconnected) return false;
    if (gameVersion.empty() || gameVersion.size() > static_cast<size_t>(MAX_VERSION_CHARS)) {
        engine::LogWarning("room service: a game version must have 1 to 16 characters");
        return false;
    }
    m_gameVersion = gameVersion;
    // The new number makes late answers to an earlier attempt stale.
    const uint64_t session = ++iSession;
    SetState(core::NetConnectionState::Connecting);
    if (iPort == 0) {
        // Posted rather than called, so a bad address fails like an unreachable server: Connect()
        // returns true and the failure arrives as an event.
        PostToMain([this, session] { OnConnectAnswer(session, false, 0, "bad server address: " + m_options.serverUrl); });
        return true;
    }
    m_transport->Post([this, session] { NetConnect(session); });
    return true;
}

void RoomClient::Disconnect() {
    if (ConnectionState() == core::NetConnectionState::Disconnected) return;
    // Both numbers move at once on this thread, so results already in the event queue are ignored
    // from here on, before the network thread has even seen the task.
    const uint64_t session = ++iSession;
    const uint64_t roomOp = ++iRoomOp;
    DropRoom();
    SetState(core::NetConnectionState::Disconnected);
    isLobbyJoined = false;
    m_transport->Post([this, session, roomOp] {
        // Leaving comes before stopping: it sends the leave message and lets go of the socket,
        // which NetStopAll() would otherwise abort without a word to the server.
        NetLeave(roomOp);
        NetStopAll();
        m_net->iSession = session;
    });
}

bool RoomClient::JoinLobby() {
    if (ConnectionState() != core::NetConnectionState::ConnectedToMaster) return false;
    const uint64_t session = iSession;
    PostToMain([this, session] {
        // A Disconnect() between the call and this event changes iSession, and the lobby is then
        // not entered.
        if (session == iSession) EnterLobby();
    });
    return true;
}

void RoomClient::OnAppPause(bool isPaused) {
    const uint64_t session = iSession;
    // A negative timeout counts as zero, and 2.5 seconds become 2500 ms. The value is read here,
    // on the main thread, and travels with the task.
    const auto timeout = std::chrono::milliseconds(static_cast<int64_t>(std::max(0.0f, fBackgroundTimeout) * 1000.0f));
    m_transport->Post([this, session, isPaused, timeout] {
        // Cancelled on pause and resume alike: a resume stops the countdown, and a second pause
        // starts it afresh instead of leaving two running.
        NetState::Cancel(m_net->backgroundTimer);
        if (!isPaused || session != m_net->iSession) return;
        m_net->backgroundTimer = m_transport->After(timeout, [this, session] {
            NetLose(session, "the app stayed in the background too long");
        });
    });
}

// While an echo is outstanding, the time waited so far counts once it exceeds the last round trip.
// With a last value of 40 ms and an echo sent 300 ms ago the ping is 300; after only 10 ms it is
// still 40. The cap of 1,000,000 ms keeps the wait within an int.
int RoomClient::GetPing() const {
    const int roundTrip = iLastRoundTripMs.load();
    const int64_t sentAt = lPingSentAtUs.load();
    if (sentAt == 0) return roundTrip;
    const int waited = static_cast<int>(std::min<int64_t>((NowUs() - sentAt) / 1000, 1'000'000));
    return std::max(roundTrip, waited);
}

bool RoomClient::SetLocalPlayerProperties(const core::PropertyMap& properties) {
    // In a room the change must reach the others: one that cannot be sent is not made either.
    std::vector<uint8_t> bytes;
    if (InRoom() && !properties.empty()) {
        bytes = RoomCodec::Properties(properties);
        if (!FitsOneMessage(bytes)) return false;
    }
    // If the merge refuses the properties, the encoded message is discarded, so the others never
    // see a change this player does not have.
    if (!MergeLocalProperties(properties)) return false;
    if (!bytes.empty()) SendToRoom(std::move(bytes));
    return true;
}

// True means only that the join has begun. A refusal arrives in OnJoinRefused() and a success as
// the server's welcome, both under the room number taken here.
bool RoomClient::StartJoin(JoinKind kind, std::string target, std::string body) {
    if (!CanStartJoin()) return false;
    BeginJoin();
    const uint64_t session = iSession;
    const uint64_t roomOp = ++iRoomOp;
    m_transport->Post([this, session, roomOp, kind, target = std::move(target), body = std::move(body)]() mutable {
        NetJoin(session, roomOp, kind, std::move(target), std::move(body));
    });
    return true;
}

bool RoomClient::JoinRandomRoom() {
    return StartJoin(JoinKind::Random, "/matchmake/join/ludo",
                     RoomCodec::JoinOptionsJson(m_gameVersion, LocalPlayer().dicProperties, nullptr, nullptr));
}

bool RoomClient::CreateRoom(const std::string& name, const core::RoomOptions& options) {
    if (name.empty()) return false;
    return StartJoin(JoinKind::Create, "/matchmake/create/ludo",
                     RoomCodec::JoinOptionsJson(m_gameVersion, LocalPlayer().dicProperties, &name, &options));
}

bool RoomClient::JoinRoom(const std::string& name) {
    if (name.empty()) return false;
    return StartJoin(JoinKind::ByName, "/matchmake/joinById/" + PercentEncode(name),
                     RoomCodec::JoinOptionsJson(m_gameVersion, LocalPlayer().dicProperties, nullptr, nullptr));
}

bool RoomClient::LeaveRoom() {
    const core::NetConnectionState state = ConnectionState();
    // Leaving is allowed while still joining, which cancels the attempt: the new number makes its
    // late answer stale on both threads.
    if (state != core::NetConnectionState::Joined && state != core::NetConnectionState::Joining) return false;
    const uint64_t roomOp = ++iRoomOp;
    DropRoom();
    m_transport->Post([this, roomOp] { NetLeave(roomOp); });
    return true;
}

bool RoomClient::SetRoomVisible(bool isVisible) {
    const core::RoomInfo* current = CurrentRoom();
    // Checked before RoomToShape(), so asking for the value the room already has succeeds without
    // a message, even for a player who may not change the room.
    if (current != nullptr && current->isVisible == isVisible) return true;
    core::RoomInfo* room = RoomToShape();
    if (room == nullptr) return false;
    // The local copy changes at once, so a second call with the same value sends nothing.
    room->isVisible = isVisible;
    return SendToRoom(RoomCodec::Flags(isVisible, std::nullopt));
}

bool RoomClient::SetRoomOpen(bool isOpen) {
    const core::RoomInfo* current = CurrentRoom();
    if (current != nullptr && current->isOpen == isOpen) return true;
    core::RoomInfo* room = RoomToShape();
    if (room == nullptr) return false;
    room->isOpen = isOpen;
    return SendToRoom(RoomCodec::Flags(std::nullopt, isOpen));
}

bool RoomClient::SetMasterClient(int actorNumber) {
    const core::RoomInfo* current = CurrentRoom();
    if (current != nullptr && current->iMasterActor == actorNumber) return true;
    const core::RoomInfo* room = RoomToShape();
    // The new master must be a player in the room. Unlike the visible and open flags, the local
    // room is not changed here; only the request goes out.
    if (room == nullptr || room->FindPlayer(actorNumber) == nullptr) return false;
    return SendToRoom(RoomCodec::Master(actorNumber));
}

bool RoomClient::Instantiate(const std::string& templateName, const core::NetArgs& data) {
    if (!InRoom() || !core::IsValidNetName(templateName) || !core::IsValidNetArgs(data)) return false;
    return SendToRoom(RoomCodec::Instantiate(templateName, data));
}

bool RoomClient::Destroy(int viewId) {
    if (!InRoom()) return false;
    const auto& objects = Objects();
    // Only an object of this client's own can be destroyed; an unknown id fails the same test.
    const bool isMine = std::any_of(objects.begin(), objects.end(),
                                    [&](const core::NetObject& o) { return o.iViewId == viewId && o.isMine; });
    return isMine && SendToRoom(RoomCodec::Destroy(viewId));
}

bool RoomClient::Rpc(int viewId, const std::string& method, core::RpcTarget target, core::RpcBuffering buffering,
                     const core::NetArgs& args) {
    if (!CanSendRpc(viewId, method, args)) return false;
    return SendToRoom(RoomCodec::Rpc(viewId, method, target, buffering, args));
}

bool RoomClient::FitsOneMessage(const std::vector<uint8_t>& bytes) {
    if (bytes.size() <= RoomCodec::MAX_CLIENT_MESSAGE_BYTES) return true;
    engine::LogWarning("room service: a message of " + std::to_string(bytes.size()) + " bytes is too long, not sent");
    return false;
}

bool RoomClient::SendToRoom(std::vector<uint8_t> bytes) {
    if (!InRoom() || !FitsOneMessage(bytes)) return false;
    // The number is taken now, so a message meant for this room cannot go out in a later one. True
    // means handed to the network thread, not delivered: NetSend() drops it if the room has ended
    // by then.
    const uint64_t roomOp = iRoomOp;
    m_transport->Post([this, roomOp, bytes = std::move(bytes)]() mutable { NetSend(roomOp, std::move(bytes)); });
    return true;
}

// [SECTION] Main thread: results

void RoomClient::OnConnectAnswer(uint64_t session, bool isReached, int playersOnline, const std::string& cause) {
    // The state is checked as well as the session, so an answer counts only while the client is
    // still waiting for one.
    if (session != iSession || ConnectionState() != core::NetConnectionState::Connecting) return;
    if (isReached) {
        iPlayersOnline = playersOnline;
        ConnectedToMaster();
        return;
    }
    SetState(core::NetConnectionState::Disconnected);
    engine::LogWarning("room service: cannot connect: " + cause);
    Emit([&](core::IMultiplayerListener& l) { l.OnConnectFailed(cause); });
}

void RoomClient::OnJoinRefused(uint64_t roomOp, JoinKind kind, int code, const std::string& message) {
    if (roomOp != iRoomOp || ConnectionState() != core::NetConnectionState::Joining) return;
    // The join is ended before the listeners are called, so they do not find the client still
    // joining.
    EndFailedJoin();
    switch (kind) {
        case JoinKind::Random: Emit([&](core::IMultiplayerListener& l) { l.OnJoinRandomFailed(code, message); }); break;
        case JoinKind::Create: Emit([&](core::IMultiplayerListener& l) { l.OnCreateRoomFailed(code, message); }); break;
        case JoinKind::ByName: Emit([&](core::IMultiplayerListener& l) { l.OnJoinRoomFailed(code, message); }); break;
    }
}

void RoomClient::OnRoomMessage(uint64_t roomOp, const ServerMessage& message) {
    if (roomOp != iRoomOp) return;
    ApplyServerMessage(message);
}

void RoomClient::OnLinkLost(uint64_t session, const std::string& cause) {
    if (session != iSession || ConnectionState() == core::NetConnectionState::Disconnected) return;
    // Raising both numbers discards room messages and answers that are still in the event queue
    // behind this one.
    ++iSession;
    ++iRoomOp;
    // A link can be lost before the connect answer arrives, for instance when the background timer
    // fires during a slow /status request. The listener is then still waiting for a connect result
    // and gets that, not a lost connection.
    if (ConnectionState() == core::NetConnectionState::Connecting) {
        SetState(core::NetConnectionState::Disconnected);
        Emit([&](core::IMultiplayerListener& l) { l.OnConnectFailed(cause); });
        return;
    }
    LostConnection(cause);
}

// [SECTION] Network thread

void RoomClient::NetLog(std::string line) {
    // The line is logged from the main thread, through the same queue as the results, so it keeps
    // its place among them.
    PostToMain([line = std::move(line)] { engine::LogWarning("room service: " + line); });
}

void RoomClient::NetConnect(uint64_t session) {
    // Clears timers and any socket of an earlier session before the new number is set, so only one
    // status loop runs.
    NetStopAll();
    m_net->iSession = session;
    m_net->iStatusFailures = 0;
    RoomTransport::HttpRequest request{"GET", m_host, iPort, "/status", "", m_options.requestTimeout};
    const int64_t sentAt = NowUs();
    m_transport->Http(std::move(request), [this, session, sentAt](RoomTransport::HttpResponse response) {
        if (session != m_net->iSession) return;
        const std::optional<int> online =
            response.isOk ? RoomCodec::DecodeStatus(response.iStatus, response.body) : std::nullopt;
        if (!online) {
            const std::string cause = response.isOk ? "the server at " + m_options.serverUrl + " is not a room server"
                                                    : "cannot reach " + m_options.serverUrl + ": " + response.error;
            // With the session cleared, a background timer still pending for this attempt finds no
            // match and cannot report a second failure.
            m_net->iSession = 0;
            PostToMain([this, session, cause] { OnConnectAnswer(session, false, 0, cause); });
            return;
        }
        iLastRoundTripMs = static_cast<int>((NowUs() - sentAt) / 1000);
        iPlayersOnline = *online;
        const int players = *online;
        PostToMain([this, session, players] { OnConnectAnswer(session, true, players, ""); });
        // Each poll sets the timer for the next one only after its answer is in, so status
        // requests do not pile up behind a slow server.
        m_net->statusTimer = m_transport->After(m_options.statusInterval, [this, session] { NetPollStatus(session); });
    });
}

// Outside a room the status check is the heartbeat: it keeps the ping and the online count
// fresh and notices a server that went away.
void RoomClient::NetPollStatus(uint64_t session) {
    if (session != m_net->iSession) return;
    // Captured by value in the response handler below, which runs after this function has
    // returned.
    auto again = [this, session] {
        m_net->statusTimer = m_transport->After(m_options.statusInterval, [this, session] { NetPollStatus(session); });
    };
    if (m_net->socket) return again();  // the room's own pings watch the link
    RoomTransport::HttpRequest request{"GET", m_host, iPort, "/status", "", m_options.requestTimeout};
    const int64_t sentAt = NowUs();
    // Marks the request as outstanding, so GetPing() grows while the server stays silent.
    lPingSentAtUs = sentAt;
    m_transport->Http(std::move(request), [this, session, sentAt, again](RoomTransport::HttpResponse response) {
        if (session != m_net->iSession) return;
        // A room socket may have opened while the request was under way. The time stamp then
        // belongs to the room's pings and must be left alone, as must the round trip below.
        if (!m_net->socket) lPingSentAtUs = 0;
        const std::optional<int> online =
            response.isOk ? RoomCodec::DecodeStatus(response.iStatus, response.body) : std::nullopt;
        if (!online) {
            // Only failures in a row count. With a limit of 3, two failures followed by a good
            // answer start again from 0, and a third in a row ends the session.
            if (++m_net->iStatusFailures >= m_options.iStatusFailuresLost) {
                return NetLose(session, "the room server does not answer: " +
                                            (response.isOk ? "status " + std::to_string(response.iStatus) : response.error));
            }
            return again();
        }
        m_net->iStatusFailures = 0;
        if (!m_net->socket) iLastRoundTripMs = static_cast<int>((NowUs() - sentAt) / 1000);
        iPlayersOnline = *online;
        again();
    });
}

void RoomClient::NetJoin(uint64_t session, uint64_t roomOp, JoinKind kind, std::string target, std::string body) {
    if (session != m_net->iSession) return;
    // Set before the request goes out, so the answer can be compared with whatever join or leave
    // is the latest by then.
    m_net->iRoomOp = roomOp;
    RoomTransport::HttpRequest request{"POST", m_host, iPort, std::move(target), std::move(body), m_options.requestTimeout};
    m_transport->Http(std::move(request), [this, session, roomOp, kind](RoomTransport::HttpResponse response) {
        if (session != m_net->iSession || roomOp != m_net->iRoomOp) return;  // a seat nobody takes expires
        if (!response.isOk) {
            const std::string message = "Cannot reach the room server: " + response.error;
            // Code 0 marks a failure to reach the server, as opposed to a refusal, which carries
            // the server's own code.
            PostToMain([this, roomOp, kind, message] { OnJoinRefused(roomOp, kind, 0, message); });
            return;
        }
        RoomCodec::MatchmakeAnswer answer = RoomCodec::DecodeMatchmake(response.iStatus, response.body);
        if (const auto* refusal = std::get_if<RoomCodec::Refusal>(&answer)) {
            const int code = refusal->iCode;
            const std::string message = refusal->message;
            PostToMain([this, roomOp, kind, code, message] { OnJoinRefused(roomOp, kind, code, message); });
            return;
        }
        const auto& seat = std::get<RoomCodec::Seat>(answer);
        std::string host = m_host;
        int port = iPort;
        // The seat may be on another server process with its own address. If that address is empty
        // or does not parse, the configured host and port are used.
        if (!seat.publicAddress.empty()) {
            const ReachabilityProbe::Endpoint endpoint = ReachabilityProbe::ParseServerUrl(seat.publicAddress);
            if (endpoint.isValid) {
                host = endpoint.host;
                port = endpoint.iPort;
            }
        }
        NetOpenRoom(session, roomOp, kind, host, port,
                    "/" + PercentEncode(seat.processId) + "/" + PercentEncode(seat.roomId) +
                        "?sessionId=" + PercentEncode(seat.sessionId));
    });
}

void RoomClient::NetOpenRoom(uint64_t session, uint64_t roomOp, JoinKind kind, std::string host, int port,
                             std::string target) {
    // The old socket's handlers carry the old room number, so a late close from it is ignored. The
    // outbox is emptied so that nothing queued for the previous room reaches the new one.
    if (m_net->socket) m_net->socket->Abort();  // one room at a time
    m_net->isWelcomed = false;
    m_net->listOutbox.clear();
    RoomTransport::SocketHandlers handlers;
    handlers.onMessage = [this, session, roomOp, kind](std::vector<uint8_t>&& frame) {
        NetOnFrame(session, roomOp, kind, frame);
    };
    handlers.onClosed = [this, session, roomOp, kind](int /*closeCode*/, const std::string& reason) {
        NetOnClosed(session, roomOp, kind, reason);
    };
    RoomTransport::SocketOptions options;
    options.openTimeout = m_options.requestTimeout;
    options.idleTimeout = m_options.idleTimeout;
    m_net->socket = m_transport->OpenSocket(host, port, target, std::move(handlers), options);
}

void RoomClient::NetOnFrame(uint64_t session, uint64_t roomOp, JoinKind kind, const std::vector<uint8_t>& frame) {
    // Frames can still arrive after a leave, a new join or a lost session; the numbers captured
    // when the socket was opened rule them out.
    if (session != m_net->iSession || roomOp != m_net->iRoomOp || !m_net->socket) return;
    RoomCodec::Frame decoded = RoomCodec::DecodeFrame(frame.data(), frame.size());
    if (std::holds_alternative<RoomCodec::Handshake>(decoded)) {
        // A handshake is answered only before the welcome; a later one is ignored, so the join is
        // not confirmed twice.
        if (!m_net->isWelcomed) m_net->socket->Send(RoomCodec::JoinAnswer());
        return;
    }
    if (const auto* error = std::get_if<RoomCodec::JoinError>(&decoded)) {
        // The server closes right after; the close must not read as a lost connection.
        const int code = error->iCode;
        const std::string message = error->message;
        if (!m_net->isWelcomed) {
            // With the number at 0, a close that follows fails the check in NetOnClosed(), and the
            // refusal is reported once.
            m_net->iRoomOp = 0;
            m_net->socket->Abort();
            m_net->socket.reset();
            PostToMain([this, roomOp, kind, code, message] { OnJoinRefused(roomOp, kind, code, message); });
        }
        return;
    }
    // One unreadable frame is logged and skipped; the room connection stays up.
    if (const auto* bad = std::get_if<RoomCodec::Bad>(&decoded)) return NetLog("dropped a frame: " + bad->why);
    ServerMessage message = std::move(std::get<ServerMessage>(decoded));
    if (const auto* pong = std::get_if<PongMessage>(&message)) {
        const double now = static_cast<double>(NowUs()) / 1000.0;
        // The pong carries the time the ping was sent, in milliseconds of this client's steady
        // clock. Sent at 5000.0 and back at 5042.7 gives 42. The clamp keeps an odd value from
        // turning negative or overflowing the int.
        iLastRoundTripMs = static_cast<int>(std::clamp(now - pong->fSentMs, 0.0, 1'000'000.0));
        lPingSentAtUs = 0;
        return;
    }
    if (const auto* online = std::get_if<OnlineMessage>(&message)) {
        iPlayersOnline = online->iPlayers;
        return;
    }
    if (std::holds_alternative<WelcomeMessage>(message)) {
        // A second welcome is ignored, so the timers start once per room. Other room messages
        // before the first are dropped, so the main thread gets the welcome ahead of everything
        // else.
        if (m_net->isWelcomed) return;
        m_net->isWelcomed = true;
        NetStartRoomTimers(session, roomOp);
    } else if (!m_net->isWelcomed) {
        return;
    }
    PostToMain([this, roomOp, message = std::move(message)] { OnRoomMessage(roomOp, message); });
}

void RoomClient::NetOnClosed(uint64_t session, uint64_t roomOp, JoinKind kind, const std::string& reason) {
    if (session != m_net->iSession || roomOp != m_net->iRoomOp) return;
    m_net->socket.reset();
    NetState::Cancel(m_net->pingTimer);
    NetState::Cancel(m_net->onlineTimer);
    lPingSentAtUs = 0;
    // Before the welcome only the join has failed and the session goes on, so the player can try
    // another room. After it the whole session is given up through NetLose().
    if (!m_net->isWelcomed) {
        m_net->iRoomOp = 0;
        const std::string message = "Cannot join the room: " + reason;
        PostToMain([this, roomOp, kind, message] { OnJoinRefused(roomOp, kind, 0, message); });
        return;
    }
    NetLose(session, "the room connection ended: " + reason);
}

void RoomClient::NetStartRoomTimers(uint64_t session, uint64_t roomOp) {
    // A status request may have left its time stamp behind, and it no longer clears it once a
    // socket is open. Without this reset the first ping tick would take an echo to be outstanding
    // and send none.
    lPingSentAtUs = 0;
    NetPingTick(session, roomOp);
    NetOnlineTick(session, roomOp);
}

// The test that ends the ping and online loops: a tick that finds its room gone returns without
// setting its timer again.
bool RoomClient::NetIsRoomLive(uint64_t session, uint64_t roomOp) const {
    return session == m_net->iSession && roomOp == m_net->iRoomOp && m_net->socket && m_net->isWelcomed;
}

void RoomClient::NetPingTick(uint64_t session, uint64_t roomOp) {
    if (!NetIsRoomLive(session, roomOp)) return;
    // One echo at a time, so a stalled link shows as a growing wait rather than a queue.
    if (lPingSentAtUs.load() == 0) {
        const int64_t now = NowUs();
        // Stamped before the message is queued, so time spent waiting in the outbox counts towards
        // the ping.
        lPingSentAtUs = now;
        NetSend(roomOp, RoomCodec::Ping(static_cast<double>(now) / 1000.0));
    }
    // Set again even when no ping was sent, so pinging goes on by itself once the outstanding echo
    // is back.
    m_net->pingTimer = m_transport->After(m_options.pingInterval, [this, session, roomOp] { NetPingTick(session, roomOp); });
}

void RoomClient::NetOnlineTick(uint64_t session, uint64_t roomOp) {
    if (!NetIsRoomLive(session, roomOp)) return;
    NetSend(roomOp, RoomCodec::Online());
    m_net->onlineTimer =
        m_transport->After(m_options.onlineInterval, [this, session, roomOp] { NetOnlineTick(session, roomOp); });
}

void RoomClient::NetSend(uint64_t roomOp, std::vector<uint8_t> bytes) {
    // The last gate before the outbox: a message for a room that has been left, or that has not
    // welcomed us yet, is dropped here without an error.
    if (roomOp != m_net->iRoomOp || !m_net->socket || !m_net->isWelcomed) return;
    m_net->listOutbox.push_back(std::move(bytes));
    NetFlush();
}

// Paces the outbox with a token bucket: each message costs one token, and tokens return with time
// up to the burst size. From empty, half a second gives 8 tokens, so 8 queued messages go at once
// and the rest wait in order for the timer.
void RoomClient::NetFlush() {
    NetState& net = *m_net;
    const Clock::time_point now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - net.refilledAt).count();
    net.fSendTokens = std::min(SEND_BURST, net.fSendTokens + elapsed * SEND_RATE_PER_SECOND);
    net.refilledAt = now;
    while (net.socket && !net.listOutbox.empty() && net.fSendTokens >= 1.0) {
        net.socket->Send(std::move(net.listOutbox.front()));
        net.listOutbox.pop_front();
        net.fSendTokens -= 1.0;
    }
    // One pending timer is enough, as it sends whatever is in the outbox when it fires.
    if (net.listOutbox.empty() || net.flushTimer) return;
    // The time until one whole token is there: with 0.5 left it is 1000 * 0.5 / 16 = 31.25, cut to
    // 31 and raised to 32 ms. Without the extra millisecond the timer could fire just short of a
    // token and send nothing.
    const auto wait = std::chrono::milliseconds(static_cast<int>(1000.0 * (1.0 - net.fSendTokens) / SEND_RATE_PER_SECOND) + 1);
    net.flushTimer = m_transport->After(wait, [this] {
        // Cleared before flushing, or NetFlush() would take this spent timer for a pending one and
        // the rest of the outbox would wait for the next send.
        m_net->flushTimer.reset();
        NetFlush();
    });
}

void RoomClient::NetLeave(uint64_t roomOp) {
    NetState& net = *m_net;
    // Taken over even when there is no socket yet, so a matchmaking answer still on its way does
    // not open a room the player has left.
    net.iRoomOp = roomOp;
    NetState::Cancel(net.pingTimer);
    NetState::Cancel(net.onlineTimer);
    NetState::Cancel(net.flushTimer);
    lPingSentAtUs = 0;
    if (!net.socket) return;
    if (net.isWelcomed) {
        // What the player sent last still goes out, ahead of the leave.
        for (std::vector<uint8_t>& bytes : net.listOutbox) net.socket->Send(std::move(bytes));
        net.socket->Send(RoomCodec::Leave());
        // The socket stays open for the grace period so the leave can get through, while the reset
        // below lets a new join begin at once.
        net.socket->CloseAfter(m_options.leaveGrace);
    } else {
        // Not yet welcomed, so there is nothing to say goodbye to.
        net.socket->Abort();
    }
    net.listOutbox.clear();
    net.socket.reset();
    net.isWelcomed = false;
}

// Drops timers, socket and outbox but leaves the session and room numbers as they are; its callers
// set those themselves. A room still open is aborted without a leave message, so an orderly exit
// calls NetLeave() first.
void RoomClient::NetStopAll() {
    NetState& net = *m_net;
    NetState::Cancel(net.statusTimer);
    NetState::Cancel(net.pingTimer);
    NetState::Cancel(net.onlineTimer);
    NetState::Cancel(net.backgroundTimer);
    NetState::Cancel(net.flushTimer);
    if (net.socket) net.socket->Abort();
    net.socket.reset();
    net.listOutbox.clear();
    net.isWelcomed = false;
    lPingSentAtUs = 0;
}

void RoomClient::NetLose(uint64_t session, const std::string& cause) {
    if (session != m_net->iSession) return;
    // Cleared first, so a session is lost only once: when the background timer, the status poll
    // and a closing socket all notice, the later ones fail the check above. The main thread still
    // holds the old number and accepts this one report.
    m_net->iSession = 0;
    m_net->iRoomOp = 0;
    NetStopAll();
    PostToMain([this, session, cause] { OnLinkLost(session, cause); });
}

}  // namespace platform::net
