// The online lobby on the fake room service: finding or opening a room, the players' cards,
// the countdown and the start on every device, friends rooms with their code, the service's
// refusals, and what the relays do with messages a peer should not have sent.

#include <array>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "ads/VM_AdMobAd.h"
#include "classic/LudoInGameScript.h"
#include "engine/Random.h"
#include "classic/PlayerScript.h"
#include "core/Service.h"
#include "core/Util.h"
#include "engine/Scenes.h"
#include "online/HeroScript.h"
#include "online/OnLineContainerScript.h"
#include "online/OnlineRoom.h"
#include "platform/headless/FakeRoomServer.h"
#include "platform/headless/FakeRoomService.h"
#include "platform/headless/Harness.h"
#include "scenes/LudoInGameScene.h"
#include "storage/PlayerProfile.h"
#include "storage/Settings.h"

namespace {

using online::HeroScript;
using online::OnLineContainerScript;
using storage::PlayerProfile;
using storage::Settings;

// Another player's device, reduced to its room client: it joins, publishes its card and
// creates its relay as a lobby would.
struct OtherPlayer {
    std::unique_ptr<platform::FakeRoomService> service;
    int Actor() const { return service->LocalPlayer().iActorNumber; }
    // The view id of the relay this player created, or 0 while it has none.
    int ViewId() const {
        for (const core::NetObject& object : service->Objects()) {
            if (object.isMine) return object.iViewId;
        }
        return 0;
    }
};

class LobbyTest : public testing::Test {
protected:
    void SetUp() override {
        ads::VM_AdMobAd::Reset();
        harness = std::make_unique<platform::Harness>();
        // Every client in a test, this one and the others, is built on the same server object,
        // which is how they meet in rooms.
        service = std::make_unique<platform::FakeRoomService>(server, harness->Engine().Events());
        core::Service<core::IMultiplayerService>::Install(service.get());
        PlayerProfile::SetPlayerName("Asha");
        PlayerProfile::SetCoins(700);
        scenes::RegisterLudoInGameScene();
        engine::Scenes::Register("MainMenu", [](engine::Node&) {});
        Util::SetLogListener([this](Util::LogLevel, std::string_view line) { listLog.emplace_back(line); });
    }
    // Unwinds in order: the log listener captures this fixture and goes first, the other clients
    // go before the harness whose event queue they were given, and the service stays installed
    // until the harness and its scene are gone. The settings and profile fields are static, so
    // they are put back by hand or they would leak into the next test.
    void TearDown() override {
        Util::SetLogListener({});
        others.clear();
        harness.reset();
        core::Service<core::IMultiplayerService>::Install(nullptr);
        service.reset();
        Settings::isOnLineMode = false;
        Settings::isDisconnet = false;
        Settings::dicOnlinePlayers.clear();
        PlayerProfile::RoomCode.reset();
        ads::VM_AdMobAd::Reset();
    }

    // The match screen in online mode: random, or friends creating / joining `code`.
    void Open(bool isFriends, bool isCreate = true, const std::string& code = "") {
        // The mode flags are set before the scene loads, because the lobby acts on them as it
        // starts. An empty code leaves the stored RoomCode as it was.
        PlayerProfile::IsFriendMode = isFriends;
        PlayerProfile::IsCreateRoom = isCreate;
        if (!code.empty()) PlayerProfile::RoomCode = code;
        Settings::EnterOnlinePlay();
        harness->LoadScene("LudoInGame");
        harness->Frame();
        // Taken afresh on each call, since a test may open the screen twice and the earlier
        // pointers belong to the earlier scene.
        game = classic::LudoInGameScript::Instance;
        ASSERT_NE(game, nullptr);
        lobby = dynamic_cast<OnLineContainerScript*>(game->onLineContainerScript);
        ASSERT_NE(lobby, nullptr);
    }

    // Brings another client into the room by running frames between the steps, as the fake service
    // answers over frames and not within the call. The name, stake and avatar are set before
    // joining, so the card is complete when the others first see the player.
    OtherPlayer& Join(const std::string& name, const std::string& room, const std::string& version = "1.16") {
        others.push_back({std::make_unique<platform::FakeRoomService>(server, harness->Engine().Events())});
        OtherPlayer& other = others.back();
        other.service->Connect(version);
        harness->Frames(3);
        other.service->SetLocalPlayerProperties({{"name", name}, {"coinValues", 70}, {"avatarIndex", 3}});
        other.service->JoinRoom(room);
        harness->Frames(2);
        // A refused join leaves the client outside any room, so it creates no relay; the caller
        // checks InRoom() where it matters.
        if (other.service->InRoom()) other.service->Instantiate(HeroScript::TEMPLATE_NAME, {});
        harness->Frames(2);
        return other;
    }

    // A room another player made under `code`: connected, created, its frames run.
    std::unique_ptr<platform::FakeRoomService> RoomMadeElsewhere(const std::string& code,
                                                                 core::RoomOptions options = {4, false, true},
                                                                 const std::string& version = "1.16") {
        // The caller must keep the returned client: it is the player holding the room. It creates
        // no relay by itself, so a test that wants to see the creator's card calls Instantiate on
        // it.
        auto creator = std::make_unique<platform::FakeRoomService>(server, harness->Engine().Events());
        creator->Connect(version);
        harness->Frames(3);
        creator->CreateRoom(code, options);
        harness->Frames(2);
        return creator;
    }

    std::string RoomName() const { return service->CurrentRoom() != nullptr ? service->CurrentRoom()->name : ""; }
    bool Shown(engine::Node* node) const { return node != nullptr && node->ActiveInHierarchy(); }
    bool WaitFor(const std::function<bool()>& cond, double seconds) { return harness->RunUntil(cond, seconds); }
    // Counts the log lines that contain the text, not its occurrences within a line.
    int Logged(const std::string& part) const {
        int n = 0;
        for (const std::string& line : listLog) n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    // The live match screen (none once the lobby has gone to the main menu).
    bool MatchStarted() const {
        // Asks for the live instance instead of using `game`, which may point into a scene that
        // has been left.
        const classic::LudoInGameScript* live = classic::LudoInGameScript::Instance;
        return live != nullptr && !live->Players.empty();
    }

    platform::FakeRoomServer server;
    std::unique_ptr<platform::Harness> harness;
    std::unique_ptr<platform::FakeRoomService> service;
    std::deque<OtherPlayer> others;  // references stay valid as players join
    std::vector<std::string> listLog;
    classic::LudoInGameScript* game = nullptr;
    OnLineContainerScript* lobby = nullptr;
};

TEST_F(LobbyTest, ThreeRandomJoinsThenAPublicRoomOfItsOwnWhoseLonePlayerTimesOut) {
    Open(false);
    ASSERT_TRUE(WaitFor([&] { return service->InRoom(); }, 10));
    // Two retries 1.5 to 2.5 s apart came before the room of its own.
    EXPECT_GE(harness->Now(), 3.0);
    // Two waits of at most 2.5 s make 5.0 s; the other half second leaves room for connecting and
    // for the frames in between.
    EXPECT_LE(harness->Now(), 5.5);
    const core::RoomInfo* room = service->CurrentRoom();
    EXPECT_EQ(room->name.size(), 6u);
    EXPECT_TRUE(room->isVisible);
    EXPECT_TRUE(service->IsMasterClient());
    harness->Frames(3);
    EXPECT_TRUE(Shown(lobby->m_TimerBox));
    EXPECT_NEAR(lobby->fWaitingTime, 45.0f, 1.0f);
    // A countdown from 45 s reads 00:4x for its first seconds, so the check does not depend on the
    // exact frame.
    EXPECT_EQ(lobby->lbl_Timer->Text().substr(0, 4), "00:4");
    EXPECT_FALSE(Shown(lobby->m_GoButton));  // alone in the room

    // The 60 s limit outlasts the 45 s countdown.
    ASSERT_TRUE(WaitFor([&] { return Shown(lobby->m_TimeOutScreen); }, 60));
    EXPECT_FALSE(MatchStarted());
    // No match started, so no stake was taken.
    EXPECT_EQ(PlayerProfile::Coins(), 700);
    harness->PressBack();  // the time-out screen's way out
    harness->Frames(2);
    EXPECT_EQ(harness->CurrentScene(), "MainMenu");
    EXPECT_FALSE(service->IsConnected());
}

// Follows one random room from joining to the first turn with a second player present, checking
// cards, prize, pot and coins on the way. Both start with a stake of 70, and only the local player
// raises it.
TEST_F(LobbyTest, TwoPlayersInARandomRoomStartTogetherAndPayTheirStakes) {
    Open(false);
    ASSERT_TRUE(WaitFor([&] { return service->InRoom(); }, 10));
    OtherPlayer& bruno = Join("Bruno", RoomName());
    ASSERT_TRUE(bruno.service->InRoom());
    harness->Frames(2);
    EXPECT_EQ(lobby->Me_Parent->ChildCount(), 1u);
    EXPECT_EQ(lobby->Opp_Parent->ChildCount(), 1u);
    auto* opponent = dynamic_cast<HeroScript*>(lobby->Opp_Parent->ChildAt(0));
    ASSERT_NE(opponent, nullptr);
    EXPECT_EQ(opponent->strPlayerName, "Bruno");
    // Join publishes avatarIndex 3, which the card turns into this sprite name.
    EXPECT_EQ(opponent->spr_Avatar->SpriteName(), "UserIcon_03");
    EXPECT_TRUE(Shown(lobby->m_GoButton));  // random rooms: everyone may start
    // 126 is nine tenths of the 140 that two stakes of 70 make.
    EXPECT_EQ(lobby->lbl_Reward->Text(), "1st : 126 , 2nd : 0 ");

    // Raising the stake reaches the other device too.
    harness->Tap(lobby->my_HeroScript->m_IncBetButton);
    harness->Frames(2);
    EXPECT_EQ(lobby->my_HeroScript->iBetValues, 140);
    // Doubling the stake from 70 to 140 doubles the first prize shown, from 126 to 252.
    EXPECT_EQ(lobby->lbl_Reward->Text(), "1st : 252 , 2nd : 0 ");

    // At 10 s left the room closes and the stakes go into the pot; 5 s later the match starts.
    ASSERT_TRUE(WaitFor([&] { return Shown(lobby->m_PotBox); }, 40));
    EXPECT_FALSE(service->CurrentRoom()->isOpen);
    // Once the stakes are in the pot they can no longer be changed.
    EXPECT_FALSE(Shown(lobby->my_HeroScript->m_IncBetButton));
    ASSERT_TRUE(WaitFor([&] { return MatchStarted(); }, 10));
    // Asha's raised 140 and Bruno's 70.
    EXPECT_EQ(lobby->lbl_PotTotal->Text(), "210");
    EXPECT_FALSE(Shown(lobby));
    // 700 less the stake of 140: the coins are taken by the time the match has started.
    EXPECT_EQ(PlayerProfile::Coins(), 560);
    EXPECT_EQ(Settings::PlayerBetAmounts, 140);
    EXPECT_EQ(Settings::MaxOnLinePlayers, 2);
    // The local player sits at the bottom left; the creator (first relay) has the first turn.
    ASSERT_EQ(game->Players.size(), 2u);
    classic::PlayerScript* local = nullptr;
    for (classic::PlayerScript* seat : game->Players) {
        if (seat->isMine) local = seat;
    }
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->Name(), "BluePlayer");
    EXPECT_EQ(game->SelectedPlayer, local);
    EXPECT_EQ(local->PlayerName, "Asha");
}

TEST_F(LobbyTest, FriendsRoomShowsAndSharesItsFiveDigitCodeAndOnlyTheMasterMayStart) {
    Open(true, true);
    ASSERT_TRUE(WaitFor([&] { return service->InRoom(); }, 5));
    const std::string code = RoomName();
    ASSERT_EQ(code.size(), 5u);
    // Hidden, unlike the room made for random play, so friends come in by the code.
    EXPECT_FALSE(service->CurrentRoom()->isVisible);
    EXPECT_EQ(lobby->lbl_RoomCode->Text(), code);
    EXPECT_TRUE(Shown(lobby->m_RoomCodeBox));
    EXPECT_FALSE(Shown(lobby->m_Header));
    harness->Frames(2);
    // A friends room waits 420 s, that is 7 minutes, against 45 s for a random one.
    EXPECT_NEAR(lobby->fWaitingTime, 420.0f, 1.0f);
    EXPECT_EQ(lobby->lbl_Timer->Text().substr(0, 3), "06:");  // 07:00 on its first tick
    harness->Tap(lobby->m_ShareButton);
    harness->Frames(2);
    ASSERT_EQ(harness->Shares().All().size(), 1u);
    EXPECT_EQ(harness->Shares().All().back().subject, "Install and Play Ludo Parvel");
    // The code must stand in quotation marks in the shared text; a bare number would fail here.
    EXPECT_NE(harness->Shares().All().back().text.find("\"" + code + "\""), std::string::npos);

    Join("Bruno", code);
    harness->Frames(2);
    EXPECT_TRUE(Shown(lobby->m_GoButton));
    // The creator's back offers the quit dialog first; No keeps the room.
    harness->Advance(10.5);
    ASSERT_TRUE(Shown(lobby->m_BackButton));
    harness->Tap(lobby->m_BackButton);
    EXPECT_TRUE(Shown(lobby->m_QuitRoomDialog));
    // The back key answers the open dialog as No would: it closes and the player stays in the
    // room.
    harness->PressBack();
    harness->Frames(1);
    EXPECT_FALSE(Shown(lobby->m_QuitRoomDialog));
    EXPECT_TRUE(service->InRoom());

    harness->Tap(lobby->m_GoButton);
    ASSERT_TRUE(WaitFor([&] { return MatchStarted(); }, 10));
    // 700 less the untouched stake of 70.
    EXPECT_EQ(PlayerProfile::Coins(), 630);
}

// Replays the random draws to force a clash of codes. The generator's state is saved, one visit
// shows which code those draws give, another client takes that code, and the state is restored for
// the second visit.
TEST_F(LobbyTest, AFriendsRoomWhoseDrawnCodeIsTakenDrawsAnotherInsteadOfRefusing) {
    // The same draws twice: the first time finds the code the lobby draws, the second time
    // another player holds that code already.
    const std::array<uint64_t, 4> draws = engine::Random::State();
    Open(true, true);
    ASSERT_TRUE(WaitFor([&] { return service->InRoom(); }, 5));
    const std::string taken = RoomName();
    // It also leaves the first room, so that the name is free for the other client to create.
    service->Disconnect();  // the second visit connects again, as the first did
    harness->Frames(2);
    auto holder = RoomMadeElsewhere(taken);
    ASSERT_TRUE(holder->InRoom());

    // Restored right before the second visit, so draws made while the holder set up its room
    // cannot shift the sequence.
    engine::Random::SetState(draws);
    Open(true, true);
    ASSERT_TRUE(WaitFor([&] { return service->InRoom(); }, 5));
    // Exactly one clash: the draw after it gives a free code. The log covers both visits, so the
    // first one must have passed without a clash too.
    EXPECT_EQ(Logged("already exists"), 1) << "the first draw met the taken code";
    EXPECT_NE(RoomName(), taken);
    EXPECT_EQ(RoomName().size(), 5u);
    EXPECT_EQ(lobby->lbl_RoomCode->Text(), RoomName()) << "the code box shows the room really made";
    // The player is not told about the clash.
    EXPECT_TRUE(harness->Alerts().All().empty());
}

TEST_F(LobbyTest, AJoiningFriendNeverSeesGo) {
    auto creator = RoomMadeElsewhere("24680");
    // Without this relay the creator would have no card, and the wait below for one child in
    // Opp_Parent would run out.
    creator->Instantiate(HeroScript::TEMPLATE_NAME, {});
    Open(true, false, "24680");
    ASSERT_TRUE(WaitFor([&] { return service->InRoom() && lobby->Opp_Parent->ChildCount() == 1; }, 5));
    // Gives the button and the timer a full second in which they could wrongly appear.
    harness->Advance(1.0);
    EXPECT_FALSE(service->IsMasterClient());
    EXPECT_FALSE(Shown(lobby->m_GoButton));
    EXPECT_FALSE(Shown(lobby->m_TimerBox));  // the creator runs the countdown
}

// Three players are in the room: its creator, the local player and Bruno. When the creator leaves,
// the role of master passes to the local player, who joined next and has shown no timer until
// then.
TEST_F(LobbyTest, WhenTheCountdownsRunnerLeavesTheNewMasterRunsItSoTheRoomStillStarts) {
    auto creator = RoomMadeElsewhere("24680");
    creator->Instantiate(HeroScript::TEMPLATE_NAME, {});
    Open(true, false, "24680");
    ASSERT_TRUE(WaitFor([&] { return service->InRoom() && lobby->Opp_Parent->ChildCount() == 1; }, 5));
    Join("Bruno", "24680");
    harness->Frames(2);
    EXPECT_FALSE(Shown(lobby->m_TimerBox));
    creator->LeaveRoom();
    harness->Frames(3);
    EXPECT_TRUE(service->IsMasterClient());
    // The timer box marks who runs the countdown. Even a full 420 s countdown reaches 10 s after
    // 410 s, and a start about 5 s later still falls within the 420 s allowed below.
    EXPECT_TRUE(Shown(lobby->m_TimerBox));
    // The creator's card is gone and Bruno's is left.
    EXPECT_EQ(lobby->Opp_Parent->ChildCount(), 1u);
    // With two players left the room starts by itself when the countdown reaches 10 s.
    ASSERT_TRUE(WaitFor([&] { return MatchStarted(); }, 420));
    EXPECT_EQ(game->Players.size(), 2u);
}

TEST_F(LobbyTest, ThePotCountsEveryStakeOnceHoweverManyPlayersTapGo) {
    Open(false);
    ASSERT_TRUE(WaitFor([&] { return service->InRoom(); }, 10));
    OtherPlayer& bruno = Join("Bruno", RoomName());
    harness->Frames(2);
    harness->Tap(lobby->m_GoButton);
    // Sends the message of a second tap on Go while the first is already at work, as when two
    // players press the button almost together.
    bruno.service->Rpc(core::LOBBY_VIEW_ID, "HideButtonRPC", core::RpcTarget::All, core::RpcBuffering::No, {});
    harness->Advance(3.0);  // both coin flights have landed
    // Two stakes of 70 counted once each; counting them for both taps would give 280.
    EXPECT_EQ(lobby->iPotTotal, 140);
    EXPECT_EQ(lobby->lbl_PotTotal->Text(), "140");
}

TEST_F(LobbyTest, TheServiceRefusalsReachThePlayerAndLeadHome) {
    // A full room, a closed room and one of another version, beside a code nobody made.
    auto owner = RoomMadeElsewhere("11111", {1, false, true});
    // The options decide the refusal: a limit of 1 is filled by the creator alone, and a false
    // third value makes a closed room. The three clients stay in scope for the whole loop, so
    // their rooms last through every row.
    auto closer = RoomMadeElsewhere("22222", {4, false, false});
    auto older = RoomMadeElsewhere("33333", {4, false, true}, "1.15");
    struct Row { const char* code; const char* message; };
    // The last row types a code in small letters and expects capitals in the message: the lobby
    // changes the case before it asks for the room.
    for (Row row : {Row{"55555", "Room \"55555\" does not exist"}, Row{"11111", "Room \"11111\" is full"},
                    Row{"22222", "Room \"22222\" is closed"}, Row{"33333", "Room \"33333\" is for another game version"},
                    Row{"ab123", "Room \"AB123\" does not exist"}}) {
        SCOPED_TRACE(row.code);
        // Alerts pile up over the rows, so a new one is recognised by the count growing past this
        // value, not by the list being non-empty.
        const size_t iBefore = harness->Alerts().All().size();
        Open(true, false, row.code);
        ASSERT_TRUE(WaitFor([&] { return harness->Alerts().All().size() > iBefore; }, 5));
        EXPECT_EQ(harness->Alerts().All().back().title, "Error");
        EXPECT_EQ(harness->Alerts().All().back().message, row.message);
        EXPECT_EQ(harness->Alerts().All().back().positive, "Ok");
        harness->AnswerAlert("Ok");
        harness->Frames(2);
        EXPECT_EQ(harness->CurrentScene(), "MainMenu");
        EXPECT_FALSE(service->InRoom());
        // A refusal must not leave a half-started match behind on the way home.
        EXPECT_FALSE(MatchStarted());
    }
}

// A started match of the local player (first turn) and Bruno, from the real lobby.
class PeerFaultTest : public LobbyTest {
protected:
    // Leaves Asha at the start of her turn, waiting to roll, with `local` and `remote` pointing at
    // the two seats. The fault tests compare against exactly this state, so it is asserted here
    // and not assumed.
    void StartTwoPlayerMatch() {
        Open(true, true);
        ASSERT_TRUE(WaitFor([&] { return service->InRoom(); }, 5));
        Join("Bruno", RoomName());
        harness->Frames(2);
        harness->Tap(lobby->m_GoButton);
        ASSERT_TRUE(WaitFor([&] { return MatchStarted(); }, 10));
        harness->Advance(3.5);  // the loading panel goes
        // The conditional picks which of the two pointers receives the seat, so one pass fills
        // both.
        for (classic::PlayerScript* seat : game->Players) (seat->isMine ? local : remote) = seat;
        ASSERT_NE(local, nullptr);
        ASSERT_NE(remote, nullptr);
        ASSERT_EQ(game->SelectedPlayer, local);
        ASSERT_EQ(local->turnStep, classic::PlayerScript::TurnStep::AwaitRoll);
    }
    // Bruno is the first client to join, so this is valid only after StartTwoPlayerMatch.
    platform::FakeRoomService& Bruno() { return *others.front().service; }
    // The view id of Asha's own relay, which the test uses to send messages in her name; 0 if she
    // has none.
    int LocalViewId() const {
        for (const core::NetObject& object : service->Objects()) {
            if (object.isMine) return object.iViewId;
        }
        return 0;
    }
    classic::PlayerScript* local = nullptr;
    classic::PlayerScript* remote = nullptr;
};

// Bruno's client sends bad messages one at a time, and each must be logged for its own reason and
// change nothing in either seat.
TEST_F(PeerFaultTest, ForgedOrOutOfRangeOrOutOfTurnMessagesAreLoggedAndIgnored) {
    StartTwoPlayerMatch();
    const int brunoView = others.front().ViewId();
    struct Row { int iView; const char* method; core::NetArgs args; const char* logged; };
    // The expected text also fixes the order of the checks. A roll of 7 in Asha's turn must be
    // reported as out of range, so the value is judged before the turn; a roll of 5 is a proper
    // value and gets as far as the turn check. In the same way 75 is no stake at all, while 140 is
    // one but comes too late.
    const Row rows[] = {
        {LocalViewId(), "RollDaiOnTapRPC", {6}, "does not own the relay"},   // speaking for Asha
        {LocalViewId(), "PlayerCallBackRPC", {3}, "does not own the relay"},
        {brunoView, "RollDaiOnTapRPC", {7}, "out of range"},
        {brunoView, "RollDaiOnTapRPC", {0}, "out of range"},
        {brunoView, "GotuOnTapRPC", {std::string("4")}, "not a token name"},
        {brunoView, "IncBetRPC", {75}, "not a stake"},
        {brunoView, "IncBetRPC", {140}, "stakes are locked"},
        {brunoView, "RollDaiOnTapRPC", {5}, "out of turn"},  // Asha's turn
        {brunoView, "GotuOnTapRPC", {std::string("1")}, "out of turn"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.method) + " " + row.logged);
        // Cleared for each row, because several rows expect the same text and the count must be
        // exactly one.
        listLog.clear();
        Bruno().Rpc(row.iView, row.method, core::RpcTarget::All, core::RpcBuffering::No, row.args);
        harness->Frames(3);
        EXPECT_EQ(Logged(row.logged), 1);
        // The turn must stay with Asha, still waiting for her roll, and Bruno's seat must stay
        // idle; otherwise the next row would start from another state.
        EXPECT_EQ(game->SelectedPlayer, local);
        EXPECT_EQ(local->turnStep, classic::PlayerScript::TurnStep::AwaitRoll);
        EXPECT_EQ(remote->turnStep, classic::PlayerScript::TurnStep::Idle);
    }
    EXPECT_TRUE(Settings::dicOnlinePlayers.empty());  // the registry is emptied when the match starts
    // The match goes on: Asha rolls, the room hands the roll back, and the turn runs as usual.
    harness->Tap(local->m_Button);
    // Shows that the rejected messages did not block the relay: a proper roll still gets through.
    EXPECT_TRUE(WaitFor([&] { return local->turnStep == classic::PlayerScript::TurnStep::Rolling; }, 1.0));
}

// Two players share the name Sam, so removing a seat by name could take the wrong one. The seats
// are told apart by the owner's actor number.
TEST_F(LobbyTest, APlayerWhoLeavesTakesTheirOwnSeatEvenWhenAnotherHasTheSameName) {
    Open(true, true);
    ASSERT_TRUE(WaitFor([&] { return service->InRoom(); }, 5));
    OtherPlayer& first = Join("Sam", RoomName());
    OtherPlayer& second = Join("Sam", RoomName());
    harness->Frames(2);
    harness->Tap(lobby->m_GoButton);
    ASSERT_TRUE(WaitFor([&] { return MatchStarted(); }, 10));
    harness->Advance(3.5);
    ASSERT_EQ(game->Players.size(), 3u);
    // Both actor numbers are read while the players are still in the room.
    const int iLeaver = second.Actor();
    const int iStayer = first.Actor();
    second.service->LeaveRoom();
    harness->Frames(3);
    // Three seats less one. The loop below checks which seat went, since the count alone would
    // also fit the wrong Sam.
    ASSERT_EQ(game->Players.size(), 2u);
    bool isStayerSeated = false;
    for (classic::PlayerScript* seat : game->Players) {
        EXPECT_NE(seat->iOwnerId, iLeaver);
        isStayerSeated = isStayerSeated || seat->iOwnerId == iStayer;
    }
    EXPECT_TRUE(isStayerSeated);
    // Two players are still seated, so the match goes on.
    EXPECT_FALSE(game->isGameOver);
}

}  // namespace
