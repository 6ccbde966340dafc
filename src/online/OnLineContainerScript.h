// The online lobby, a panel of the "LudoInGame" screen: connects, publishes the player's name,
// stake and avatar, finds a room (three random tries, then a public room of its own; or the
// friends room by its code), shows the players as their relays arrive, runs the room's
// countdown on the device that was alone in it, collects the stakes into the pot and starts
// the match on every device at once. Engine, core, storage and audio only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/IMultiplayerService.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"

namespace online {

class HeroScript;
class OnlineRoom;

class OnLineContainerScript : public engine::Node, public core::IMultiplayerListener {
public:
    OnLineContainerScript() = default;
    ~OnLineContainerScript() override;

    static constexpr int BET_VALUES = 70;
    static constexpr float RANDOM_WAIT_SECONDS = 45.0f;
    static constexpr float FRIENDS_WAIT_SECONDS = 420.0f;
    static constexpr float START_WAIT_SECONDS = 5.0f;
    static constexpr float BACK_BUTTON_DELAY = 10.0f;
    static constexpr float COIN_FLIGHT_SPACING = 1.4f;  // seconds between players' coin flights

    // [SECTION] Fields
    std::string SFSVersion;  // the game version rooms match on
    bool AutoConnect = true;
    bool ConnectInUpdate = true;
    float fWaitingTime = RANDOM_WAIT_SECONDS;  // seconds left on the room's countdown
    float fTimerDecBy = 0.2f;
    int iJoinRandomRoomCount = 2;  // random joins left before a room of its own
    // Room codes are drawn at random, so a code can be taken already: another draw before the
    // player sees the refusal.
    static constexpr int ROOM_CODE_DRAWS = 4;
    int iCreateRoomDrawsLeft = ROOM_CODE_DRAWS;
    std::vector<std::string> listMsg{"<more entry amount and get more rewards>",
                                     "<Play Ludo Parvel against other live players>", "<Recall your childhood>"};
    int iMsgIndex = 0;
    std::vector<std::string> listWaitig{"Waiting",     "Waiting.",     "Waiting..",
                                        "Waiting...",  "Waiting....",  "Waiting....."};
    int iIndex = 0;
    std::string sRoomCode;
    int iPotTotal = 0;
    bool isSetMasterClient = false;
    bool isSendHideButtonRPC = false;
    bool isSendGameStartRPC = false;
    HeroScript* my_HeroScript = nullptr;
    std::function<void(bool)> _Callback;
    OnlineRoom* room = nullptr;

    // Widgets (the scene builder fills them).
    engine::Node* m_RoomCodeBox = nullptr;
    engine::Label* lbl_RoomCode = nullptr;
    engine::TapArea* m_ShareButton = nullptr;
    engine::Node* m_Header = nullptr;
    engine::Label* lbl_Tip = nullptr;
    engine::Label* lbl_ServerVersion = nullptr;
    engine::Label* lbl_Reward = nullptr;
    engine::Node* m_PotBox = nullptr;
    engine::Node* m_PotCoinIcon = nullptr;
    engine::Label* lbl_PotTotal = nullptr;
    std::string prfb_CoinSprite = "Coin";
    engine::TapArea* m_BackButton = nullptr;
    engine::TapArea* m_GoButton = nullptr;
    engine::Node* m_QuitRoomDialog = nullptr;
    engine::TapArea* m_YesQuitButton = nullptr;
    engine::TapArea* m_NoQuitButton = nullptr;
    engine::Node* m_TimeOutScreen = nullptr;
    engine::TapArea* m_TimeOutOkButton = nullptr;
    engine::Label* lbl_Connecting = nullptr;
    engine::Node* m_VersusBg = nullptr;
    engine::Label* lbl_Waiting = nullptr;
    engine::Node* m_TimerBox = nullptr;
    engine::Label* lbl_Timer = nullptr;
    engine::Label* lbl_PlayerName = nullptr;
    engine::Node* Me_Parent = nullptr;
    engine::Node* Opp_Parent = nullptr;
    engine::Label* lbl_TestState = nullptr;
    engine::Label* lbl_TestPing = nullptr;
    engine::Label* lbl_TestCounts = nullptr;

    // [SECTION] Operations
    void JoinRandomRoom();
    // Creates the player's own room under a freshly drawn name: a friends room's five-digit code
    // (shown on the code box), or a public room's six-digit name.
    void CreateOwnRoom();
    void JoinRoomWithName();
    void BetIncDecCallBack(int betValues);
    void UpdateOnlinePlayerUI();
    void GoButtonTap(engine::Node* go);
    void BackButtonTap(engine::Node* go);
    void YesQuitButtonTap(engine::Node* go);
    void NoQuitButtonTap(engine::Node* go);
    void ShareButtonTap(engine::Node* go);
    void UpdateWaiting();
    void UpdateTimer();
    std::string GetTimeInString() const;
    void ShowBackButton();
    void HideButtonRPC();
    void TimeOverAndStartGameRPC();
    // The back key while the lobby is up; true when it acted.
    bool OnBackKey();
    // A call on the lobby's fixed view.
    void OnLobbyRpc(const core::RpcCall& call);

    // The reward label's text for n players staking `betValues`; empty when n is not 1 to 4.
    static std::string RewardText(int n, int betValues);
    // The share sheet's text carrying the room code.
    static std::string InvitationText(const std::string& roomCode);

    // [SECTION] core::IMultiplayerListener
    void OnConnectedToMaster() override;
    void OnJoinedLobby() override;
    void OnConnectFailed(const std::string& cause) override;
    void OnJoinRandomFailed(int code, const std::string& message) override;
    void OnCreateRoomFailed(int code, const std::string& message) override;
    void OnJoinRoomFailed(int code, const std::string& message) override;
    void OnJoinedRoom() override;
    void OnMasterClientSwitched(int actorNumber) override;

protected:
    void OnCreated() override;
    void OnShown() override;
    void OnStarted() override;
    void OnUpdate(float dt) override;
    void OnDestroyed() override;

private:
    void PublishPlayer();
    void StartCountdown();
    void CloseRoom();
    void ShowRefusal(const std::string& message);
    void LeaveToMainMenu();
    engine::Routine ShowMsg();
    engine::Routine CoinFlight(engine::Node* target, float fDelay, int iTotal);
    void LayOut(engine::Node* list);
    bool IsFriendMode() const;
    bool IsCreator() const;

    bool isListening = false;
    bool isRoomClosed = false;  // the request to close the room has gone out
};

}  // namespace online
