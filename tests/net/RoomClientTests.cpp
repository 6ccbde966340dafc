// The room client against the real room server, started by the test on a free port.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <atomic>
#include <cstdio>
#include <future>
#include <mutex>

#include "net/NetPeer.h"
#include "net/ServerProcess.h"
#include "platform/net/RoomClient.h"
#include "platform/net/RoomCodec.h"
#include "platform/net/RoomTransport.h"

namespace {

using core::NetArgs;
using core::NetValue;
using core::RpcBuffering;
using core::RpcTarget;
using nettest::NetPeer;
using nettest::PumpUntil;
using platform::net::RoomClient;

// One server process serves the whole suite, while the engine, the game version and the clients
// are new for each test. The counters are static because GoogleTest builds a fresh fixture object
// per test. The helpers build on each other: NewPeer makes a client, LobbyPeer connects it, and
// Creator and Joiner bring it into a room. Nothing arrives unless the engine ticks, so waiting is
// done through PumpUntil.
class RoomClientTest : public testing::Test {
protected:
    // An empty s_why means that the server is running; otherwise it holds the reason it is not,
    // either found beforehand or reported by a failed Start. SetUp reads it before each test.
    static void SetUpTestSuite() {
        s_why = nettest::ServerProcess::WhyUnavailable();
        if (s_why.empty()) {
            s_server = new nettest::ServerProcess();
            if (!s_server->Start()) s_why = s_server->Error();
        }
        // CTest reads this line to show the suite as skipped rather than passed.
        if (!s_why.empty() && !nettest::ServerProcess::IsRequired()) {
            std::printf("room-client tests skipped: %s\n", s_why.c_str());
        }
    }
    static void TearDownTestSuite() {
        // Also right when no server was ever made, since deleting a null pointer does nothing.
        delete s_server;
        s_server = nullptr;
    }
    // A server that cannot run is an error where it is required and a skip elsewhere. Either way
    // the test body does not run, so the tests may use s_server without checking it for null.
    void SetUp() override {
        if (!s_why.empty() && nettest::ServerProcess::IsRequired()) {
            FAIL() << "the room server is required here but cannot start: " << s_why
                   << " (scripts/setup installs node and the server's npm packages)";
        }
        if (!s_why.empty()) GTEST_SKIP() << "no room server: " << s_why;
        // Each test plays under its own game version, so that random joins never find the
        // rooms of another test.
        m_version = "t" + std::to_string(++s_iTest);
    }

    // An empty url stands for the suite's own server; a test passes another one to reach an
    // address where the connection should fail.
    std::unique_ptr<NetPeer> NewPeer(std::string url = "") {
        RoomClient::Options options;
        options.serverUrl = url.empty() ? s_server->Url() : url;
        return std::make_unique<NetPeer>(std::make_unique<RoomClient>(engine.Events(), options));
    }
    // Returns once the client is in the lobby. An empty version means this test's own, and passing
    // another one makes a client that should not meet the rest. On a timeout the recorded events
    // are printed to show how far it got.
    std::unique_ptr<NetPeer> LobbyPeer(const std::string& version = "") {
        auto peer = NewPeer();
        EXPECT_TRUE((*peer)->Connect(version.empty() ? m_version : version));
        EXPECT_TRUE(PumpUntil(engine, [&] { return (*peer)->IsInLobby(); })) << Events(*peer);
        return peer;
    }
    // Waits for the room or the failure the call started.
    bool Settle(NetPeer& peer) {
        // True only says that the attempt has ended, not that it worked, so callers check InRoom
        // or the failure afterwards. It relies on the state being Joining as soon as the request
        // returns: PumpUntil tests its condition before the first tick and would otherwise stop at
        // once.
        return PumpUntil(engine, [&] { return peer->ConnectionState() != core::NetConnectionState::Joining; });
    }
    std::unique_ptr<NetPeer> Creator(const std::string& name, core::RoomOptions options = {}) {
        auto peer = LobbyPeer();
        // Set while still in the lobby, so that the others find the name and the coins on this
        // player from the moment they meet.
        EXPECT_TRUE((*peer)->SetLocalPlayerProperties({{"name", NetValue("Ann")}, {"coinValues", NetValue(70)}}));
        EXPECT_TRUE((*peer)->CreateRoom(name, options));
        EXPECT_TRUE(Settle(*peer));
        EXPECT_TRUE((*peer)->InRoom()) << Events(*peer);
        return peer;
    }
    // Waits until the join is done before returning, so consecutive calls give actor numbers in
    // the order they are written: after a Creator, the first Joiner is 2 and the next is 3.
    std::unique_ptr<NetPeer> Joiner(const std::string& name) {
        auto peer = LobbyPeer();
        EXPECT_TRUE((*peer)->JoinRoom(name));
        EXPECT_TRUE(Settle(*peer));
        EXPECT_TRUE((*peer)->InRoom()) << Events(*peer);
        return peer;
    }
    static std::string Events(const NetPeer& peer) {
        std::string out;
        for (const std::string& e : peer.listEvents) out += e + "; ";
        return out;
    }
    // Counts up from 10001 and does not repeat within the suite, which keeps rooms left by earlier
    // tests out of the way. The names built from 100000 use the same counter and so cannot collide
    // with these.
    std::string RoomName() { return std::to_string(10000 + (++s_iRoom)); }

    engine::Engine engine;
    std::string m_version;
    static inline nettest::ServerProcess* s_server = nullptr;
    static inline std::string s_why;
    static inline int s_iTest = 0;
    static inline int s_iRoom = 0;
};

TEST_F(RoomClientTest, ConnectsJoinsTheLobbyAndReadsPingAndPlayersOnline) {
    auto peer = NewPeer();
    ASSERT_TRUE((*peer)->Connect(m_version));
    // The state changes within Connect itself, before any frame has run.
    EXPECT_EQ((*peer)->ConnectionState(), core::NetConnectionState::Connecting);
    EXPECT_FALSE((*peer)->Connect(m_version));  // one connection at a time
    ASSERT_TRUE(PumpUntil(engine, [&] { return (*peer)->IsInLobby(); }));
    EXPECT_EQ(peer->listEvents, (std::vector<std::string>{"connected", "lobby"}));

    auto creator = Creator(RoomName());
    // The number is waited for rather than read once. Only a lower bound is checked, since the
    // server is shared by the whole suite.
    ASSERT_TRUE(PumpUntil(engine, [&] { return (*creator)->CountOfPlayersOnline() >= 1; }));
    EXPECT_GE((*creator)->GetPing(), 0);
    EXPECT_LT((*creator)->GetPing(), 500);
}

TEST_F(RoomClientTest, AutomaticLobbyJoiningCanBeTurnedOff) {
    auto peer = NewPeer();
    (*peer)->SetAutoJoinLobby(false);
    ASSERT_TRUE((*peer)->Connect(m_version));
    ASSERT_TRUE(PumpUntil(engine, [&] { return (*peer)->IsConnected(); }));
    // Joining the lobby follows the connection at once when it happens at all.
    for (int i = 0; i < 3; ++i) engine.Tick(0.016f);
    EXPECT_EQ((*peer)->ConnectionState(), core::NetConnectionState::ConnectedToMaster);
    // Asked for by hand, the lobby gives the same two events in the same order as the automatic
    // way.
    ASSERT_TRUE((*peer)->JoinLobby());
    ASSERT_TRUE(PumpUntil(engine, [&] { return (*peer)->IsInLobby(); }));
    EXPECT_EQ(peer->listEvents, (std::vector<std::string>{"connected", "lobby"}));
}

TEST_F(RoomClientTest, AnUnreachableServerFailsToConnectWithACause) {
    // Nothing is expected to listen on port 1 of this machine, so the attempt fails without
    // leaving it.
    auto peer = NewPeer("ws://127.0.0.1:1");
    ASSERT_TRUE((*peer)->Connect(m_version));
    ASSERT_TRUE(PumpUntil(engine, [&] { return (*peer)->ConnectionState() == core::NetConnectionState::Disconnected; }));
    ASSERT_EQ(peer->listEvents.size(), 1u);
    // rfind with position 0 can match only at the start, which makes this a prefix test. The cause
    // after the prefix is left open and is printed if the check fails.
    EXPECT_EQ(peer->listEvents[0].rfind("connect failed: ", 0), 0u) << peer->listEvents[0];
}

TEST_F(RoomClientTest, PlayersMeetByNameAndAtRandomAndSeeEachOthersProperties) {
    const std::string friends = RoomName();
    // Four places, hidden and open: it can be joined by name but not at random.
    auto ann = Creator(friends, core::RoomOptions{4, false, true});
    auto bob = LobbyPeer();
    ASSERT_TRUE((*bob)->SetLocalPlayerProperties(
        {{"name", NetValue("Bob")}, {"coinValues", NetValue(140)}, {"avatarIndex", NetValue(3)}}));
    ASSERT_TRUE((*bob)->JoinRoom(friends));
    ASSERT_TRUE(Settle(*bob));
    ASSERT_TRUE((*bob)->InRoom()) << Events(*bob);
    // Bob being in the room does not mean that ann has heard of it; her client learns it from a
    // message of its own.
    ASSERT_TRUE(PumpUntil(engine, [&] { return ann->PlayerCount() == 2; }));

    for (NetPeer* peer : {ann.get(), bob.get()}) {
        const core::RoomInfo* room = (*peer)->CurrentRoom();
        EXPECT_EQ(room->name, friends);
        EXPECT_EQ(room->iMaxPlayers, 4);
        EXPECT_FALSE(room->isVisible);
        EXPECT_TRUE(room->isOpen);
        EXPECT_EQ(room->iMasterActor, 1);
        // Fatal, because the lines below dereference the player found.
        ASSERT_NE(room->FindPlayer(2), nullptr);
        EXPECT_EQ(core::NetValueAsString(room->FindPlayer(1)->dicProperties.at("name")), "Ann");
        EXPECT_EQ(core::NetValueAsInt(room->FindPlayer(2)->dicProperties.at("coinValues")), 140);
        // The value was sent as the number 3; reading it as a string converts it.
        EXPECT_EQ(core::NetValueAsString(room->FindPlayer(2)->dicProperties.at("avatarIndex")), "3");
    }
    EXPECT_TRUE((*ann)->IsMasterClient());
    EXPECT_FALSE((*bob)->IsMasterClient());
    EXPECT_EQ((*bob)->LocalPlayer().iActorNumber, 2);
    EXPECT_TRUE(ann->HasEvent("player joined 2"));

    // A private room is never found at random; a public one is.
    auto cat = LobbyPeer();
    ASSERT_TRUE((*cat)->JoinRandomRoom());
    ASSERT_TRUE(Settle(*cat));
    // The only other room under this test's version is the hidden one, so there is nothing to
    // match.
    EXPECT_EQ(cat->listEvents.back(), "random failed");
    EXPECT_EQ(cat->iLastFailCode, 4211);
    EXPECT_EQ(cat->lastFailMessage, "No match found");
    EXPECT_TRUE((*cat)->IsInLobby());

    const std::string open = std::to_string(100000 + (++s_iRoom));
    auto dan = Creator(open);
    // The same client tries again, which shows that a failed random join leaves it usable.
    ASSERT_TRUE((*cat)->JoinRandomRoom());
    ASSERT_TRUE(Settle(*cat));
    ASSERT_TRUE((*cat)->InRoom()) << Events(*cat);
    EXPECT_EQ((*cat)->CurrentRoom()->name, open);

    // A stake change reaches everyone, the sender included.
    ASSERT_TRUE((*bob)->SetLocalPlayerProperties({{"coinValues", NetValue(210)}}));
    // Bob's own "props 2" is waited for too, because the sender hears of its change through the
    // server like everyone else.
    ASSERT_TRUE(PumpUntil(engine, [&] { return ann->HasEvent("props 2") && bob->HasEvent("props 2"); }));
    EXPECT_EQ(core::NetValueAsInt((*ann)->CurrentRoom()->FindPlayer(2)->dicProperties.at("coinValues")), 210);
}

TEST_F(RoomClientTest, RefusedJoinsCarryTheServersCodeAndMessage) {
    const std::string taken = RoomName();
    auto ann = Creator(taken, core::RoomOptions{2, true, true});
    const std::string locked = RoomName();
    auto lea = Creator(locked, core::RoomOptions{4, true, false});
    // Ann and bob now fill the two places, which the "full" row needs. The "taken name" row is
    // answered with "already exists" all the same.
    auto bob = Joiner(taken);  // now full

    // The call takes the service as a parameter because the client that runs the rows is made only
    // after the table.
    struct Row { std::string what; std::function<bool(core::IMultiplayerService&)> call; std::string event; int code; std::string message; };
    const std::vector<Row> rows = {
        {"taken name", [&](auto& s) { return s.CreateRoom(taken, {}); }, "create failed", 4212, "Room \"" + taken + "\" already exists"},
        {"no such room", [&](auto& s) { return s.JoinRoom("99999"); }, "join failed", 4212, "Room \"99999\" does not exist"},
        {"full", [&](auto& s) { return s.JoinRoom(taken); }, "join failed", 4212, "Room \"" + taken + "\" is full"},
        {"locked", [&](auto& s) { return s.JoinRoom(locked); }, "join failed", 4212, "Room \"" + locked + "\" is closed"},
        {"bad name", [&](auto& s) { return s.CreateRoom("no spaces", {}); }, "create failed", 4217, "Invalid join options: roomName"},
    };
    auto cat = LobbyPeer();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Cleared for each row, so that the comparison below sees exactly one event and neither
        // the lobby nor the row before.
        cat->listEvents.clear();
        ASSERT_TRUE(row.call(*cat->service));
        ASSERT_TRUE(Settle(*cat));
        EXPECT_EQ(cat->listEvents, std::vector<std::string>{row.event});
        EXPECT_EQ(cat->iLastFailCode, row.code);
        EXPECT_EQ(cat->lastFailMessage, row.message);
        // The next row depends on this: a request to join is made from the lobby.
        EXPECT_TRUE((*cat)->IsInLobby());
    }
}

TEST_F(RoomClientTest, ObjectsArriveInTheSameViewIdOrderOnEveryClient) {
    const std::string name = RoomName();
    auto ann = Creator(name);
    auto bob = Joiner(name);
    auto cat = Joiner(name);
    std::vector<NetPeer*> all = {ann.get(), bob.get(), cat.get()};
    // Created in the order 3, 1, 2, so that a list kept in order of arrival would not pass for one
    // sorted by view id.
    for (NetPeer* peer : {cat.get(), ann.get(), bob.get()}) ASSERT_TRUE((*peer)->Instantiate("OnLinePlayer"));
    ASSERT_TRUE((*ann)->Instantiate("Marker", NetArgs{NetValue(7), NetValue("x")}));
    ASSERT_TRUE(PumpUntil(engine, [&] {
        return std::all_of(all.begin(), all.end(), [](NetPeer* p) { return (*p)->Objects().size() == 4; });
    }));
    // Ann's second object is made last of all, yet as 1002 it stands before bob's 2001.
    const std::vector<int> order = {1001, 1002, 2001, 3001};
    for (NetPeer* peer : all) {
        std::vector<int> views;
        for (const core::NetObject& o : (*peer)->Objects()) {
            views.push_back(o.iViewId);
            // Integer division gives the owner back: 3001 / 1000 is 3.
            EXPECT_EQ(o.iOwnerActor, o.iViewId / 1000);
            EXPECT_EQ(o.isMine, o.iOwnerActor == (*peer)->LocalPlayer().iActorNumber);
        }
        EXPECT_EQ(views, order);
        // One event per object, the client's own included; a repeated announcement would make this
        // more than 4.
        EXPECT_EQ(peer->listCreated.size(), 4u);
    }
    EXPECT_EQ((*bob)->Objects()[1].templateName, "Marker");
    EXPECT_EQ((*bob)->Objects()[1].listData, (NetArgs{NetValue(7), NetValue("x")}));

    // A late joiner is told of every object, in view-id order, right after joining.
    auto dan = Joiner(name);
    ASSERT_EQ(dan->listCreated.size(), 4u);
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(dan->listCreated[i].iViewId, order[i]);
    // The objects are the last thing recorded when Joiner returns, which is why the checks above
    // need no further waiting.
    EXPECT_EQ(dan->listEvents.back(), "object 3001");
}

TEST_F(RoomClientTest, CallsArriveInOrderAndLateJoinersGetTheBufferedOnes) {
    const std::string name = RoomName();
    auto ann = Creator(name);
    auto bob = Joiner(name);
    ASSERT_TRUE((*ann)->Instantiate("OnLinePlayer"));
    // Ann needs the object to learn its view id, and bob must know it as well before calls are
    // addressed to it.
    ASSERT_TRUE(PumpUntil(engine, [&] { return (*ann)->Objects().size() == 1 && (*bob)->Objects().size() == 1; }));
    const int view = (*ann)->Objects()[0].iViewId;

    ASSERT_TRUE((*ann)->Rpc(view, "IncBetRPC", RpcTarget::All, RpcBuffering::Buffered, {NetValue(140)}));
    ASSERT_TRUE((*ann)->Rpc(view, "PlayEmojiRPC", RpcTarget::All, RpcBuffering::No, {NetValue("smile")}));
    ASSERT_TRUE((*ann)->Rpc(view, "RollDaiOnTapRPC", RpcTarget::Others, RpcBuffering::Buffered, {NetValue(6)}));
    ASSERT_TRUE((*ann)->Rpc(view, "DecBetRPC", RpcTarget::All, RpcBuffering::Buffered, {NetValue(70)}));
    ASSERT_TRUE((*bob)->Rpc(core::LOBBY_VIEW_ID, "HideButtonRPC", RpcTarget::All, RpcBuffering::No));
    // Bob gets all four of ann's calls and his own, which makes 5. Ann gets three of hers back and
    // bob's, which makes 4, as the one sent to Others does not return to her.
    ASSERT_TRUE(PumpUntil(engine, [&] { return ann->listRpcs.size() == 4 && bob->listRpcs.size() == 5; }));

    // Each sender's calls keep their order; the others see them, and "All" calls come back
    // to the sender too.
    const std::vector<std::string> annSent = {"IncBetRPC", "PlayEmojiRPC", "RollDaiOnTapRPC", "DecBetRPC"};
    EXPECT_EQ(bob->RpcMethods(view), annSent);
    EXPECT_EQ(ann->RpcMethods(view), (std::vector<std::string>{"IncBetRPC", "PlayEmojiRPC", "DecBetRPC"}));
    EXPECT_EQ(ann->RpcMethods(core::LOBBY_VIEW_ID), std::vector<std::string>{"HideButtonRPC"});
    EXPECT_EQ(bob->RpcMethods(core::LOBBY_VIEW_ID), std::vector<std::string>{"HideButtonRPC"});
    // Only the calls on the object are indexed below, since bob's lobby call may fall anywhere
    // among them.
    std::vector<core::RpcCall> onView;
    for (const core::RpcCall& call : bob->listRpcs) {
        if (call.iViewId == view) onView.push_back(call);
    }
    EXPECT_EQ(onView[0].iSenderActor, 1);
    EXPECT_EQ(onView[0].listArgs, NetArgs{NetValue(140)});
    EXPECT_EQ(onView[1].listArgs, NetArgs{NetValue("smile")});
    EXPECT_EQ(onView[2].listArgs, NetArgs{NetValue(6)});
    // The server relays one room's messages one at a time: both clients saw the calls of both
    // senders interleaved the same way.
    std::vector<std::string> bobWithoutOthersOnly = bob->RpcMethods();
    // Ann never received this call, so it is taken out of bob's list before the two orders are
    // compared.
    std::erase(bobWithoutOthersOnly, "RollDaiOnTapRPC");
    EXPECT_EQ(bobWithoutOthersOnly, ann->RpcMethods());

    auto cat = Joiner(name);
    // Five calls were made, but PlayEmojiRPC and HideButtonRPC were not buffered, so three remain
    // for a late joiner.
    ASSERT_TRUE(PumpUntil(engine, [&] { return cat->listRpcs.size() == 3; }));
    EXPECT_EQ(cat->RpcMethods(), (std::vector<std::string>{"IncBetRPC", "RollDaiOnTapRPC", "DecBetRPC"}));
    // The object the calls go to is known before the first of them.
    const auto objectAt = std::find(cat->listEvents.begin(), cat->listEvents.end(), "object " + std::to_string(view));
    const auto firstCall = std::find(cat->listEvents.begin(), cat->listEvents.end(), "rpc IncBetRPC");
    // Compares positions in the log. A missing object would give end(), which is not before the
    // call, so the check would fail as it should.
    EXPECT_LT(objectAt, firstCall);
}

TEST_F(RoomClientTest, CallsOverTheLimitsAreRefusedBeforeSending) {
    auto ann = Creator(RoomName());
    // One character past the limit of 32 for names, and below one past the limit of 64 for text
    // values.
    const std::string longName(33, 'm');
    const std::string longText(65, 's');
    EXPECT_FALSE((*ann)->Rpc(core::LOBBY_VIEW_ID, longName, RpcTarget::All, RpcBuffering::No));
    EXPECT_FALSE((*ann)->Rpc(core::LOBBY_VIEW_ID, "Emoji", RpcTarget::All, RpcBuffering::No, {NetValue(longText)}));
    // Nine arguments, one more than a call may carry.
    EXPECT_FALSE((*ann)->Rpc(core::LOBBY_VIEW_ID, "Nine", RpcTarget::All, RpcBuffering::No, NetArgs(9, NetValue(1))));
    // No object with this view id exists in the room, so there is nothing to address.
    EXPECT_FALSE((*ann)->Rpc(5001, "NoSuchObject", RpcTarget::All, RpcBuffering::No));
    EXPECT_FALSE((*ann)->Instantiate(longName));
    EXPECT_FALSE((*ann)->SetLocalPlayerProperties({{longName, NetValue(1)}}));
    // Everything at its limit at once: a name of 32 characters and eight texts of 64. The 512
    // characters of text also stay below the limit for a whole message.
    EXPECT_TRUE((*ann)->Rpc(core::LOBBY_VIEW_ID, std::string(32, 'm'), RpcTarget::All, RpcBuffering::No,
                            NetArgs(8, NetValue(std::string(64, 's')))));
    // Exactly one call comes back, so none of those refused above was sent after all.
    ASSERT_TRUE(PumpUntil(engine, [&] { return ann->listRpcs.size() == 1; }));
    EXPECT_EQ(ann->listRpcs[0].listArgs.size(), 8u);
}

// Properties within every per-field limit whose message is iBytes long (32-character keys and
// full 64-character values, the last key and value cut to fit); empty when no such map exists.
core::PropertyMap PropertiesOfSize(size_t iBytes) {
    // Searches by trial: n - 1 full entries and a last one whose key and value lengths vary until
    // the encoded message has the wanted size. Ten full entries already hold 10 * (32 + 64) = 960
    // characters, so sizes around 1024 are met well before n reaches 14.
    for (int n = 1; n <= 14; ++n) {
        for (int iKey = 3; iKey <= core::NET_MAX_NAME_CHARS; ++iKey) {
            for (int iValue = 0; iValue <= core::NET_MAX_STRING_CHARS; ++iValue) {
                core::PropertyMap properties;
                for (int i = 0; i < n; ++i) {
                    const bool isLast = i + 1 == n;
                    // The first letter differs from entry to entry, 'a', 'b' and so on, so no key
                    // overwrites another and the map really has n entries.
                    std::string key = std::string(1, static_cast<char>('a' + i)) +
                                      std::string(static_cast<size_t>(isLast ? iKey : core::NET_MAX_NAME_CHARS) - 1, 'k');
                    properties[key] = NetValue(std::string(isLast ? iValue : core::NET_MAX_STRING_CHARS, 'v'));
                }
                // The real encoder measures the size, so the search needs no knowledge of the
                // headers it adds.
                if (platform::net::RoomCodec::Properties(properties).size() == iBytes) return properties;
            }
        }
    }
    return {};
}

TEST_F(RoomClientTest, AMessageOverTheServersSizeLimitIsNeitherSentNorMade) {
    const std::string name = RoomName();
    auto ann = Creator(name);
    auto bob = Joiner(name);
    const size_t iLimit = platform::net::RoomCodec::MAX_CLIENT_MESSAGE_BYTES;
    // Pins the client's constant to the number the server uses. Without it the test would follow a
    // changed constant and still pass.
    ASSERT_EQ(iLimit, 1024u) << "the room server's limit";
    const core::PropertyMap atLimit = PropertiesOfSize(iLimit);
    const core::PropertyMap pastLimit = PropertiesOfSize(iLimit + 1);
    // An empty map means that the search found no fit; the checks below would then prove nothing.
    ASSERT_FALSE(atLimit.empty());
    ASSERT_FALSE(pastLimit.empty());

    // The two maps share their leading keys, so the refused one must be tried first: once atLimit
    // is set, the check that nothing changed would find the key.
    EXPECT_FALSE((*ann)->SetLocalPlayerProperties(pastLimit));
    EXPECT_EQ((*ann)->LocalPlayer().dicProperties.count(pastLimit.begin()->first), 0u) << "nothing changed";
    ASSERT_TRUE((*ann)->SetLocalPlayerProperties(atLimit));
    ASSERT_TRUE(PumpUntil(engine, [&] { return bob->HasEvent("props 1"); })) << Events(*bob);
    const core::NetPlayer* annSeenByBob = (*bob)->CurrentRoom()->FindPlayer(1);
    ASSERT_NE(annSeenByBob, nullptr);
    for (const auto& [key, value] : atLimit) EXPECT_EQ(annSeenByBob->dicProperties.at(key), value) << key;
    // The refused change never reached anyone: bob saw one change, the one at the limit.
    EXPECT_EQ(std::count(bob->listEvents.begin(), bob->listEvents.end(), "props 1"), 1);
}

TEST_F(RoomClientTest, LeavingRemovesThePlayersObjectsAndPassesTheMasterOn) {
    const std::string name = RoomName();
    auto ann = Creator(name);
    auto bob = Joiner(name);
    auto cat = Joiner(name);
    for (NetPeer* peer : {ann.get(), bob.get(), cat.get()}) ASSERT_TRUE((*peer)->Instantiate("OnLinePlayer"));
    // Both remaining clients must know all three objects first, or the counts after ann leaves
    // would not show a removal.
    ASSERT_TRUE(PumpUntil(engine, [&] { return (*cat)->Objects().size() == 3 && (*bob)->Objects().size() == 3; }));

    ASSERT_TRUE((*ann)->LeaveRoom());
    // Leaving takes effect within the call, so ann's state is checked without running a frame.
    EXPECT_FALSE((*ann)->InRoom());
    EXPECT_TRUE((*ann)->IsInLobby());
    ASSERT_TRUE(PumpUntil(engine, [&] { return bob->listLeft.size() == 1 && cat->listLeft.size() == 1; }));
    for (NetPeer* peer : {bob.get(), cat.get()}) {
        EXPECT_EQ(peer->listLeft[0], 1);
        EXPECT_EQ((*peer)->CurrentRoom()->PlayerCount(), 2);
        // The role passes to the lowest actor number left, here 2 of 2 and 3.
        EXPECT_EQ((*peer)->CurrentRoom()->iMasterActor, 2);
        EXPECT_EQ((*peer)->Objects().size(), 2u);
        EXPECT_EQ((*peer)->Objects()[0].iViewId, 2001);
        EXPECT_TRUE(peer->HasEvent("master 2"));
    }
    EXPECT_TRUE((*bob)->IsMasterClient());

    ASSERT_TRUE((*bob)->SetMasterClient(3));
    // Waits for both sides, since the old and the new master hear of the change separately.
    ASSERT_TRUE(PumpUntil(engine, [&] { return (*cat)->IsMasterClient() && (*bob)->CurrentRoom()->iMasterActor == 3; }));
    EXPECT_FALSE((*bob)->SetMasterClient(1));  // gone

    // Flags set by one player reach the others.
    ASSERT_TRUE((*cat)->SetRoomVisible(false));
    ASSERT_TRUE((*cat)->SetRoomOpen(false));
    ASSERT_TRUE(PumpUntil(engine, [&] { return !(*bob)->CurrentRoom()->isVisible && !(*bob)->CurrentRoom()->isOpen; }));
    // Leaving on purpose is not a lost connection, neither for ann nor for those who stay.
    EXPECT_EQ(ann->iConnectionLost + bob->iConnectionLost + cat->iConnectionLost, 0);
}

TEST_F(RoomClientTest, AClientOfAnotherVersionNeverMeetsThisVersion) {
    const std::string ours = std::to_string(100000 + (++s_iRoom));
    auto ann = Creator(ours);
    // Differs from this test's version by one letter, which is enough to keep the clients apart.
    auto old = LobbyPeer(m_version + "x");
    ASSERT_TRUE((*old)->JoinRandomRoom());
    ASSERT_TRUE(Settle(*old));
    EXPECT_EQ(old->lastFailMessage, "No match found");
    ASSERT_TRUE((*old)->JoinRoom(ours));
    ASSERT_TRUE(Settle(*old));
    // A random join just finds nothing, while asking for the room by name tells the player why it
    // is refused.
    EXPECT_EQ(old->lastFailMessage, "Room \"" + ours + "\" is for another game version");

    const std::string theirs = std::to_string(100000 + (++s_iRoom));
    ASSERT_TRUE((*old)->CreateRoom(theirs, {}));
    ASSERT_TRUE(Settle(*old));
    ASSERT_TRUE((*old)->InRoom());
    auto bob = LobbyPeer();
    // Two public rooms with free places are open now, and only the version decides which one bob
    // gets.
    ASSERT_TRUE((*bob)->JoinRandomRoom());
    ASSERT_TRUE(Settle(*bob));
    ASSERT_TRUE((*bob)->InRoom());
    EXPECT_EQ((*bob)->CurrentRoom()->name, ours);
    // Still alone, so bob was not put in the other version's room.
    EXPECT_EQ(old->PlayerCount(), 1);
}

TEST_F(RoomClientTest, EventsOfARoomLeftAreDroppedAndTheNextRoomStartsClean) {
    const std::string first = RoomName();
    auto ann = Creator(first);
    auto bob = Joiner(first);
    // No frame runs from here until bob has left, so he leaves without having handled either of
    // ann's messages.
    ASSERT_TRUE((*ann)->Instantiate("OnLinePlayer"));
    ASSERT_TRUE((*ann)->Rpc(core::LOBBY_VIEW_ID, "HideButtonRPC", RpcTarget::All, RpcBuffering::No));
    ASSERT_TRUE((*bob)->LeaveRoom());  // before the object and the call reach bob
    const std::string second = RoomName();
    ASSERT_TRUE((*bob)->CreateRoom(second, {}));
    ASSERT_TRUE(Settle(*bob));
    ASSERT_TRUE((*bob)->InRoom());
    // Once ann hears her own call the server has relayed the object and the call to everyone
    // still in the first room; a call of bob's own in the second room comes back after them.
    ASSERT_TRUE(PumpUntil(engine, [&] { return ann->HasEvent("rpc HideButtonRPC"); }));
    ASSERT_TRUE((*bob)->Rpc(core::LOBBY_VIEW_ID, "Marker", RpcTarget::All, RpcBuffering::No));
    ASSERT_TRUE(PumpUntil(engine, [&] { return bob->HasEvent("rpc Marker"); }));
    EXPECT_EQ((*bob)->CurrentRoom()->name, second);
    // An object of the first room turning up here would mean that its late messages were applied
    // to the second.
    EXPECT_TRUE((*bob)->Objects().empty());
    EXPECT_EQ(bob->RpcMethods(), std::vector<std::string>{"Marker"});
    // Bob was actor 2 in the first room; numbering starts again in a room he creates himself.
    EXPECT_EQ((*bob)->LocalPlayer().iActorNumber, 1);
}

// [SECTION] A raw WebSocket client that sends what our client never would.

class RawRoomSocket {
public:
    // Nothing is opened until Join. The transport does its work on a thread of its own, so this
    // class posts to it whatever touches the socket and shares results through a promise, atomics
    // and a mutex. It needs no engine ticks, unlike the clients above.
    explicit RawRoomSocket(int port) : iPort(port) {}

    // Matchmakes by name and opens the socket; true once the server's handshake was answered.
    bool Join(const std::string& version, const std::string& room) {
        // The posted functions hold references to this local and to the parameters. That works
        // because the wait below does not end before the answer has been set.
        std::promise<platform::net::RoomTransport::HttpResponse> answer;
        m_transport.Post([&] {
            platform::net::RoomTransport::HttpRequest request{"POST", "127.0.0.1", iPort, "/matchmake/joinById/" + room,
                                                              "{\"gameVersion\":\"" + version + "\"}"};
            m_transport.Http(std::move(request), [&](auto response) { answer.set_value(std::move(response)); });
        });
        const auto response = answer.get_future().get();
        auto decoded = platform::net::RoomCodec::DecodeMatchmake(response.iStatus, response.body);
        // Any other result is a refusal or an unreadable answer, and no socket is opened then.
        auto* seat = std::get_if<platform::net::RoomCodec::Seat>(&decoded);
        if (seat == nullptr) return false;
        const std::string target = "/" + seat->processId + "/" + seat->roomId + "?sessionId=" + seat->sessionId;
        m_transport.Post([this, target] {
            platform::net::RoomTransport::SocketHandlers handlers;
            handlers.onMessage = [this](std::vector<uint8_t>&& frame) {
                // The server's join frame has to be answered with the same code before the join
                // counts as complete. The frame is inspected before it is moved into the list,
                // after which it would be empty.
                if (!frame.empty() && frame[0] == platform::net::RoomCodec::JOIN_ROOM) {
                    m_socket->Send({platform::net::RoomCodec::JOIN_ROOM});
                    isJoined = true;
                }
                // The lock guards the frame list, which the test thread reads in ReceivedTypes
                // while messages still arrive.
                std::lock_guard lock(m_mutex);
                listFrames.push_back(std::move(frame));
            };
            // The code is stored before the flag, so a thread that sees isClosed also reads the
            // final code.
            handlers.onClosed = [this](int code, const std::string&) { iCloseCode = code, isClosed = true; };
            m_socket = m_transport.OpenSocket("127.0.0.1", iPort, target, std::move(handlers), {});
        });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);  // a broken run only
        while (!isJoined && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Still false if the deadline passed without a handshake.
        return isJoined;
    }
    void Send(std::vector<uint8_t> bytes) {
        // Needs a successful Join, since the socket does not exist before it. The lambda is
        // mutable so that it can move the bytes out of its own copy.
        m_transport.Post([this, bytes = std::move(bytes)]() mutable { m_socket->Send(std::move(bytes)); });
    }
    // The types of the room messages received so far.
    std::vector<std::string> ReceivedTypes() {
        std::lock_guard lock(m_mutex);
        std::vector<std::string> out;
        for (const auto& frame : listFrames) {
            // Frames that do not decode to a room message, such as the handshake, are left out of
            // the result.
            auto decoded = platform::net::RoomCodec::DecodeFrame(frame.data(), frame.size());
            if (auto* message = std::get_if<platform::net::ServerMessage>(&decoded)) {
                out.push_back(std::holds_alternative<platform::net::RefusedMessage>(*message) ? "refused" : "other");
            }
        }
        return out;
    }
    ~RawRoomSocket() {
        // The handlers hold a pointer to this object, so the socket is aborted and the transport
        // stopped before any member goes away. The mutex and the frame list are declared after the
        // transport and would otherwise be destroyed ahead of it. The null check covers a Join
        // that was refused.
        m_transport.Post([this] {
            if (m_socket) m_socket->Abort();
        });
        m_transport.Stop();
        m_socket.reset();
    }

    // Polled by the test thread while the transport's thread writes it, hence atomic.
    std::atomic<bool> isClosed{false};
    std::atomic<int> iCloseCode{0};

private:
    int iPort;
    platform::net::RoomTransport m_transport;
    std::shared_ptr<platform::net::RoomTransport::Socket> m_socket;
    std::atomic<bool> isJoined{false};
    std::mutex m_mutex;
    std::vector<std::vector<uint8_t>> listFrames;
};

// Appends text to raw bytes, so that a message can be written partly as numbers and partly as a
// string.
std::vector<uint8_t> Concat(std::vector<uint8_t> head, const std::string& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST_F(RoomClientTest, MalformedOversizedAndFloodingMessagesAreDroppedWithoutDisturbingTheRoom) {
    const std::string name = RoomName();
    auto ann = Creator(name);
    auto bob = Joiner(name);
    RawRoomSocket raw(s_server->Port());
    ASSERT_TRUE(raw.Join(m_version, name));
    // Both clients must count the raw one as present, because its later disappearance is part of
    // the test.
    ASSERT_TRUE(PumpUntil(engine, [&] { return ann->PlayerCount() == 3 && bob->PlayerCount() == 3; }));

    // Each entry is broken in another way. None of them may cost the sender its socket, as the
    // same connection goes on to send the large message and the flood.
    const std::vector<std::vector<uint8_t>> garbage = {
        {0x0d},                                                      // no type
        {0x0d, 0xa3, 'r', 'p', 'c'},                                 // no payload
        {0x0d, 0xa3, 'r', 'p', 'c', 0xc1},                           // never-used msgpack byte
        Concat({0x0d, 0xa3, 'r', 'p', 'c', 0x81, 0xa1}, ""),         // truncated map
        Concat({0x0d, 0xa4}, "ping\x81\xa1t\x07\x07"),               // bytes after the payload
        Concat({0x0d, 0xa4}, "nope\x80"),                            // unknown type
        Concat({0x0d, 0xa3}, "rpc\x81\xa1v\xa3one"),                 // wrong shape
        Concat({0x11, 0x01, 0x02}, ""),                              // a bytes message
        {0xff, 0x00},                                                // no such protocol code
    };
    for (const auto& bytes : garbage) raw.Send(bytes);
    // Over the 1 kB limit of a message, under the 4 kB limit of a frame.
    std::vector<uint8_t> big = platform::net::RoomCodec::Rpc(1, "Big", RpcTarget::All, RpcBuffering::No, {});
    // Stretches a valid call to 2000 bytes, so that its size alone lies between the two limits.
    big.resize(2000, 0xc0);
    raw.Send(big);
    // A flood: far more valid calls than the 20 a second a client may send.
    const auto flood = platform::net::RoomCodec::Rpc(1, "Flood", RpcTarget::Others, RpcBuffering::Buffered, {NetValue(1)});
    // Taken before the first send, so that the measured time covers every moment in which the
    // allowance could refill.
    const auto floodStart = std::chrono::steady_clock::now();
    for (int i = 0; i < 200; ++i) raw.Send(flood);

    // An ordinary call from another player must still get through while the flood is being
    // handled.
    ASSERT_TRUE((*ann)->Rpc(core::LOBBY_VIEW_ID, "HideButtonRPC", RpcTarget::All, RpcBuffering::No));
    ASSERT_TRUE(PumpUntil(engine, [&] { return bob->HasEvent("rpc HideButtonRPC"); }));
    // Ann's call travels on another connection than the flood, so its arrival does not show that
    // the flood is over; the extra frames let the rest come in.
    nettest::PumpFor(engine, 0.3);
    const auto methods = bob->RpcMethods();
    const auto floods = std::count(methods.begin(), methods.end(), "Flood");
    // The bucket of 20, plus 20 a second refilled while the flood was on its way (however slow
    // this machine is): far below the 200 sent.
    const double fFloodSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - floodStart).count();
    // Only the excess is dropped, so at least one of the valid calls has to arrive.
    EXPECT_GE(floods, 1);
    // If 0.5 seconds have passed, the bound is 20 + 10 + 1 = 31, the last 1 being slack.
    EXPECT_LE(floods, 20 + static_cast<long>(std::ceil(20 * fFloodSeconds)) + 1) << fFloodSeconds << " s";
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "Big"), 0);
    // Besides the flood bob got just ann's HideButtonRPC, so nothing from the malformed list was
    // relayed under any name.
    EXPECT_EQ(methods.size(), static_cast<size_t>(floods) + 1);
    EXPECT_GE(raw.ReceivedTypes().size(), 1u);  // the sender hears it was refused

    // A frame over the socket's 4 kB limit ends only that socket.
    std::vector<uint8_t> huge(5000, 0x00);
    huge[0] = 0x0d;
    raw.Send(huge);
    // The closing is seen by the raw socket and the leave by bob's client, two separate paths that
    // both have to finish.
    ASSERT_TRUE(PumpUntil(engine, [&] { return raw.isClosed.load() && bob->listLeft.size() == 1; }));
    // The standard WebSocket close code for a message that is too big.
    EXPECT_EQ(raw.iCloseCode.load(), 1009);
    ASSERT_TRUE((*bob)->Rpc(core::LOBBY_VIEW_ID, "StillHere", RpcTarget::All, RpcBuffering::No));
    ASSERT_TRUE(PumpUntil(engine, [&] { return ann->RpcMethods().back() == "StillHere"; }));
    EXPECT_EQ(ann->PlayerCount(), 2);
    EXPECT_EQ(ann->iConnectionLost + bob->iConnectionLost, 0);
}

// [SECTION] A server that dies

TEST_F(RoomClientTest, AKilledServerRaisesConnectionLostOnEveryClient) {
    // A server of its own, because killing the shared one would take the remaining tests down with
    // it.
    nettest::ServerProcess doomed;
    ASSERT_TRUE(doomed.Start()) << doomed.Error();
    // Quick status checks: the loss must be found by the client's own checks, not by the
    // operating system's connection timeouts, which take minutes.
    auto make = [&] {
        RoomClient::Options options;
        options.serverUrl = doomed.Url();
        options.statusInterval = std::chrono::milliseconds(250);
        options.pingInterval = std::chrono::milliseconds(250);
        auto peer = std::make_unique<NetPeer>(std::make_unique<RoomClient>(engine.Events(), options));
        EXPECT_TRUE((*peer)->Connect(m_version));
        EXPECT_TRUE(PumpUntil(engine, [&] { return (*peer)->IsInLobby(); }));
        return peer;
    };
    auto ann = make();
    auto bob = make();
    auto idle = make();  // in the lobby, not in a room
    ASSERT_TRUE((*ann)->CreateRoom("DOOMED", {}));
    ASSERT_TRUE(Settle(*ann));
    ASSERT_TRUE((*bob)->JoinRoom("DOOMED"));
    ASSERT_TRUE(Settle(*bob));
    ASSERT_TRUE((*bob)->InRoom());

    doomed.Kill();
    const auto killedAt = std::chrono::steady_clock::now();
    // The limit of 60 seconds is wider than the bound checked below, so a slow detection is
    // reported with its measured time and not just as a timeout.
    ASSERT_TRUE(PumpUntil(engine, [&] {
        return ann->iConnectionLost == 1 && bob->iConnectionLost == 1 && idle->iConnectionLost == 1;
    }, 60.0)) << Events(*idle);
    // Two quarter-second checks normally; the bound leaves room for a machine many times slower.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - killedAt).count();
    EXPECT_LT(seconds, 20.0);
    for (NetPeer* peer : {ann.get(), bob.get(), idle.get()}) {
        EXPECT_EQ((*peer)->ConnectionState(), core::NetConnectionState::Disconnected);
        EXPECT_FALSE((*peer)->InRoom());
    }
    // More frames after the loss, to catch a second notice: the sum stays at 3 only if each client
    // was told exactly once.
    nettest::PumpFor(engine, 0.2);
    EXPECT_EQ(ann->iConnectionLost + bob->iConnectionLost + idle->iConnectionLost, 3);
}

TEST_F(RoomClientTest, TheBackgroundTimeoutEndsTheConnection) {
    auto ann = Creator(RoomName());
    (*ann)->SetBackgroundTimeout(0.2f);
    (*ann)->OnAppPause(true);
    (*ann)->OnAppPause(false);  // back in time: nothing happens
    // Twice the timeout, so a countdown that went on after the return would have ended the
    // connection by now.
    nettest::PumpFor(engine, 0.4);
    EXPECT_TRUE((*ann)->InRoom());
    (*ann)->OnAppPause(true);
    // The client is still paused here: the timeout ends the connection during the absence and does
    // not wait for the return.
    ASSERT_TRUE(PumpUntil(engine, [&] { return ann->iConnectionLost == 1; }));
    EXPECT_FALSE((*ann)->IsConnected());
}

TEST_F(RoomClientTest, DisconnectLeavesQuietlyAndTheOthersSeeThePlayerLeave) {
    const std::string name = RoomName();
    auto ann = Creator(name);
    auto bob = Joiner(name);
    (*bob)->Disconnect();
    // In force as soon as Disconnect returns, without a frame.
    EXPECT_EQ((*bob)->ConnectionState(), core::NetConnectionState::Disconnected);
    ASSERT_TRUE(PumpUntil(engine, [&] { return ann->listLeft.size() == 1; }));
    nettest::PumpFor(engine, 0.2);
    // The player ended the connection, so it is not reported to that player as lost, even after
    // further frames.
    EXPECT_EQ(bob->iConnectionLost, 0);
    // And it can come back.
    ASSERT_TRUE((*bob)->Connect(m_version));
    ASSERT_TRUE(PumpUntil(engine, [&] { return (*bob)->IsInLobby(); }));
    ASSERT_TRUE((*bob)->JoinRoom(name));
    ASSERT_TRUE(Settle(*bob));
    // Bob comes back as a new player: ann holds 1, and his former number 2 is not given out again.
    EXPECT_EQ((*bob)->LocalPlayer().iActorNumber, 3);
}

}  // namespace
