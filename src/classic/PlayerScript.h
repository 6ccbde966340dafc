// One seat of the classic match: a colour with its four tokens, its biased die, the turn hint,
// the computer player for computer seats, extra rolls and the single end-of-turn report to the
// controller. Online seats also carry the relay, the turn timer and lives (filled in by the
// online module through ISeatRelay). Engine and classic rules only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "classic/AIChoice.h"
#include "classic/ChaalDie.h"
#include "match/RandomRange.h"
#include "match/TokenLayout.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"
#include "match/TokenKeyFocus.h"

namespace classic {

class EmojiScreenScript;
class GotuScript;
class LudoTileScript;
class ISeatRelay;

class PlayerScript : public engine::Node {
public:
    using TurnCallBack = std::function<void(int lastChaalNumber)>;
    using RemoveCallBack = std::function<void(const std::string& removeName)>;
    using GotuTemplate = std::function<std::unique_ptr<GotuScript>()>;

    static constexpr float COMPUTER_ROLL_DELAY = 0.8f;  // seconds from the turn to the roll
    static constexpr float ROLL_SECONDS = 0.5f;         // die animation; the value comes at its end
    static constexpr float NO_MOVE_WAIT_AI = 0.3f;
    static constexpr float NO_MOVE_WAIT_HUMAN = 0.5f;
    static constexpr float SINGLE_MOVE_DELAY = 0.5f;
    static constexpr float TURN_TIMER_SECONDS = 10.0f;
    static constexpr float IDLE_ALLOWANCE_SECONDS = 40.0f;
    static constexpr float GO_HOME_DELAY = 3.0f;  // seconds from the out-of-lives or idle alert to the menu
    static constexpr int LIVES = 5;

    // Depths of a token resting in its yard slot: above every board square.
    static match::TokenLayout::Depths YardDepths() { return {180, 182, 183}; }

    // [SECTION] Colour and identity
    bool isRed = false, isGreen = false, isYellow = false, isBlue = false;
    bool isOnlineRed = false, isOnlineGreen = false, isOnlineYellow = false, isOnlineBlue = false;
    bool isAI = false;
    bool isMine = false;
    std::string PlayerName;
    std::string OnLinePlayerName;
    bool isTwoSeatLayout = false;  // one of the two seats against one computer opponent

    // [SECTION] Turn and die
    std::vector<GotuScript*> arrGotu;
    int iChaalNumber = 0;  // 0 is a turn lost to the timer
    TurnCallBack _CallBack;
    int iFinishGotuCount = 0;
    bool bIsFullFinish = false;
    int iFinishPlace = 0;  // 1 for the first seat home; 0 while the seat plays
    std::string strGotuSpriteName;
    std::array<std::string, 3> arrCrown = {"WinnerText_1", "WinnerText_2", "WinnerText_3"};
    ChaalDie chaalDie;  // bSIXgenforturn, iSIXgenInYouTun, iRandomMaxRank, iForceToGetSIX
    // The draws of the die and of the computer's choice: the engine's seeded generator, unless a
    // test or a tool scripts them here.
    match::RandomRange randomRange;
    bool isMyChaatActive = false;
    // Something of a turn may show on the seat (hint, highlight, die button, timer, turn
    // background). The scene's own widgets count as showing until the seat is first put out.
    bool isTurnShown = true;

    // Where the seat's turn stands. Online, received messages are applied only at the step
    // they belong to (a move only while tokens are offered, a roll only while the die waits).
    enum class TurnStep { Idle, AwaitRoll, Rolling, AwaitChoice, Moving, Ending };
    TurnStep turnStep = TurnStep::Idle;
    // A received roll or move has been accepted and waits for the pacing gate.
    bool isReplayPending = false;
    // Online, on the device that plays the seat: the player's roll or token for the current
    // step has been sent, and it takes effect when the room hands it back, in the room's order
    // (so every device applies it at the same point against the same board). Further taps of
    // the step are refused meanwhile.
    bool isDecisionSent = false;
    // Rolling or moving (or about to): a received message must wait until the step is over.
    bool IsBusy() const {
        return isReplayPending || turnStep == TurnStep::Rolling || turnStep == TurnStep::Moving;
    }

    // [SECTION] Online (bound by the online module)
    ISeatRelay* _HeroScript = nullptr;
    int iOwnerId = 0;
    float fDelayForGotuRPC = 0.0f;  // seconds until the next move message may leave

    // [SECTION] Turn timer, idle check and lives (online)
    float fMaxTimeToChaal = TURN_TIMER_SECONDS;
    float fTimerTime = 0.0f;
    bool isTimeOut = false;
    bool isTimeOver = false;
    int iLife = LIVES;
    float fPlayerIdleTime = IDLE_ALLOWANCE_SECONDS;
    long lBackgroundTime = 0;  // wall-clock seconds when the app lost focus; 0 in front
    double fBackgroundGameTime = 0.0;  // game time then: frames that still ran already counted

    // [SECTION] Widgets (the scene builder fills them)
    engine::Node* m_Dice = nullptr;
    engine::Sprite* m_SprtDice = nullptr;
    engine::Sprite* m_SprtAnimationDice = nullptr;
    engine::TapArea* m_Button = nullptr;
    engine::Sprite* m_Arrow = nullptr;
    engine::Vec2 pos;    // the arrow's rest position
    engine::Vec2 toPos;  // the arrow's bob target
    engine::Sprite* m_HighLighter = nullptr;
    engine::Sprite* m_Red_Color_BG = nullptr;
    engine::Sprite* m_Blue_Color_BG = nullptr;
    engine::Sprite* m_Green_Color_BG = nullptr;
    engine::Sprite* m_Yellow_Color_BG = nullptr;
    engine::Sprite* m_Gotu = nullptr;
    engine::Label* lbl_RedPlayerName = nullptr;
    engine::Label* lbl_GreenPlayerName = nullptr;
    engine::Label* lbl_YellowPlayerName = nullptr;
    engine::Label* lbl_BluePlayerName = nullptr;
    engine::Label* lbl_PlayerName = nullptr;
    engine::Sprite* m_RedCrown = nullptr;
    engine::Sprite* m_GreenCrown = nullptr;
    engine::Sprite* m_YellowCrown = nullptr;
    engine::Sprite* m_BlueCrown = nullptr;
    engine::Sprite* m_Crown = nullptr;
    GotuTemplate prfb_LudoGotu;
    std::vector<engine::Node*> arrRedGotuPos, arrGreenGotuPos, arrBlueGotuPos, arrYelloGotuPos;
    engine::Node* AvatarParent = nullptr;
    engine::Node* m_myLudoParvel = nullptr;
    engine::Node* ActiveUser = nullptr;
    engine::Node* m_EmojiButton = nullptr;
    engine::Node* m_Life_Container = nullptr;
    std::vector<engine::Sprite*> arrPlayerLife;
    engine::Sprite* spr_TimerBg = nullptr;
    engine::Node* m_WaitnigTimer_r = nullptr;
    engine::Node* m_WaitnigTimer_g = nullptr;
    engine::Node* m_WaitnigTimer_b = nullptr;
    engine::Node* m_WaitnigTimer_y = nullptr;
    engine::Node* m_TimeOutBg = nullptr;
    engine::Node* m_RemovedMsgBg = nullptr;
    engine::Node* m_LowWifiContainer = nullptr;
    // Emoji: the picker (shared by the screen) in its turning container, the seat's last-sent
    // icon, the flying emoji's template and where a flight starts, by board colour.
    engine::Node* m_EmojiRotationContainer = nullptr;
    EmojiScreenScript* emojiScreenScript = nullptr;
    engine::Sprite* m_EmojiiCon = nullptr;
    std::function<std::unique_ptr<engine::Sprite>()> prfb_Emoji;
    engine::Node* m_RedEmojiStartPoint = nullptr;
    engine::Node* m_GreenEmojiStartPoint = nullptr;
    engine::Node* m_BlueEmojiStartPoint = nullptr;
    engine::Node* m_YellowEmojiStartPoint = nullptr;

    // [SECTION] Called by the controller
    void Init(const std::vector<LudoTileScript*>& pathTiles, const std::vector<engine::Node*>& emojiPath, bool rotation,
              RemoveCallBack remodePlayerCallBack);
    void SetOnlinePlayer(ISeatRelay* relay, engine::Node* relayNode);
    void SetColor(bool bBlue, bool bRed, bool bGreen, bool bYellow);
    void PlayArrowAnim(int lastChaalNumber, TurnCallBack callBack, bool isSet);
    void DisablePlayer();
    void RemovePlayer();

    // [SECTION] Called by tokens, taps and the relay
    void GotuCallBack(bool isTapAgin, bool isReachEnd);
    void RollDaiOnTap(engine::Node* go);
    void CallbackRollDaiOn(int chaalNumber);
    void NextPlayerCallBackRPC(int chaalNumber);
    void SendGotuMove(const std::string& gotuName);

    // [SECTION] Turn internals
    int BuildUpChaalNumber();
    void RollDaiOnTapRPC_Action();
    void StopArrowAnim();
    void ShowCrown();
    // The computer's pick among the tokens offered (nullptr for none).
    GotuScript* AICode(const std::vector<GotuScript*>& listActiveGotu);

    // [SECTION] Turn timer (online)
    void StartTimer(float fTimerValues);
    void UpdateTimer();
    void StopTimer();
    void EndTimer();
    void CallbackTimeOverRPC(int chaalNumber);
    void HideTimeOutBg();
    void CheckPlayerIdleTime();
    void GoToMainMenu();
    void RemodeOnlinePlayer(int ownerId);

    // [SECTION] Emoji (online)
    static constexpr float EMOJI_STEP_SECONDS = 0.06f;  // per square of the emoji path
    void EmojiButtonOnTap(engine::Node* go);
    void EmojiCallBack(const std::string& strEmojiIndex);
    void PlayEmojiCallBackRPC(const std::string& strEmojiIndex);

    // The colour name of the seat's board colour: "red", "green", "yellow" or "blue".
    std::string ColourName() const;
    // Online: the key of the player's colour ("RedPlayer"), which need not be the seat's.
    std::string OnlineColourKey() const;
    // The seat shows a player's colour rather than its own: online, and in an online match's
    // replay (SetColor before Init).
    bool HasPlayerColour() const { return isOnlineBlue || isOnlineRed || isOnlineGreen || isOnlineYellow; }
    // A token of this seat starts its move: online, a pick among several offered is kept
    // for the match's replay (a lone token moves by itself there too).
    void NoteTokenPicked(const GotuScript* gotu) const;
    // A replay of an online match: the face the next roll gives (-1: the die decides).
    int iReplayRoll = -1;
    // Tokens still in the yard.
    int YardCount() const;
    const std::vector<engine::Node*>& EmojiPath() const { return listEmojiPath; }

protected:
    void OnCreated() override;
    void OnShown() override;
    void OnStarted() override;
    void OnUpdate(float dt) override;
    void OnAppPause(bool isPaused) override;
    void OnAppFocus(bool hasFocus) override;

private:
    engine::Routine LifeLostAnim(engine::Sprite* go);
    engine::Routine PlayEmojiAnim(std::string strEmojiIndex);
    // The flight itself, run by the flying emoji so that it ends with the emoji, not the seat.
    static engine::Routine FlyEmoji(engine::Sprite* emoji, std::vector<engine::Node*> path);
    static void EmojiFootPrint(const engine::Sprite* go);
    engine::Node* EmojiStartPoint() const;
    // The app went to the background (true) or came back (false): time away counts against
    // the running turn timer.
    void OnBackground(bool isGone);
    void LeaveForMainMenu(const std::string& title, const std::string& message);
    // The roll's look, the seat's hint put out; GeneratingNumber then brings the value.
    void BeginRoll();
    // Where GeneratingNumber starts: with the die spinning, or at a computer's turn, which
    // waits COMPUTER_ROLL_DELAY and then rolls in the same routine.
    enum class RollStart { DieSpinning, ComputerDelay };
    engine::Routine GeneratingNumber(RollStart start);
    void PlayRollLook();  // the roll's sound and spinning die
    engine::Routine CallRollDaiOnTap();
    engine::Routine CallbackRollDaiOn_Wait(int chaalNumber, float fDelay);
    engine::Routine NextPlayerCallBackRPCDelay(int iChaalNum);
    engine::Routine EndTurnAfter(float fSeconds);
    void EndTurn();
    // The seat in turn lights up: who plays, the arrow for a person, the die with the last face
    // and the pulsing highlight.
    void ShowTurnHint(int lastChaalNumber);
    void StartHintAnimation();
    bool IsPlayedHere() const;
    void ShowTurnBackground();
    void HideTurnBackgrounds();

    // One draw in [a, b) from randomRange, or straight from the engine's generator when none is set.
    int DrawRandom(int a, int b) const { return randomRange ? randomRange(a, b) : engine::Random::Range(a, b); }

    RemoveCallBack _RemodePlayerCallBack;
    std::vector<engine::Node*> listEmojiPath;
    std::vector<GotuScript*> m_listActiveGotu;  // tokens offered for the current roll
    match::TokenKeyFocus keyFocus;               // keyboard play over the tokens offered
    std::vector<match::TokenKeyFocus::Token> KeyTokens() const;
    std::vector<AICandidate> m_listCandidates;   // the computer's view of them
};

}  // namespace classic
