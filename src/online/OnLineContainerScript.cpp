/*
 * Runs the waiting room of an online match, from connecting to the moment the stakes are paid and
 * the game begins. Service events lead from the lobby into a random, created or named room;
 * OnUpdate then starts the countdown on one device and refreshes the player cards when a flag in
 * Settings asks for it. The countdown sends two lobby calls to everyone: HideButtonRPC locks the
 * stakes and fills the pot, and TimeOverAndStartGameRPC starts the match or shows the time-out
 * screen. The flags isSendHideButtonRPC, isSendGameStartRPC and isRoomClosed keep these steps from
 * being repeated.
 */
#include "online/OnLineContainerScript.h"

#include <cmath>
#include <cstdio>

#include "audio/SoundManager.h"
#include "core/BuildConfig.h"
#include "core/IAlertDialog.h"
#include "core/IShare.h"
#include "core/Service.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "online/HeroScript.h"
#include "online/OnlineRoom.h"
#include "storage/Constants.h"
#include "storage/PlayerProfile.h"
#include "storage/Settings.h"

namespace online {

using storage::PlayerProfile;
using storage::Settings;

namespace {

constexpr float WAITING_STEP_SECONDS = 0.5f;
constexpr float FIRST_WAITING_STEP = 0.2f;
constexpr float HIDE_WHEN_LEFT = 10.0f;   // the room closes and the start sequence begins
// Below this the room closes even if too few players came for the start sequence.
constexpr float CLOSE_WHEN_LEFT = 3.0f;
// Used while waiting in a random room, and in both modes once the match starts.
constexpr float RANDOM_BACKGROUND_SECONDS = 15.0f;
constexpr float CARD_SPACING = 320.0f;

// Looked up afresh at each use and possibly null, so callers test the result before using it.
core::IMultiplayerService* Rooms() { return core::Service<core::IMultiplayerService>::Get(); }

// Accepts null, so a node that was not assigned is skipped.
void SetShown(engine::Node* node, bool isShown) {
    if (node != nullptr) node->SetActive(isShown);
}

bool IsUp(const engine::Node* node) { return node != nullptr && node->ActiveSelf(); }

void PlayTap() { audio::SoundManager::Get().PlayAudio(audio::SoundManager::BOTTON_TAP_SOUND); }

// Cuts the fraction off instead of rounding: a stake of 70 at 1.05 gives 73.5 and so 73.
int Truncated(int bet, float factor) { return static_cast<int>(static_cast<float>(bet) * factor); }

}  // namespace

// Covers the case where the object goes away without OnDestroyed having run. isListening tells
// whether the service still holds this pointer, so the listener is removed once.
OnLineContainerScript::~OnLineContainerScript() {
    if (isListening) {
        if (core::IMultiplayerService* rooms = Rooms()) rooms->RemoveListener(this);
    }
}

bool OnLineContainerScript::IsFriendMode() const { return PlayerProfile::IsFriendMode; }
bool OnLineContainerScript::IsCreator() const { return PlayerProfile::IsFriendMode && PlayerProfile::IsCreateRoom; }

// [SECTION] Lifecycle

void OnLineContainerScript::OnCreated() {
    if (SFSVersion.empty()) SFSVersion = core::BuildConfig::GAME_VERSION;
    if (core::IMultiplayerService* rooms = Rooms()) {
        rooms->AddListener(this);
        isListening = true;
    }
}

void OnLineContainerScript::OnDestroyed() {
    if (isListening) {
        if (core::IMultiplayerService* rooms = Rooms()) rooms->RemoveListener(this);
        isListening = false;
    }
}

// Puts the screen back to its first state and restarts the timers for the back button and the
// waiting text. Each CancelInvoke before an Invoke keeps a second showing from leaving two timers
// of the same name running.
void OnLineContainerScript::OnShown() {
    SetShown(lbl_Connecting, false);
    SetShown(m_GoButton, false);
    SetShown(m_VersusBg, false);
    SetShown(m_PotBox, false);
    isSendGameStartRPC = false;
    for (engine::Node* test : {static_cast<engine::Node*>(lbl_TestState), static_cast<engine::Node*>(lbl_TestPing),
                               static_cast<engine::Node*>(lbl_TestCounts)}) {
        SetShown(test, Settings::isForTestingMode);
    }
    SetShown(m_BackButton, false);
    CancelInvoke("ShowBackButton");
    Invoke("ShowBackButton", BACK_BUTTON_DELAY, [this] { ShowBackButton(); });
    iIndex = 0;
    if (lbl_PlayerName != nullptr) lbl_PlayerName->SetText(PlayerProfile::PlayerName());
    core::IMultiplayerService* rooms = Rooms();
    // If the lobby was joined before this screen appeared, its event is not awaited: the handler
    // is called by hand to start looking for a room.
    if (rooms != nullptr && rooms->IsInLobby()) OnJoinedLobby();
    if (lbl_Waiting != nullptr) lbl_Waiting->SetText(listWaitig.front());
    SetShown(m_TimerBox, false);
    CancelInvoke("UpdateWaiting");
    Invoke("UpdateWaiting", FIRST_WAITING_STEP, [this] { UpdateWaiting(); });
    if (rooms != nullptr) {
        // Joining the lobby is left to OnConnectedToMaster, which asks for it explicitly.
        rooms->SetAutoJoinLobby(false);
        // In friend mode the timeout is as long as the whole wait for friends; a random room gets
        // 15 seconds.
        rooms->SetBackgroundTimeout(IsFriendMode() ? FRIENDS_WAIT_SECONDS : RANDOM_BACKGROUND_SECONDS);
    }
}

void OnLineContainerScript::OnStarted() {
    // Must be set before ShowMsg starts, because the routine uses it as an index into listMsg. The
    // random start varies the first tip.
    iMsgIndex = engine::Random::Range(0, static_cast<int>(listMsg.size()));
    StartRoutine(ShowMsg());
    SetShown(m_RoomCodeBox, false);
    SetShown(m_Header, !IsFriendMode());
    fWaitingTime = IsFriendMode() ? FRIENDS_WAIT_SECONDS : RANDOM_WAIT_SECONDS;
    if (lbl_PotTotal != nullptr) lbl_PotTotal->SetText("0");
    BetIncDecCallBack(BET_VALUES);
    SetShown(lbl_Connecting, false);
    SetShown(m_GoButton, false);
    SetShown(m_VersusBg, false);
    // The handlers pass their own button, and a non-null node is what makes BackButtonTap and
    // NoQuitButtonTap play the tap sound; OnBackKey passes null instead.
    if (m_TimeOutOkButton != nullptr) m_TimeOutOkButton->SetOnTap([this] { BackButtonTap(m_TimeOutOkButton); });
    if (m_BackButton != nullptr) m_BackButton->SetOnTap([this] { BackButtonTap(m_BackButton); });
    if (m_GoButton != nullptr) m_GoButton->SetOnTap([this] { GoButtonTap(m_GoButton); });
    if (m_ShareButton != nullptr) m_ShareButton->SetOnTap([this] { ShareButtonTap(m_ShareButton); });
    if (m_YesQuitButton != nullptr) m_YesQuitButton->SetOnTap([this] { YesQuitButtonTap(m_YesQuitButton); });
    if (m_NoQuitButton != nullptr) m_NoQuitButton->SetOnTap([this] { NoQuitButtonTap(m_NoQuitButton); });
    if (lbl_ServerVersion != nullptr) lbl_ServerVersion->SetText("Server v" + SFSVersion);
}

void OnLineContainerScript::OnUpdate(float /*dt*/) {
    core::IMultiplayerService* rooms = Rooms();
    if (rooms == nullptr) return;
    if (ConnectInUpdate && AutoConnect && !rooms->IsConnected()) {
        // Cleared before connecting, so the request goes out once and not on each frame until the
        // connection stands.
        ConnectInUpdate = false;
        rooms->Connect(SFSVersion);
        SetShown(lbl_Connecting, true);
        SetShown(m_VersusBg, false);
    }
    const core::RoomInfo* current = rooms->CurrentRoom();
    if (Settings::isForTestingMode) {
        if (lbl_TestState != nullptr) lbl_TestState->SetText(core::NetConnectionStateName(rooms->ConnectionState()));
        if (lbl_TestPing != nullptr) lbl_TestPing->SetText(std::to_string(rooms->GetPing()));
        if (lbl_TestCounts != nullptr) {
            std::string online = std::to_string(rooms->CountOfPlayersOnline());
            lbl_TestCounts->SetText(current != nullptr ? online + " users are online , " +
                                                             std::to_string(current->PlayerCount()) +
                                                             " users in same room"
                                                       : online + " users are online");
        }
    }
    // The player alone in a room runs its countdown; so does a player the room makes master
    // when the one running it leaves, or the others would wait for ever.
    if (current != nullptr && !isSetMasterClient && !isSendGameStartRPC &&
        (current->PlayerCount() == 1 || rooms->IsMasterClient())) {
        // Set first, so the following frames do not start the countdown over again.
        isSetMasterClient = true;
        isSendHideButtonRPC = false;
        // A player alone in the room may not be its master yet and claims the role here.
        if (!rooms->IsMasterClient()) rooms->SetMasterClient(rooms->LocalPlayer().iActorNumber);
        StartCountdown();
    }
    // The flag gathers changes from elsewhere, so several of them within a frame cost one rebuild
    // of the cards.
    if (Settings::isUpdateOnlinePlayerList) UpdateOnlinePlayerUI();
}

// Starts from the full waiting time, also on a device that takes over from a player who left.
// UpdateTimer cancels a pending tick before it schedules the next, so a restart leaves one chain
// of ticks.
void OnLineContainerScript::StartCountdown() {
    fWaitingTime = IsFriendMode() ? FRIENDS_WAIT_SECONDS : RANDOM_WAIT_SECONDS;
    UpdateTimer();
    SetShown(m_TimerBox, true);
    if (lbl_Timer != nullptr) lbl_Timer->SetText(GetTimeInString());
}

// [SECTION] Service events

void OnLineContainerScript::PublishPlayer() {
    if (core::IMultiplayerService* rooms = Rooms()) {
        rooms->SetLocalPlayerProperties({{"name", PlayerProfile::PlayerName()},
                                         {"coinValues", BET_VALUES},
                                         {"avatarIndex", PlayerProfile::AvatarIndex()}});
    }
}

void OnLineContainerScript::OnConnectedToMaster() {
    if (core::IMultiplayerService* rooms = Rooms()) rooms->JoinLobby();
}

// Chooses the way into a room: a random one, an own one under a drawn code, or the one whose code
// the player entered. The InRoom test matters because OnShown also calls this directly.
void OnLineContainerScript::OnJoinedLobby() {
    core::IMultiplayerService* rooms = Rooms();
    if (rooms == nullptr || rooms->InRoom()) return;
    PublishPlayer();
    if (!IsFriendMode()) {
        JoinRandomRoom();
    } else if (PlayerProfile::IsCreateRoom) {
        // Refills the number of names that may be tried, which CreateOwnRoom uses up one by one.
        iCreateRoomDrawsLeft = ROOM_CODE_DRAWS;
        CreateOwnRoom();
    } else {
        sRoomCode = PlayerProfile::RoomCode.value_or("");
        if (lbl_RoomCode != nullptr) lbl_RoomCode->SetText(sRoomCode);
        JoinRoomWithName();
    }
}

void OnLineContainerScript::OnConnectFailed(const std::string& cause) { Util::Log("Cause: " + cause); }

// In random mode each failure uses one of iJoinRandomRoomCount tries and waits 1.5 to 2.5 seconds
// before the next. With none left the player creates a room and waits there for others. With a
// count of 2, the third failure creates the room.
void OnLineContainerScript::OnJoinRandomFailed(int /*code*/, const std::string& message) {
    core::IMultiplayerService* rooms = Rooms();
    if (IsFriendMode()) {
        if (rooms == nullptr || !rooms->InRoom()) Util::Log("random join failed: " + message);
        return;
    }
    if (iJoinRandomRoomCount <= 0) {
        iCreateRoomDrawsLeft = ROOM_CODE_DRAWS;
        CreateOwnRoom();
        return;
    }
    float fDelay = engine::Random::Range(1.5f, 2.5f);
    CancelInvoke("JoinRandomRoom");
    Invoke("JoinRandomRoom", fDelay, [this] { JoinRandomRoom(); });
    iJoinRandomRoomCount -= 1;
}

void OnLineContainerScript::ShowRefusal(const std::string& message) {
    core::IAlertDialog* dialog = core::Service<core::IAlertDialog>::Get();
    // Captures nothing, so it does not depend on this screen still existing when the dialog is
    // answered.
    auto onOk = [](const std::string&) {
        if (core::IMultiplayerService* rooms = Rooms()) {
            if (rooms->InRoom()) rooms->LeaveRoom();
        }
        storage::Constants::LoadScene(0, "MainMenu");
    };
    if (dialog == nullptr) {
        // Without a dialog service nobody could press Ok, so its action runs at once and the
        // player still gets back to the menu.
        onOk("Ok");
        return;
    }
    dialog->Show("Error", message, "Ok", "", onOk);
}

void OnLineContainerScript::CreateOwnRoom() {
    core::IMultiplayerService* rooms = Rooms();
    if (rooms == nullptr) return;
    // Counted down on each attempt, which bounds the loop between this method and
    // OnCreateRoomFailed: at zero the refusal is shown instead.
    iCreateRoomDrawsLeft -= 1;
    if (IsFriendMode()) {
        // Friend codes have five digits and random rooms six, so the two kinds cannot take each
        // other's names. The code is kept in sRoomCode for the label and the invitation.
        sRoomCode = std::to_string(engine::Random::Range(10000, 99999));
        if (lbl_RoomCode != nullptr) lbl_RoomCode->SetText(sRoomCode);
        rooms->CreateRoom(sRoomCode, core::RoomOptions{4, false, true});
    } else {
        rooms->CreateRoom(std::to_string(engine::Random::Range(100000, 999999)), core::RoomOptions{4, true, true});
    }
}

void OnLineContainerScript::OnCreateRoomFailed(int /*code*/, const std::string& message) {
    // Whatever the refusal, a room under another name may be made (a taken name is the usual
    // one); a refusal that is not about the name comes back each time and is shown after the last.
    if (iCreateRoomDrawsLeft > 0) {
        Util::Log("room not created (" + message + "), drawing another name");
        CreateOwnRoom();
        return;
    }
    ShowRefusal(message);
}
void OnLineContainerScript::OnJoinRoomFailed(int /*code*/, const std::string& message) { ShowRefusal(message); }

// Creates this player's HeroScript in the room and swaps the connecting text for the versus view.
void OnLineContainerScript::OnJoinedRoom() {
    core::IMultiplayerService* rooms = Rooms();
    if (rooms == nullptr) return;
    rooms->Instantiate(HeroScript::TEMPLATE_NAME);
    SetShown(lbl_Connecting, false);
    SetShown(m_VersusBg, true);
    if (IsFriendMode()) {
        SetShown(m_RoomCodeBox, true);
        // A friends' room stays unlisted but open, so it is entered by its code.
        rooms->SetRoomVisible(false);
        rooms->SetRoomOpen(true);
    }
}

// Asks for a refresh because the Go button in friend mode depends on who is master. The countdown
// is taken over separately, in OnUpdate.
void OnLineContainerScript::OnMasterClientSwitched(int /*actorNumber*/) { Settings::isUpdateOnlinePlayerList = true; }

void OnLineContainerScript::JoinRandomRoom() {
    CancelInvoke("JoinRandomRoom");
    PublishPlayer();
    if (core::IMultiplayerService* rooms = Rooms()) rooms->JoinRandomRoom();
}

void OnLineContainerScript::JoinRoomWithName() {
    // Drops a random join still scheduled, which could otherwise take the player into a different
    // room.
    CancelInvoke("JoinRandomRoom");
    PublishPlayer();
    if (core::IMultiplayerService* rooms = Rooms()) rooms->JoinRoom(PlayerProfile::RoomCode.value_or(""));
}

// [SECTION] Players and stakes

std::string OnLineContainerScript::RewardText(int n, int b) {
    switch (n) {
        case 1:
        case 2:
            return "1st : " + std::to_string(Truncated(b, 1.8f)) + " , 2nd : 0 ";
        case 3:
            return "1st : " + std::to_string(Truncated(b, 1.7f)) + " , 2nd : " + std::to_string(Truncated(b, 0.5f)) +
                   " , 3th : 0 ";
        case 4:
            return "1st : " + std::to_string(Truncated(b, 1.6f)) + " , 2nd : " + std::to_string(Truncated(b, 1.05f)) +
                   " , 3th : " + std::to_string(Truncated(b, 0.5f)) + " , 4th : 0 ";
        default:
            return {};
    }
}

// Takes the player count from the shared list and the stake from the caller, so it has to run
// again when either changes. An empty text leaves the label as it was.
void OnLineContainerScript::BetIncDecCallBack(int betValues) {
    if (lbl_Reward == nullptr || Settings::dicOnlinePlayers.empty()) return;
    SetShown(lbl_Reward, true);
    std::string text = RewardText(static_cast<int>(Settings::dicOnlinePlayers.size()), betValues);
    if (!text.empty()) lbl_Reward->SetText(text);
}

// Places a card for each player in the shared list, the own one under Me_Parent and the rest under
// Opp_Parent, and decides whether Go is shown. The first own relay found is kept in my_HeroScript,
// and its stake changes are wired to the reward text.
void OnLineContainerScript::UpdateOnlinePlayerUI() {
    if (!isSendHideButtonRPC) SetShown(m_BackButton, true);
    // Cleared before the work, so a change reported during it brings another refresh on the next
    // frame.
    Settings::isUpdateOnlinePlayerList = false;
    Settings::PlayerIndex = 0;
    if (my_HeroScript != nullptr) BetIncDecCallBack(my_HeroScript->iBetValues);
    for (auto& [actor, node] : Settings::dicOnlinePlayers) {
        auto* relay = dynamic_cast<HeroScript*>(node);
        if (relay == nullptr) continue;
        if (relay->isMine) {
            relay->SetParent(Me_Parent != nullptr ? Me_Parent : this);
            if (my_HeroScript == nullptr) {
                my_HeroScript = relay;
                relay->_BetCallBack = [this](int v) { BetIncDecCallBack(v); };
                BetIncDecCallBack(BET_VALUES);
            }
        } else {
            relay->SetParent(Opp_Parent != nullptr ? Opp_Parent : this);
        }
        relay->SetPosition(0, 0);
        relay->SetScale(1.0f);
        Settings::PlayerIndex += 1;
    }
    LayOut(Me_Parent);
    LayOut(Opp_Parent);
    core::IMultiplayerService* rooms = Rooms();
    const core::RoomInfo* current = rooms != nullptr ? rooms->CurrentRoom() : nullptr;
    bool isEnough = current != nullptr && current->PlayerCount() >= 2;
    // In a random room any player may start early; among friends only the master may. isEnough is
    // tested first and is false without a service, so rooms is not null when it is read.
    bool isGoShown = isEnough && !isSendHideButtonRPC && (!IsFriendMode() || rooms->IsMasterClient());
    SetShown(m_GoButton, isGoShown);
}

// Centres the row around 0: three cards stand at -320, 0 and 320, two at -160 and 160.
void OnLineContainerScript::LayOut(engine::Node* list) {
    if (list == nullptr) return;
    std::vector<engine::Node*> cards;
    for (const auto& child : list->Children()) cards.push_back(child.get());
    float fLeft = -CARD_SPACING * static_cast<float>(cards.size() - 1) / 2.0f;
    for (size_t i = 0; i < cards.size(); ++i) cards[i]->SetPosition(fLeft + CARD_SPACING * static_cast<float>(i), 0);
}

// [SECTION] Countdown and start

std::string OnLineContainerScript::GetTimeInString() const {
    // Whole seconds, cut down: 65.5 shows as "01:05" and 600 as "10:00", where the leading zero of
    // the minutes is no longer needed.
    int t = static_cast<int>(fWaitingTime);
    int minutes = t / 60;
    int seconds = t % 60;
    std::string text = (t < 600 ? "0" : "") + std::to_string(minutes) + ":";
    text += (seconds < 10 ? "0" : "") + std::to_string(seconds);
    return text;
}

// One tick of the countdown: it shows the time, makes the calls due at this point, schedules the
// next tick and then takes fTimerDecBy off. Calling it by hand is how a countdown is started.
void OnLineContainerScript::UpdateTimer() {
    CancelInvoke("UpdateTimer");
    if (lbl_Timer != nullptr) lbl_Timer->SetText(GetTimeInString());
    core::IMultiplayerService* rooms = Rooms();
    bool isSentHide = false;
    // With at least two players the start sequence begins at 10 seconds. The flag is set before
    // sending, so later ticks do not send the call again.
    if (fWaitingTime <= HIDE_WHEN_LEFT && Settings::dicOnlinePlayers.size() >= 2 && !isSendHideButtonRPC) {
        isSendHideButtonRPC = true;
        CloseRoom();
        SetShown(m_GoButton, false);
        SetShown(m_BackButton, false);
        if (rooms != nullptr) rooms->Rpc(core::LOBBY_VIEW_ID, "HideButtonRPC", core::RpcTarget::All, core::RpcBuffering::No);
        isSentHide = true;
    }
    // Without enough players the room stays open longer, down to the last 3 seconds, so a late
    // player can still make up the match.
    if (!isSentHide && fWaitingTime < CLOSE_WHEN_LEFT) CloseRoom();
    if (fWaitingTime > 0) {
        Invoke("UpdateTimer", fTimerDecBy, [this] { UpdateTimer(); });
    } else if (rooms != nullptr) {
        // The tick that finds no time left sends the start call and schedules nothing more, which
        // ends the chain.
        rooms->Rpc(core::LOBBY_VIEW_ID, "TimeOverAndStartGameRPC", core::RpcTarget::All, core::RpcBuffering::No);
    }
    fWaitingTime -= fTimerDecBy;
}

// Starts the match early by cutting the wait to START_WAIT_SECONDS. It does nothing with fewer
// than two players or once the start sequence is running.
void OnLineContainerScript::GoButtonTap(engine::Node* /*go*/) {
    PlayTap();
    if (Settings::dicOnlinePlayers.size() < 2 || isSendHideButtonRPC) return;
    core::IMultiplayerService* rooms = Rooms();
    if (rooms == nullptr) return;
    CloseRoom();
    SetShown(m_GoButton, false);
    SetShown(m_BackButton, false);
    fWaitingTime = START_WAIT_SECONDS;
    isSetMasterClient = true;  // this device now runs the start countdown
    // Cancels the tick still pending from the long wait and carries on from the shorter time.
    UpdateTimer();
    SetShown(m_TimerBox, true);
    if (lbl_Timer != nullptr) lbl_Timer->SetText(GetTimeInString());
    isSendHideButtonRPC = true;
    rooms->Rpc(core::LOBBY_VIEW_ID, "HideButtonRPC", core::RpcTarget::All, core::RpcBuffering::No);
}

// Lets a lobby call through only if this device is in a room, the sender is one of its players and
// there are no arguments, since both known calls take none. Anything else is logged and ignored.
void OnLineContainerScript::OnLobbyRpc(const core::RpcCall& call) {
    core::IMultiplayerService* rooms = Rooms();
    const core::RoomInfo* current = rooms != nullptr ? rooms->CurrentRoom() : nullptr;
    if (current == nullptr || current->FindPlayer(call.iSenderActor) == nullptr || !call.listArgs.empty()) {
        Util::Log("online: dropped lobby call " + call.method + " from actor " + std::to_string(call.iSenderActor));
        return;
    }
    if (call.method == "HideButtonRPC") {
        HideButtonRPC();
    } else if (call.method == "TimeOverAndStartGameRPC") {
        TimeOverAndStartGameRPC();
    } else {
        Util::Log("online: dropped unknown lobby call " + call.method);
    }
}

// Runs on every device when the start sequence begins: sets the short wait, locks the stakes,
// hides the buttons and sends the coins to the pot.
void OnLineContainerScript::HideButtonRPC() {
    fWaitingTime = START_WAIT_SECONDS;
    // The pot is collected once, however many players tapped Go.
    bool isFirst = my_HeroScript == nullptr || !my_HeroScript->IsStakeLocked();
    isSendHideButtonRPC = true;
    for (auto& [actor, node] : Settings::dicOnlinePlayers) {
        if (auto* relay = dynamic_cast<HeroScript*>(node)) relay->LockStake();
    }
    SetShown(m_GoButton, false);
    SetShown(m_BackButton, false);
    // Otherwise the delayed call would still be pending after the button was hidden.
    CancelInvoke("ShowBackButton");
    SetShown(m_PotBox, true);
    SetShown(m_RoomCodeBox, false);
    if (!isFirst) return;
    float fDelay = 0.0f;
    for (auto& [actor, node] : Settings::dicOnlinePlayers) {
        auto* relay = dynamic_cast<HeroScript*>(node);
        if (relay == nullptr) continue;
        // Each flight gets the running sum as it stands here: stakes of 70 and 140 pass 70 and
        // then 210, so the label climbs card by card.
        iPotTotal += relay->iBetValues;
        StartRoutine(CoinFlight(relay, fDelay, iPotTotal));
        fDelay += COIN_FLIGHT_SPACING;
    }
}

// Waits its turn, sends five coins from the player's card towards the pot and writes the total.
// The sum comes as a parameter because iPotTotal already holds the full pot by the time the later
// flights run.
engine::Routine OnLineContainerScript::CoinFlight(engine::Node* target, float fDelay, int iTotal) {
    co_await engine::WaitForSeconds(fDelay);
    if (m_PotCoinIcon != nullptr && target != nullptr) {
        const float durations[5] = {0.3f, 0.42f, 0.54f, 0.66f, 0.78f};
        // The coins are children of the pot icon, so the card's world position has to be turned
        // into the icon's coordinates.
        engine::Vec2 from = m_PotCoinIcon->WorldToLocal(target->WorldPosition());
        for (float d : durations) {
            auto* coin = m_PotCoinIcon->Add<engine::Sprite>("Coin", prfb_CoinSprite, engine::Vec2{60, 60});
            coin->SetDepth(10);
            coin->SetPosition(from);
            // All five start together and take from 0.3 to 0.78 seconds, which spreads them into a
            // trail; each is removed just after its own flight.
            coin->TweenPosition(from, {1, 1}, d);
            coin->Destroy(d + 0.05f);
        }
    }
    if (lbl_PotTotal != nullptr) lbl_PotTotal->SetText(std::to_string(iTotal));
}

void OnLineContainerScript::TimeOverAndStartGameRPC() {
    // A second start call must do nothing, or the stake would be taken from the balance twice.
    if (isSendGameStartRPC) return;
    isSendGameStartRPC = true;
    core::IMultiplayerService* rooms = Rooms();
    const core::RoomInfo* current = rooms != nullptr ? rooms->CurrentRoom() : nullptr;
    // Too few players left, or no own card: the time-out screen appears and no coins are taken.
    if (current == nullptr || current->PlayerCount() < 2 || Settings::dicOnlinePlayers.size() < 2 ||
        my_HeroScript == nullptr) {
        SetShown(m_TimeOutScreen, true);
        SetShown(m_BackButton, false);
        return;
    }
    rooms->SetBackgroundTimeout(RANDOM_BACKGROUND_SECONDS);
    // Stake and player count are read before the callback runs, so the payment and the match
    // settings do not depend on what it changes.
    int iStake = my_HeroScript->iBetValues;
    int iPlayers = current->PlayerCount();
    // The players are bound before _Callback reports the start, so whatever it sets off finds them
    // in place.
    if (room != nullptr) room->BindPlayers();
    if (_Callback) _Callback(true);
    CloseRoom();
    PlayerProfile::SetCoins(PlayerProfile::Coins() - iStake);
    Settings::PlayerBetAmounts = iStake;
    Settings::MaxOnLinePlayers = iPlayers;
}

// The countdown asks for a closed room on every tick of its last seconds: the request goes
// out once, or the ticks would flood the link with the same change.
void OnLineContainerScript::CloseRoom() {
    core::IMultiplayerService* rooms = Rooms();
    // Outside a room the flag stays unset, so a later call can still close the room once there is
    // one.
    if (isRoomClosed || rooms == nullptr || !rooms->InRoom()) return;
    isRoomClosed = true;
    rooms->SetRoomVisible(false);
    rooms->SetRoomOpen(false);
}

// [SECTION] Waiting texts, tips, leaving, sharing

void OnLineContainerScript::UpdateWaiting() {
    // Also called from its own timer; cancelling first keeps it to one chain. OnShown displays the
    // first text, so stepping the index before use moves on to the second.
    CancelInvoke("UpdateWaiting");
    iIndex = (iIndex + 1) % static_cast<int>(listWaitig.size());
    if (lbl_Waiting != nullptr) lbl_Waiting->SetText(listWaitig[static_cast<size_t>(iIndex)]);
    Invoke("UpdateWaiting", WAITING_STEP_SECONDS, [this] { UpdateWaiting(); });
}

// Never ends by itself: it shows a tip, steps on with wrap-around and sleeps 4.5 to 6.5 seconds.
engine::Routine OnLineContainerScript::ShowMsg() {
    for (;;) {
        if (lbl_Tip != nullptr) lbl_Tip->SetText(listMsg[static_cast<size_t>(iMsgIndex)]);
        iMsgIndex = (iMsgIndex + 1) % static_cast<int>(listMsg.size());
        co_await engine::WaitForSeconds(engine::Random::Range(4.5f, 6.5f));
    }
}

void OnLineContainerScript::ShowBackButton() {
    CancelInvoke("ShowBackButton");
    // The delay may run out after the start sequence began, when the button has to stay hidden.
    if (!isSendHideButtonRPC) SetShown(m_BackButton, true);
}

// Leaves the room before dropping the connection, each only if it applies, so it also works when
// no room or connection was reached.
void OnLineContainerScript::LeaveToMainMenu() {
    CancelInvoke("ShowBackButton");
    if (core::IMultiplayerService* rooms = Rooms()) {
        if (rooms->InRoom()) rooms->LeaveRoom();
        if (rooms->IsConnected()) rooms->Disconnect();
    }
    storage::Constants::LoadScene(0, "MainMenu");
}

void OnLineContainerScript::BackButtonTap(engine::Node* go) {
    // Whoever created the friends' room is asked first; the quit dialog then calls LeaveToMainMenu
    // on yes.
    if (IsCreator()) {
        SetShown(m_QuitRoomDialog, true);
        return;
    }
    if (go != nullptr) PlayTap();
    LeaveToMainMenu();
}

void OnLineContainerScript::YesQuitButtonTap(engine::Node* /*go*/) {
    PlayTap();
    LeaveToMainMenu();
}

void OnLineContainerScript::NoQuitButtonTap(engine::Node* go) {
    if (go != nullptr) PlayTap();
    SetShown(m_QuitRoomDialog, false);
}

// Handles the topmost thing that is up: the time-out screen, then the quit dialog, then the back
// button. The time-out screen leaves directly, without the creator's question. While none is
// shown, as during the start sequence, it returns false to report the key as unused.
bool OnLineContainerScript::OnBackKey() {
    if (IsUp(m_TimeOutScreen)) {
        YesQuitButtonTap(nullptr);
    } else if (IsUp(m_QuitRoomDialog)) {
        NoQuitButtonTap(nullptr);
    } else if (IsUp(m_BackButton)) {
        BackButtonTap(nullptr);
    } else {
        return false;
    }
    return true;
}

// The expiry time in the text is fixed wording and is not worked out from FRIENDS_WAIT_SECONDS, so
// a change there has to be made here too.
std::string OnLineContainerScript::InvitationText(const std::string& roomCode) {
    return std::string("I want to play Ludo Parvel multiplayer with you! Please install from ") + "\"Android :  " +
           core::BuildConfig::APP_STORE_LINK + "\"\n" +
           "Start the game and go to Play with Friends option and select Join Room option and enter room code " +
           "\"" + roomCode + "\"\n\n" + "This room code will be expired in 5-7 minutes.";
}

void OnLineContainerScript::ShareButtonTap(engine::Node* /*go*/) {
    PlayTap();
    std::string text = InvitationText(sRoomCode);
    // The text is a parameter and not a capture: a coroutine copies its parameters into its own
    // frame, while captures live in the lambda object, which is gone after this statement although
    // the routine still waits for the end of the frame.
    StartRoutine([](std::string shared) -> engine::Routine {
        co_await engine::EndOfFrame();
        if (core::IShare* share = core::Service<core::IShare>::Get()) share->Share("Install and Play Ludo Parvel", shared);
    }(text));
}

}  // namespace online
