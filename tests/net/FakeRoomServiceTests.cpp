// The in-process fake behaves like the room server where the online screens can tell.

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "net/NetPeer.h"
#include "platform/headless/FakeRoomServer.h"
#include "platform/headless/FakeRoomService.h"

namespace {

using core::NetValue;
using core::RpcBuffering;
using core::RpcTarget;
using nettest::NetPeer;
using platform::FakeRoomServer;
using platform::FakeRoomService;

// Clients of one test share a single in-memory server and a single engine. Requests return at once
// and their outcomes wait in the engine's event queue until a Tick, so a test steps Frames between
// a request and its checks. The peers are locals of the test body and so are destroyed before the
// engine and the server they refer to.
class FakeRoomServiceTest : public testing::Test {
protected:
    // Returns a client that waits in the lobby. The connection is reported in the first frame and
    // the lobby in the second, so three frames leave one to spare. The checks are EXPECT because
    // fatal assertions cannot be used in a function that returns a value.
    std::unique_ptr<NetPeer> Peer(const std::string& version = "1.16") {
        auto peer = std::make_unique<NetPeer>(std::make_unique<FakeRoomService>(server, engine.Events()));
        EXPECT_TRUE((*peer)->Connect(version));
        Frames(3);
        EXPECT_TRUE((*peer)->IsInLobby());
        return peer;
    }
    // Joins the room if it exists and creates it otherwise, so the first caller becomes actor 1
    // and the next one actor 2. The options count only for the caller that creates. A creator's
    // log therefore also holds the "join failed" of its first attempt.
    std::unique_ptr<NetPeer> InRoom(const std::string& name, core::RoomOptions options = {}) {
        auto peer = Peer();
        // False would mean the request was not even accepted; a missing room is accepted here and
        // refused a frame later through the listener.
        if (!(*peer)->JoinRoom(name)) ADD_FAILURE();
        Frames(1);
        if (!(*peer)->InRoom()) {
            EXPECT_TRUE((*peer)->CreateRoom(name, options));
            Frames(1);
        }
        EXPECT_TRUE((*peer)->InRoom());
        return peer;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Tick(1.0f / 60.0f);
    }
    // The cast holds because the peers of this fixture are built on a FakeRoomService.
    FakeRoomService& Fake(NetPeer& peer) { return static_cast<FakeRoomService&>(*peer.service); }

    engine::Engine engine;
    FakeRoomServer server;
};

TEST_F(FakeRoomServiceTest, EventsArriveOnlyBetweenFrames) {
    auto peer = std::make_unique<NetPeer>(std::make_unique<FakeRoomService>(server, engine.Events()));
    ASSERT_TRUE((*peer)->Connect("1.16"));
    EXPECT_TRUE(peer->listEvents.empty());
    Frames(1);
    EXPECT_EQ(peer->listEvents, std::vector<std::string>{"connected"});
    Frames(1);  // joining the lobby is answered like any other request
    EXPECT_EQ(peer->listEvents, (std::vector<std::string>{"connected", "lobby"}));
}

TEST_F(FakeRoomServiceTest, AnUnreachableServerFailsToConnect) {
    server.SetReachable(false);
    auto peer = std::make_unique<NetPeer>(std::make_unique<FakeRoomService>(server, engine.Events()));
    // Connect still returns true: it only says that the attempt began, and the failure comes as an
    // event.
    ASSERT_TRUE((*peer)->Connect("1.16"));
    Frames(1);
    EXPECT_EQ(peer->listEvents, std::vector<std::string>{"connect failed: cannot reach the room server"});
    EXPECT_EQ((*peer)->ConnectionState(), core::NetConnectionState::Disconnected);
}

TEST_F(FakeRoomServiceTest, RandomJoinsFindOnlyVisibleOpenRoomsOfTheSameVersionWithAFreePlace) {
    // The options are places, visible, open. The rooms made here each miss one condition for a
    // random join: hidden, closed, full with its creator in the only place, and made under version
    // 1.15.
    auto hidden = InRoom("12345", core::RoomOptions{4, false, true});
    auto locked = InRoom("222222", core::RoomOptions{4, true, false});
    auto full = InRoom("333333", core::RoomOptions{1, true, true});
    auto other = std::make_unique<NetPeer>(std::make_unique<FakeRoomService>(server, engine.Events()));
    ASSERT_TRUE((*other)->Connect("1.15"));
    Frames(2);
    ASSERT_TRUE((*other)->CreateRoom("444444", {}));
    Frames(1);

    auto seeker = Peer();
    ASSERT_TRUE((*seeker)->JoinRandomRoom());
    Frames(1);
    EXPECT_EQ(seeker->listEvents.back(), "random failed");
    EXPECT_EQ(seeker->iLastFailCode, 4211);
    EXPECT_EQ(seeker->lastFailMessage, "No match found");
    EXPECT_TRUE((*seeker)->IsInLobby());

    // The first room to meet all the conditions; the seeker went back to the lobby after its
    // failure and can simply ask again.
    auto host = InRoom("555555");
    ASSERT_TRUE((*seeker)->JoinRandomRoom());
    Frames(1);
    ASSERT_TRUE((*seeker)->InRoom());
    EXPECT_EQ((*seeker)->CurrentRoom()->name, "555555");
}

TEST_F(FakeRoomServiceTest, RefusalsCarryTheRealServersTexts) {
    auto ann = InRoom("12345", core::RoomOptions{1, true, true});
    auto lea = InRoom("LOCKD", core::RoomOptions{4, true, false});
    auto bob = Peer();
    // The call must return true in each row, since these refusals come from the server and not
    // from the client's own checks. The rows share one peer, which works because a refusal leaves
    // it in the lobby. Lower-case names are looked up in upper case: "ab123" is reported as AB123,
    // and "lockd" finds LOCKD.
    struct Row { std::function<bool()> call; std::string event; int code; std::string message; };
    const std::vector<Row> rows = {
        {[&] { return (*bob)->CreateRoom("12345", {}); }, "create failed", 4212, "Room \"12345\" already exists"},
        {[&] { return (*bob)->JoinRoom("ab123"); }, "join failed", 4212, "Room \"AB123\" does not exist"},
        {[&] { return (*bob)->JoinRoom("12345"); }, "join failed", 4212, "Room \"12345\" is full"},
        {[&] { return (*bob)->JoinRoom("lockd"); }, "join failed", 4212, "Room \"LOCKD\" is closed"},
        {[&] { return (*bob)->CreateRoom("a b", {}); }, "create failed", 4217, "Invalid join options: roomName"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        bob->listEvents.clear();
        ASSERT_TRUE(row.call());
        Frames(1);
        EXPECT_EQ(bob->listEvents, std::vector<std::string>{row.event});
        EXPECT_EQ(bob->iLastFailCode, row.code);
        EXPECT_EQ(bob->lastFailMessage, row.message);
    }
    // LOCKD is closed as well, yet the answer names the version, so the version is compared before
    // the open flag.
    auto old = Peer("1.15");
    ASSERT_TRUE((*old)->JoinRoom("LOCKD"));
    Frames(1);
    EXPECT_EQ(old->lastFailMessage, "Room \"LOCKD\" is for another game version");
}

TEST_F(FakeRoomServiceTest, ObjectsCallsAndLateJoinersMatchTheServer) {
    auto ann = InRoom("12345");
    auto bob = InRoom("12345");
    // Bob creates first on purpose, so that the order of creation differs from the order of view
    // ids.
    ASSERT_TRUE((*bob)->Instantiate("OnLinePlayer"));
    ASSERT_TRUE((*ann)->Instantiate("OnLinePlayer"));
    Frames(1);
    ASSERT_EQ((*ann)->Objects().size(), 2u);
    // A view id is the owner's actor number times 1000 plus a running number: ann is actor 1 and
    // gets 1001, bob is actor 2 and gets 2001.
    EXPECT_EQ((*ann)->Objects()[0].iViewId, 1001);
    EXPECT_TRUE((*ann)->Objects()[0].isMine);
    EXPECT_EQ((*bob)->Objects()[1].iViewId, 2001);
    EXPECT_EQ(ann->listCreated[0].iViewId, 2001);  // in creation order as events, by view id in Objects()

    ASSERT_TRUE((*ann)->Rpc(1001, "IncBetRPC", RpcTarget::All, RpcBuffering::Buffered, {NetValue(140)}));
    ASSERT_TRUE((*ann)->Rpc(1001, "RollDaiOnTapRPC", RpcTarget::Others, RpcBuffering::Buffered, {NetValue(4)}));
    ASSERT_TRUE((*bob)->Rpc(2001, "PlayEmojiRPC", RpcTarget::All, RpcBuffering::No, {NetValue("wink")}));
    Frames(1);
    // Ann lacks RollDaiOnTapRPC because she sent it to the others only.
    EXPECT_EQ(ann->RpcMethods(), (std::vector<std::string>{"IncBetRPC", "PlayEmojiRPC"}));
    EXPECT_EQ(bob->RpcMethods(), (std::vector<std::string>{"IncBetRPC", "RollDaiOnTapRPC", "PlayEmojiRPC"}));

    auto cat = InRoom("12345");
    // PlayEmojiRPC was sent unbuffered, so someone who joins later never hears it.
    EXPECT_EQ(cat->RpcMethods(), (std::vector<std::string>{"IncBetRPC", "RollDaiOnTapRPC"}));
    EXPECT_EQ(cat->listCreated.size(), 2u);
    // Only the last five entries are compared, as the log starts with the events of connecting.
    // Objects come before calls so that a call finds its target.
    EXPECT_EQ(std::vector<std::string>(cat->listEvents.end() - 5, cat->listEvents.end()),
              (std::vector<std::string>{"joined room", "object 1001", "object 2001", "rpc IncBetRPC", "rpc RollDaiOnTapRPC"}));

    // The leaver's objects and buffered calls go; the master passes to the lowest actor left.
    ASSERT_TRUE((*ann)->LeaveRoom());
    Frames(1);
    // Both buffered calls were ann's, so nothing remains once she is gone.
    EXPECT_EQ(server.BufferedCallCount("12345"), 0);
    for (NetPeer* peer : {bob.get(), cat.get()}) {
        EXPECT_EQ(peer->listLeft, std::vector<int>{1});
        ASSERT_EQ((*peer)->Objects().size(), 1u);
        EXPECT_EQ((*peer)->Objects()[0].iOwnerActor, 2);
        EXPECT_EQ((*peer)->CurrentRoom()->iMasterActor, 2);
    }
    EXPECT_TRUE((*bob)->IsMasterClient());
    auto dan = InRoom("12345");
    EXPECT_TRUE(dan->RpcMethods().empty());
    // Actor numbers are not handed out again: 1 is free after ann left, but dan is the fourth to
    // join and gets 4.
    EXPECT_EQ((*dan)->LocalPlayer().iActorNumber, 4);
}

// Like the server: the master shapes the room while it is open; after the close, and for the
// other players, only requests for what already is pass (and change nothing).
TEST_F(FakeRoomServiceTest, OnlyTheMasterChangesTheRoomAndOnlyWhileItIsOpen) {
    auto ann = InRoom("12345");
    auto bob = InRoom("12345");
    // Reads the room as ann's client sees it, so a change shows only after a frame has delivered
    // it.
    const auto state = [&] {
        const auto* room = (*ann)->CurrentRoom();
        return std::to_string(room->iMasterActor) + (room->isVisible ? " visible" : " hidden") +
               (room->isOpen ? " open" : " closed");
    };
    ASSERT_EQ(state(), "1 visible open");
    // Refused by the return value at once, with no event to wait for.
    EXPECT_FALSE((*bob)->SetRoomOpen(false));
    EXPECT_FALSE((*bob)->SetMasterClient(2));
    EXPECT_TRUE((*bob)->SetRoomVisible(true));  // what already is: passes, changes nothing
    EXPECT_TRUE((*bob)->SetMasterClient(1));
    Frames(1);
    EXPECT_EQ(state(), "1 visible open");
    EXPECT_TRUE((*ann)->SetRoomVisible(false));
    EXPECT_TRUE((*ann)->SetRoomOpen(false));
    Frames(1);
    EXPECT_EQ(state(), "1 hidden closed");
    EXPECT_FALSE((*bob)->CurrentRoom()->isOpen);
    // Closing is final even for the master, who can then neither reopen the room nor hand the role
    // on.
    EXPECT_FALSE((*ann)->SetRoomOpen(true));
    EXPECT_FALSE((*ann)->SetMasterClient(2));
    EXPECT_TRUE((*bob)->SetRoomOpen(false));  // every device closes the room again at the start
    Frames(1);
    EXPECT_EQ(state(), "1 hidden closed");
    // Whatever a client sends, the server holds to the same rule.
    server.SetFlags(Fake(*bob), std::nullopt, true);
    // Handed straight to the server object, past the checks in the client's own methods that
    // refused the same wish above.
    server.SetMaster(Fake(*bob), 2);
    server.SetFlags(Fake(*ann), true, std::nullopt);
    Frames(1);
    EXPECT_EQ(state(), "1 hidden closed");
}

TEST_F(FakeRoomServiceTest, EachSeatKeepsItsShareOfTheBufferWithItsNewestCalls) {
    auto ann = InRoom("12345", core::RoomOptions{.iMaxPlayers = 4});
    auto bob = InRoom("12345");
    // The loop index travels as the argument, which later tells which calls were kept.
    for (int i = 0; i < 200; ++i) (*ann)->Rpc(core::LOBBY_VIEW_ID, "Junk", RpcTarget::Others, RpcBuffering::Buffered, {NetValue(i)});
    (*bob)->Rpc(core::LOBBY_VIEW_ID, "IncBetRPC", RpcTarget::All, RpcBuffering::Buffered, {NetValue(140)});
    Frames(1);
    // Ann's 200 calls are cut to 128, while bob's single call has a share of its own and is not
    // pushed out.
    EXPECT_EQ(server.BufferedCallCount("12345"), 128 + 1);
    auto cat = InRoom("12345");
    ASSERT_EQ(cat->listRpcs.size(), 129u);
    // Of the arguments 0 to 199 the newest 128 stay, so the oldest one left is 200 - 128 = 72.
    EXPECT_EQ(cat->listRpcs.front().listArgs, core::NetArgs{NetValue(72)});
    EXPECT_EQ(cat->listRpcs.back().method, "IncBetRPC");
}

TEST_F(FakeRoomServiceTest, ARoomLeftSendsNothingMore) {
    auto ann = InRoom("12345");
    auto bob = InRoom("12345");
    // No frame runs between this call and bob's leaving, so the call is still waiting for him when
    // he goes.
    ASSERT_TRUE((*ann)->Rpc(core::LOBBY_VIEW_ID, "HideButtonRPC", RpcTarget::All, RpcBuffering::No));
    (*bob)->LeaveRoom();  // the call is queued for bob but bob has left
    Frames(2);
    EXPECT_TRUE(bob->RpcMethods().empty());
    EXPECT_FALSE((*bob)->Rpc(core::LOBBY_VIEW_ID, "HideButtonRPC", RpcTarget::All, RpcBuffering::No));
}

TEST_F(FakeRoomServiceTest, ConnectionLossReachesTheLoserAndTheOthersSeeALeave) {
    auto ann = InRoom("12345");
    auto bob = InRoom("12345");
    auto idle = Peer();
    Fake(*bob).SimulateConnectionLost();
    Frames(1);
    EXPECT_EQ(bob->iConnectionLost, 1);
    EXPECT_FALSE((*bob)->IsConnected());
    // To the rest of the room a lost connection looks like an ordinary leave of actor 2.
    EXPECT_EQ(ann->listLeft, std::vector<int>{2});

    server.Shutdown();
    Frames(1);
    EXPECT_EQ(ann->iConnectionLost, 1);
    EXPECT_EQ(idle->iConnectionLost, 1);
    EXPECT_EQ(bob->iConnectionLost, 1);  // already gone: no second notice
}

TEST_F(FakeRoomServiceTest, TheBackgroundTimeoutCountsOnTheWallClock) {
    // Time now moves only through AdvanceVirtualWallClock, so an absence of 421 seconds costs the
    // test no waiting.
    engine.SetVirtualWallClock(true);
    struct Row { float fTimeout; double fAway; bool isLost; };
    // Each timeout is tried with an absence on either side of it: 14 and 16 seconds against 15,
    // 400 and 421 against 420.
    for (Row row : {Row{15, 14, false}, Row{15, 16, true}, Row{420, 400, false}, Row{420, 421, true}}) {
        SCOPED_TRACE(row.fAway);
        // A new peer for each row, so that its count of lost connections starts at zero.
        auto peer = InRoom("12345");
        (*peer)->SetBackgroundTimeout(row.fTimeout);
        (*peer)->OnAppPause(true);
        engine.AdvanceVirtualWallClock(row.fAway);
        (*peer)->OnAppPause(false);
        Frames(1);
        EXPECT_EQ(peer->iConnectionLost, row.isLost ? 1 : 0);
        EXPECT_EQ((*peer)->InRoom(), !row.isLost);
    }
}

TEST_F(FakeRoomServiceTest, PingAndPlayersOnlineAreScripted) {
    auto ann = InRoom("12345");
    auto bob = InRoom("12345");
    Fake(*ann).SetPing(700);
    EXPECT_EQ((*ann)->GetPing(), 700);
    EXPECT_EQ((*bob)->CountOfPlayersOnline(), 2);
}

}  // namespace
