/*
 * Runs one seat of the board game: it offers a turn, rolls the die, lets a token move and hands
 * the turn on through the callback it was given. A turn goes from PlayArrowAnim to a roll, through
 * GeneratingNumber to a token's move, and back by GotuCallBack, which offers another roll or ends
 * the turn; turnStep holds the stage reached. Offline a decision is played at once. Online it
 * leaves through _HeroScript and is played when the relay calls back. The relay and colour flags
 * must be set before Init, and Init must run before the first turn.
 */
#include "classic/PlayerScript.h"

#include <algorithm>
#include <array>
#include <utility>

#include "classic/AIChoice.h"
#include "classic/EmojiScreenScript.h"
#include "classic/GotuScript.h"
#include "classic/ISeatRelay.h"
#include "classic/LudoInGameScript.h"
#include "core/IAlertDialog.h"
#include "core/IMultiplayerService.h"
#include "core/Service.h"
#include "core/Util.h"
#include "match/MatchRecorder.h"
#include "match/MatchSounds.h"
#include "match/MatchSettings.h"
#include "match/SeatColours.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "match/PatternMarks.h"
#include "match/TokenKeyFocus.h"

namespace classic {

using match::MatchSettings;
using match::MatchSounds;

namespace {

constexpr float HINT_BOB = 30.0f;            // UI units the arrow hint moves
constexpr float HIGHLIGHT_PULSE_SECONDS = 0.5f;
constexpr float ARROW_BOB_SECONDS = 0.3f;
constexpr float ACTIVE_USER_SECONDS = 0.3f;
constexpr engine::Vec2 ACTIVE_USER_COMPUTER{138, 7};
constexpr engine::Vec2 ACTIVE_USER_HUMAN{-138, 7};
// Counted from the moment the turn has passed on this device, so the owner's announcement leaves
// after the local hand-over.
constexpr float RPC_END_TURN_DELAY = 0.8f;
constexpr float STARS_SECONDS = 3.1f;
constexpr float STARS_SCALE = 70.0f;
constexpr float DICE_FRAMES_PER_SECOND = 12.0f;
// The turn timer adds this fixed step on each tick instead of measuring the time that went by.
constexpr float TIMER_TICK = 0.1f;
constexpr float TIME_OVER_DELAY = 1.0f;
constexpr float TIME_OUT_BANNER_SECONDS = 2.0f;
constexpr float TIME_OUT_DROP = 40.0f;  // UI units above its rest where the banner starts
constexpr float TIME_OUT_IN_SECONDS = 0.3f;
constexpr float LIFE_GROW_SECONDS = 0.5f;
constexpr float LIFE_DARKEN_SECONDS = 0.2f;
constexpr float LIFE_SHRINK_SECONDS = 0.3f;
constexpr float LIFE_FADE_SECONDS = 0.5f;

// Looked up anew on each call and possibly null, so both callers test the result before using it.
core::IMultiplayerService* NetService() { return core::Service<core::IMultiplayerService>::Get(); }

// "Dice_1" .. "Dice_6", made once.
const std::string& DiceSpriteName(int v) {
    static const std::array<std::string, 6> NAMES = {"Dice_1", "Dice_2", "Dice_3", "Dice_4", "Dice_5", "Dice_6"};
    // Clamping keeps the index between 0 and 5: a 0 gives Dice_1 and a 9 would give Dice_6.
    return NAMES[static_cast<size_t>(std::clamp(v, 1, 6) - 1)];
}

// A null node is passed over, so callers can hand in optional scene nodes without testing them
// first.
void SetShown(engine::Node* node, bool isShown) {
    if (node != nullptr) node->SetActive(isShown);
}

}  // namespace

// [SECTION] Lifecycle

void PlayerScript::OnCreated() {
    SetShown(m_EmojiButton, false);
    SetShown(m_TimeOutBg, false);
    SetShown(AvatarParent, LudoInGameScript::IsOnline());
    SetShown(m_Dice, false);
    if (m_SprtAnimationDice != nullptr) m_SprtAnimationDice->StopAnimation();
    // In the other layout the highlighter stays visible between turns, and StopArrowAnim only puts
    // its scale back.
    if (isTwoSeatLayout) SetShown(m_HighLighter, false);
    SetShown(spr_TimerBg, false);
    for (engine::Node* waiting : {m_WaitnigTimer_r, m_WaitnigTimer_g, m_WaitnigTimer_b, m_WaitnigTimer_y}) {
        SetShown(waiting, false);
    }
}

void PlayerScript::OnShown() {
    // The arrow's resting place has to be read before StopArrowAnim, which moves the arrow back to
    // pos.
    if (m_Arrow != nullptr) pos = m_Arrow->Position();
    if (m_Button != nullptr) m_Button->SetEnabled(false);
    StopArrowAnim();
}

void PlayerScript::OnStarted() {
    if (m_Button != nullptr) m_Button->SetOnTap([this] { RollDaiOnTap(m_Button); });
    if (auto* emojiButton = dynamic_cast<engine::TapArea*>(m_EmojiButton)) {
        emojiButton->SetOnTap([this, emojiButton] { EmojiButtonOnTap(emojiButton); });
    }
}

void PlayerScript::OnUpdate(float dt) {
    // Offline a computer seat reads no keys and keeps no turn timer: it needs no frames.
    if (isAI && !LudoInGameScript::IsOnline()) {
        LeaveUpdateList();
        return;
    }
    // Stops at zero, so a long quiet spell builds up no credit; SendGotuMove uses what is left as
    // its wait.
    fDelayForGotuRPC = std::max(0.0f, fDelayForGotuRPC - dt);
    // The idle allowance runs down only for this device's own seat, and only while a fresh turn is
    // waiting for its roll.
    if (isMyChaatActive && isMine && LudoInGameScript::IsOnline()) {
        fPlayerIdleTime -= dt;
        CheckPlayerIdleTime();
    }
    // The space key rolls for the seat whose arrow hint is showing (the key first: it is
    // rarely down, and the hint's activity walks up the tree). Online the match runs on under
    // the pause panel, but the keys stay with the panel.
    auto isKeyForBoard = [this] {
        const LudoInGameScript* controller = LudoInGameScript::Instance;
        // Without a controller there is no panel to ask about, so a null one leaves the keys with
        // the board.
        return !IsPausedInHierarchy() && !match::MatchRecorder::IsPlayingBack() &&
               (controller == nullptr || !controller->IsPanelUp());
    };
    if (engine::Input::IsSpacePressed() && m_Arrow != nullptr && m_Arrow->ActiveInHierarchy() && isKeyForBoard()) {
        RollDaiOnTap(m_Button);
        // Ends the frame here, so the press that rolled the die is not also read by the token
        // focus below.
        return;
    }
    if (keyFocus.IsWanted() && !isAI && (isMine || !LudoInGameScript::IsOnline()) && isKeyForBoard()) {
        keyFocus.Update(KeyTokens());
    }
}

// Tokens that cannot move are listed too, with the flag off. A token counts as movable only when
// its collider is enabled and isTouchEnable is set as well.
std::vector<match::TokenKeyFocus::Token> PlayerScript::KeyTokens() const {
    std::vector<match::TokenKeyFocus::Token> tokens;
    for (GotuScript* gotu : arrGotu) {
        const bool isMovable = gotu->boxCollider->IsEnabled() && gotu->isTouchEnable;
        tokens.push_back({gotu->boxCollider, gotu, gotu->lbl_PosCount->Depth() + 1, isMovable});
    }
    return tokens;
}

// [SECTION] Set-up

std::string PlayerScript::ColourName() const {
    // This is the colour of the board side, used to label the seat's notes in the recorder. The
    // colours given by SetColor live in separate flags, which OnlineColourKey reads.
    if (isRed) return "red";
    if (isGreen) return "green";
    if (isYellow) return "yellow";
    if (isBlue) return "blue";
    return "";
}

std::string PlayerScript::OnlineColourKey() const {
    if (isOnlineRed) return "RedPlayer";
    if (isOnlineGreen) return "GreenPlayer";
    if (isOnlineYellow) return "YellowPlayer";
    if (isOnlineBlue) return "BluePlayer";
    return "";
}

void PlayerScript::NoteTokenPicked(const GotuScript* gotu) const {
    // With fewer than two movable tokens there was no choice to make, so nothing is noted. The
    // list is the one GeneratingNumber filled for the latest roll.
    if (!LudoInGameScript::IsOnline() || m_listActiveGotu.size() < 2) return;
    const auto at = std::find(arrGotu.begin(), arrGotu.end(), gotu);
    // The recorder gets the token's position in arrGotu, 0 to 3 in the order Init created them.
    if (at != arrGotu.end()) match::MatchRecorder::NoteOnlineToken(ColourName(), static_cast<int>(at - arrGotu.begin()));
}

// Reads the relay from SetOnlinePlayer and the flags from SetColor, so both come first. It
// connects the relay, picks the slots, label and crown of the board side, lays the player's colour
// over that look, and creates the tokens last, because they take the finished sprite name and
// isMine. It appends to arrGotu without clearing it, so it is to run once per seat.
void PlayerScript::Init(const std::vector<LudoTileScript*>& pathTiles, const std::vector<engine::Node*>& emojiPath,
                        bool /*rotation*/, RemoveCallBack remodePlayerCallBack) {
    _RemodePlayerCallBack = std::move(remodePlayerCallBack);
    listEmojiPath = emojiPath;
    bool isOnline = LudoInGameScript::IsOnline();
    if (isOnline) {
        SetShown(m_Life_Container, true);
        // Online, a seat with no relay counts as somebody else's and takes no taps.
        isMine = _HeroScript != nullptr && _HeroScript->IsMine();
        if (_HeroScript != nullptr) {
            OnLinePlayerName = _HeroScript->PlayerName();
            iOwnerId = _HeroScript->OwnerId();
            _HeroScript->playerScript = this;
            // These callbacks hold a bare pointer to the seat, so the relay must not call them
            // after the seat is destroyed.
            _HeroScript->_CallbackRollDaiOn = [this](int v) { CallbackRollDaiOn(v); };
            _HeroScript->_CallbackTimeOver = [this](int v) { CallbackTimeOverRPC(v); };
            _HeroScript->_PlayerCallBackRPC = [this](int v) { NextPlayerCallBackRPC(v); };
            _HeroScript->_PlayEmojiCallBackRPC = [this](const std::string& name) { PlayEmojiCallBackRPC(name); };
        }
        SetShown(m_myLudoParvel, isMine);
        SetShown(m_LowWifiContainer, isMine);
        SetShown(m_EmojiButton, isMine);
    } else {
        SetShown(m_myLudoParvel, false);
        // A replayed online match shows its lives as they went.
        SetShown(m_Life_Container, match::MatchRecorder::IsPlayingOnline());
        SetShown(m_EmojiButton, false);
    }

    // Ties a side's colour key to its own slots, label and crown, so the code after the choice is
    // the same for all four sides.
    struct ColourRow {
        const char* key;
        std::vector<engine::Node*>* slots;
        engine::Label* label;
        engine::Sprite* crown;
    };
    MatchSettings& settings = MatchSettings::Get();
    ColourRow row{};
    if (isRed) {
        row = {"RedPlayer", &arrRedGotuPos, lbl_RedPlayerName, m_RedCrown};
    } else if (isGreen) {
        row = {"GreenPlayer", &arrGreenGotuPos, lbl_GreenPlayerName, m_GreenCrown};
    } else if (isYellow) {
        row = {"YellowPlayer", &arrYelloGotuPos, lbl_YellowPlayerName, m_YellowCrown};
    } else {
        // Blue also takes a seat on which none of the red, green and yellow flags is set.
        row = {"BluePlayer", &arrBlueGotuPos, lbl_BluePlayerName, m_BlueCrown};
    }
    // Every key used in the rows above needs an entry in SeatColours, because the result is
    // dereferenced at once.
    const match::SeatColour& look = *match::SeatColours::ByKey(row.key);
    if (m_Gotu != nullptr) m_Gotu->SetSpriteName(match::PatternMarks::Look(look.badgeSprite));
    if (!isOnline) {
        // Online the lives keep their look until the player's colour sets it further down.
        for (engine::Sprite* life : arrPlayerLife) life->SetSpriteName(match::PatternMarks::Look(look.markerSprite));
    }
    strGotuSpriteName = look.tokenSprite;
    lbl_PlayerName = row.label;
    m_Crown = row.crown;
    PlayerName = isOnline ? OnLinePlayerName : match::SeatColours::SeatName(row.key);
    // In an offline game against the computer the seats are named by role, replacing the colour's
    // name.
    if (settings.IsAiMode() && !isOnline) {
        PlayerName = isAI ? "Computer" : "You";
    }
    for (engine::Label* label : {lbl_RedPlayerName, lbl_GreenPlayerName, lbl_YellowPlayerName, lbl_BluePlayerName}) {
        SetShown(label, label == lbl_PlayerName);
    }
    if (lbl_PlayerName != nullptr) lbl_PlayerName->SetText(PlayerName);

    std::string glowName;
    if (isOnline || HasPlayerColour()) {
        struct OnlineColour { bool isSet; const char* key; };
        // The first flag set wins, and it changes the looks only. A red side with isOnlineBlue set
        // gets blue token, badge and life sprites, yet its tokens still stand in the red slots,
        // use the red label and crown, and carry the red object name.
        for (OnlineColour c : {OnlineColour{isOnlineBlue, "BluePlayer"}, OnlineColour{isOnlineRed, "RedPlayer"},
                               OnlineColour{isOnlineYellow, "YellowPlayer"}, OnlineColour{isOnlineGreen, "GreenPlayer"}}) {
            if (!c.isSet) continue;
            const match::SeatColour& online = *match::SeatColours::ByKey(c.key);
            strGotuSpriteName = online.tokenSprite;
            if (m_Gotu != nullptr) m_Gotu->SetSpriteName(match::PatternMarks::Look(online.badgeSprite));
            for (engine::Sprite* life : arrPlayerLife) life->SetSpriteName(match::PatternMarks::Look(online.markerSprite));
            glowName = online.objectName;
            break;
        }
    }

    for (int index = 0; index < 4; ++index) {
        std::unique_ptr<GotuScript> token = prfb_LudoGotu ? prfb_LudoGotu() : GotuScript::Create();
        token->SetName(std::string(look.objectName));
        // If a side has fewer than four slots, the tokens left over hang directly under the seat:
        // with three slots, index 3 does.
        engine::Node* slot = index < static_cast<int>(row.slots->size()) ? (*row.slots)[static_cast<size_t>(index)]
                                                                         : this;
        // The slot owns the token from here on. The pointer kept in arrGotu is only borrowed, and
        // RemovePlayer has to clear it when the tokens are destroyed.
        GotuScript* gotu = slot->AddChild(std::move(token));
        gotu->SetDepths(YardDepths());
        gotu->InitGotu(index, _HeroScript, this, isAI, isMine, strGotuSpriteName, pathTiles,
                       [this](bool isTapAgin, bool isReachEnd) { GotuCallBack(isTapAgin, isReachEnd); }, glowName);
        arrGotu.push_back(gotu);
    }
}

// Position and scale are reset after the new parent is set, since they are relative to it. The
// seat only borrows the relay.
void PlayerScript::SetOnlinePlayer(ISeatRelay* relay, engine::Node* relayNode) {
    SetShown(AvatarParent, true);
    _HeroScript = relay;
    if (relayNode != nullptr && AvatarParent != nullptr) {
        relayNode->SetParent(AvatarParent);
        relayNode->SetPosition(0, 0);
        relayNode->SetScale(1.0f);
    }
}

// Mind the order of the four flags: blue, red, green, yellow. Token sprites take them up only in
// Init, while ShowTurnBackground reads them afresh each time.
void PlayerScript::SetColor(bool bBlue, bool bRed, bool bGreen, bool bYellow) {
    isOnlineBlue = bBlue;
    isOnlineRed = bRed;
    isOnlineGreen = bGreen;
    isOnlineYellow = bYellow;
}

// [SECTION] The turn

bool PlayerScript::IsPlayedHere() const { return !LudoInGameScript::IsOnline() || isMine; }

void PlayerScript::HideTurnBackgrounds() {
    for (engine::Sprite* bg : {m_Red_Color_BG, m_Blue_Color_BG, m_Green_Color_BG, m_Yellow_Color_BG}) SetShown(bg, false);
}

void PlayerScript::ShowTurnBackground() {
    // Lights one background and hides none, so a fresh turn calls HideTurnBackgrounds first.
    // Yellow is what remains when no other flag is set.
    bool isPlayerColour = LudoInGameScript::IsOnline() || HasPlayerColour();
    bool red = isPlayerColour ? isOnlineRed : isRed;
    bool blue = isPlayerColour ? isOnlineBlue : isBlue;
    bool green = isPlayerColour ? isOnlineGreen : isGreen;
    if (red) SetShown(m_Red_Color_BG, true);
    else if (blue) SetShown(m_Blue_Color_BG, true);
    else if (green) SetShown(m_Green_Color_BG, true);
    else SetShown(m_Yellow_Color_BG, true);
}

// With isSet the state that belongs to a whole turn starts afresh. GotuCallBack passes false for a
// further roll within the turn, so the die is not told of a new turn and the idle allowance is not
// renewed.
void PlayerScript::PlayArrowAnim(int lastChaalNumber, TurnCallBack callBack, bool isSet) {
    bool isOnline = LudoInGameScript::IsOnline();
    const bool isTappable = !isAI && IsPlayedHere();
    // With nothing drawn, a turn that takes no tap shows nothing: its seat stays dark.
    const bool isLookShown = isTappable || !IsLooksSkipped();
    if (isSet) {
        fPlayerIdleTime = IDLE_ALLOWANCE_SECONDS;
        // Forgets a departure noted in an earlier turn, which OnBackground would otherwise charge
        // to this one.
        lBackgroundTime = 0;
        chaalDie.StartTurn();
        if (isLookShown) HideTurnBackgrounds();
    }
    // DisablePlayer does nothing unless this is set, so it has to be set whenever something is
    // lit.
    if (isLookShown) isTurnShown = true;
    // On a further roll this turns false, so the idle countdown in OnUpdate covers only the first
    // roll of a turn.
    isMyChaatActive = isSet;
    turnStep = TurnStep::AwaitRoll;
    // Releases the lock left by the previous roll; online RollDaiOnTap would refuse the tap
    // otherwise.
    isDecisionSent = false;
    // Offline (a replayed online match) nothing else clears a lost turn's refusal of taps.
    if (!isOnline) isTimeOut = isTimeOver = false;
    if (isLookShown) ShowTurnBackground();
    if (isOnline) StartTimer(TURN_TIMER_SECONDS);
    if (isLookShown) ShowTurnHint(lastChaalNumber);
    if (isTappable && m_Button != nullptr) {
        // StopArrowAnim disabled the button at the last roll, so each offer has to enable it
        // again.
        m_Button->SetEnabled(true);
        match::MatchRecorder::NoteOffer(ColourName(), match::MatchRecord::Kind::Roll);
    }
    // The parameter is a copy, so GotuCallBack can pass _CallBack itself and have it stored back
    // intact.
    _CallBack = std::move(callBack);
    // Started last, when the callback is in place: the routine can run right through to EndTurn,
    // which needs it.
    if (isAI) StartRoutine(CallRollDaiOnTap());
}

void PlayerScript::ShowTurnHint(int lastChaalNumber) {
    if (isTwoSeatLayout && ActiveUser != nullptr) {
        ActiveUser->TweenPosition(isAI ? ACTIVE_USER_COMPUTER : ACTIVE_USER_HUMAN, ACTIVE_USER_SECONDS,
                                  engine::Ease::EaseInOut);
    }
    // The arrow also opens the space key in OnUpdate, so it is shown only on a seat that a person
    // plays on this device.
    SetShown(m_Arrow, !isAI && IsPlayedHere());
    // Zero means there is no earlier number to show, and the die keeps the face it has.
    if (lastChaalNumber != 0 && m_SprtDice != nullptr) m_SprtDice->SetSpriteName(DiceSpriteName(lastChaalNumber));
    SetShown(m_Dice, true);
    SetShown(m_HighLighter, true);
    // Comes after the nodes are shown, because StartHintAnimation skips any that are inactive.
    StartHintAnimation();
}

void PlayerScript::StartHintAnimation() {
    // The arrow bobs down in the two-seat layout and left in the other. From a rest at (100, 50)
    // that gives (100, 20) or (70, 50).
    toPos = isTwoSeatLayout ? pos + engine::Vec2{0, -HINT_BOB} : pos + engine::Vec2{-HINT_BOB, 0};
    if (m_HighLighter != nullptr && m_HighLighter->ActiveSelf()) {
        m_HighLighter->TweenScale({1, 1}, {1.1f, 1.1f}, HIGHLIGHT_PULSE_SECONDS, engine::Ease::Linear,
                                  engine::Loop::PingPong);
    }
    if (m_Arrow != nullptr && m_Arrow->ActiveSelf()) {
        m_Arrow->TweenPosition(pos, toPos, ARROW_BOB_SECONDS, engine::Ease::EaseInOut, engine::Loop::PingPong);
    }
}

// Takes back the whole offer of a roll, not just the arrow: the idle countdown stops and the
// button closes too. Calling it twice does no harm, as it only puts things back to rest.
void PlayerScript::StopArrowAnim() {
    isMyChaatActive = false;
    if (m_HighLighter != nullptr) {
        m_HighLighter->StopTween(engine::TweenKind::Scale);
        // The pulse may be cut off in mid-swell, so the scale is set back by hand; the arrow's
        // position below needs the same.
        m_HighLighter->SetScale(1.0f);
        if (isTwoSeatLayout) m_HighLighter->SetActive(false);
    }
    if (m_Arrow != nullptr) {
        m_Arrow->StopTween(engine::TweenKind::Position);
        m_Arrow->SetPosition(pos);
        m_Arrow->SetActive(false);
    }
    if (m_Button != nullptr) m_Button->SetEnabled(false);
}

void PlayerScript::DisablePlayer() {
    // Every turn puts out every seat: one that is dark already has nothing to put out.
    if (!isTurnShown) return;
    isTurnShown = false;
    StopTimer();
    StopArrowAnim();
    // The turn has gone to another seat (or the match is over): only the seat in turn is lit.
    HideTurnBackgrounds();
}

engine::Routine PlayerScript::CallRollDaiOnTap() { return GeneratingNumber(RollStart::ComputerDelay); }

// Taps, the space key and the computer can all arrive here. Offline the roll is played directly.
// Online only the owner's device gets past the checks, and it sends the number without playing it
// yet.
void PlayerScript::RollDaiOnTap(engine::Node* go) {
    if (isTimeOver) return;
    bool isOnline = LudoInGameScript::IsOnline();
    if (isOnline && !isMine) return;
    if (!isOnline) {
        // go is the die's button for a person's tap or key, nullptr for the computer's roll.
        if (go != nullptr) match::MatchRecorder::NoteRoll(ColourName());
        RollDaiOnTapRPC_Action();
        return;
    }
    // Refuses a second tap while the first roll is still on its way through the room or being
    // played.
    if (isDecisionSent || turnStep != TurnStep::AwaitRoll) return;
    if (spr_TimerBg != nullptr) spr_TimerBg->SetFillAmount(1.0f);
    CancelInvoke("UpdateTimer");
    // When the time has run out, EndTimer is already queued to report the lost turn, so a late tap
    // must not send a roll as well.
    if (isTimeOut) return;
    // The die answers the tap at once, but the roll is played when the room hands it back, in
    // the order every device sees: a player leaving just before it then comes first here too.
    isDecisionSent = true;
    // Online the number is drawn on the owner's device alone and reaches iChaalNumber through
    // CallbackRollDaiOn, so all devices play the same one.
    const int iValue = BuildUpChaalNumber();
    StopArrowAnim();
    PlayRollLook();
    if (_HeroScript != nullptr) _HeroScript->SendRollDai(iValue);
}

void PlayerScript::PlayRollLook() {
    MatchSounds::PlayClip(MatchSounds::ROLL_DICE);
    // With nothing drawn the spin would only hold its first frame: the roll keeps its sound.
    if (m_SprtAnimationDice != nullptr && !IsLooksSkipped()) {
        // A spin that starts shows its own first frame; only without frames is it named here.
        static const std::string DICE_SPIN_PREFIX{"Dice_Animation_"};
        m_SprtAnimationDice->PlayAnimation(DICE_SPIN_PREFIX, DICE_FRAMES_PER_SECOND, true);
        if (!m_SprtAnimationDice->IsAnimating()) m_SprtAnimationDice->SetSpriteName("Dice_Animation_1");
    }
}

void PlayerScript::CallbackRollDaiOn(int chaalNumber) {
    LudoInGameScript* controller = LudoInGameScript::Instance;
    // This roll uses up the wait found on the controller; the last line puts the usual pacing back
    // for the next one.
    float fDelay = controller != nullptr ? controller->fCallBackWaitingTime : 0.0f;
    // Marks the gap between the arrival of a roll and its playing.
    isReplayPending = true;
    StartRoutine(CallbackRollDaiOn_Wait(chaalNumber, fDelay));
    if (controller != nullptr) controller->fCallBackWaitingTime = LudoInGameScript::PACING_SECONDS;
}

engine::Routine PlayerScript::CallbackRollDaiOn_Wait(int chaalNumber, float fDelay) {
    co_await engine::WaitForSeconds(fDelay);
    isReplayPending = false;
    // Set only after the wait and right before the roll, because BeginRoll and GeneratingNumber
    // read it. Zero stands for a turn lost to the timer.
    iChaalNumber = chaalNumber;
    RollDaiOnTapRPC_Action();
}

void PlayerScript::RollDaiOnTapRPC_Action() {
    BeginRoll();
    StartRoutine(GeneratingNumber(RollStart::DieSpinning));
}

void PlayerScript::BeginRoll() {
    // A turn lost to the timer is no roll (offline too, in a replayed online match).
    bool isRealRoll = !isTimeOver && (!LudoInGameScript::IsOnline() || iChaalNumber != 0);
    // This device's own roll has been spinning since the tap.
    if (isRealRoll && !isDecisionSent) PlayRollLook();
    StopArrowAnim();
    turnStep = TurnStep::Rolling;
}

int PlayerScript::YardCount() const {
    int iYard = 0;
    for (const GotuScript* gotu : arrGotu) iYard += gotu->isReadyToStart ? 1 : 0;
    return iYard;
}

// The draw itself belongs to chaalDie. The seat supplies the number of tokens in the yard, a
// source of random numbers, and a test of whether a given number would capture something.
int PlayerScript::BuildUpChaalNumber() {
    auto canCaptureWith = [this](int m) {
        for (const GotuScript* gotu : arrGotu) {
            // Tokens still in the yard and tokens that have finished are left out, as they cannot
            // capture.
            if (!gotu->isReadyToStart && !gotu->isFinish && gotu->IsKillToOther(m)) return true;
        }
        return false;
    };
    return chaalDie.BuildUpChaalNumber(YardCount(), canCaptureWith, [this](int a, int b) { return DrawRandom(a, b); });
}

// Plays one roll from the spin to its outcome. It settles the number, collects the tokens that can
// move by it, and then goes one of three ways: with no move the turn ends, a lone token or the
// computer's pick moves by itself, and otherwise the seat waits for a choice.
engine::Routine PlayerScript::GeneratingNumber(RollStart start) {
    if (start == RollStart::ComputerDelay) {
        co_await engine::WaitForSeconds(COMPUTER_ROLL_DELAY);
        // Tested after the delay, because the turn may have been lost in the meantime;
        // RollDaiOnTap then decides what happens.
        if (LudoInGameScript::IsOnline() || isTimeOver) {
            RollDaiOnTap(nullptr);
            co_return;
        }
        // Offline the computer's roll goes on in this routine, as RollDaiOnTap would start it.
        BeginRoll();
    }
    co_await engine::WaitForSeconds(ROLL_SECONDS);
    if (m_SprtAnimationDice != nullptr) m_SprtAnimationDice->StopAnimation();
    bool isOnline = LudoInGameScript::IsOnline();
    // A replayed number is used once: with iReplayRoll at 4 this roll is a 4 and the field goes
    // back to -1, so the next roll is drawn unless a new number is set.
    if (!isOnline) iChaalNumber = iReplayRoll >= 0 ? std::exchange(iReplayRoll, -1) : BuildUpChaalNumber();
    if (m_SprtDice != nullptr && !IsLooksSkipped()) {
        // A lost turn's 0 has no face of its own, so the die shows a one.
        m_SprtDice->SetSpriteName(DiceSpriteName(iChaalNumber == 0 ? 1 : iChaalNumber));
    }
    LudoInGameScript::NoteRoll(this, iChaalNumber);

    // The seat's own list, reused roll after roll: one roll is in play at a time.
    std::vector<GotuScript*>& listActiveGotu = m_listActiveGotu;
    listActiveGotu.clear();
    for (GotuScript* gotu : arrGotu) {
        if (gotu->IsCanBeMove(iChaalNumber)) {
            listActiveGotu.push_back(gotu);
            gotu->PlayRingAnim(iChaalNumber);
        }
    }
    if (!isAI && IsPlayedHere() && !listActiveGotu.empty() && iChaalNumber != 0) {
        // A lone token goes by itself after SINGLE_MOVE_DELAY, and the offer is noted with that
        // delay. A real choice is open at once.
        const float fTakenAfter = listActiveGotu.size() == 1 ? SINGLE_MOVE_DELAY : 0.0f;
        match::MatchRecorder::NoteOffer(ColourName(), match::MatchRecord::Kind::Token, fTakenAfter);
    }
    // A number of 0 ends the turn whatever the token list says.
    if (listActiveGotu.empty() || iChaalNumber == 0) {
        turnStep = TurnStep::Ending;
        co_await engine::WaitForSeconds(isAI ? NO_MOVE_WAIT_AI : NO_MOVE_WAIT_HUMAN);
        EndTurn();
        if (isOnline) StopTimer();
        SetShown(m_Dice, false);
    } else if (listActiveGotu.size() == 1 || isAI) {
        // A lone token, or the computer's pick, moves by itself after a pause, waited here.
        const bool isLone = listActiveGotu.size() == 1;
        GotuScript* mover = isLone ? listActiveGotu.front() : AICode(listActiveGotu);
        turnStep = TurnStep::Moving;
        co_await mover->CallGotuOnTap(SINGLE_MOVE_DELAY, isLone && isOnline);
    } else {
        turnStep = TurnStep::AwaitChoice;
        // The roll's lock is lifted so that the choice of a token can be sent as a decision of its
        // own.
        isDecisionSent = false;
        // The choice gets a full timer again, whatever the roll left over.
        if (isOnline && isMine) StartTimer(TURN_TIMER_SECONDS);
    }
}

GotuScript* PlayerScript::AICode(const std::vector<GotuScript*>& listActiveGotu) {
    std::vector<AICandidate>& listCandidates = m_listCandidates;
    // Candidates are added in the order of listActiveGotu, one for each token, so the index that
    // Choose returns fits both lists. A negative index gives nullptr.
    listCandidates.clear();
    for (const GotuScript* gotu : listActiveGotu) {
        const GotuPlace place = gotu->Place();
        AICandidate candidate;
        candidate.isKillToOther = gotu->IsKillToOther(iChaalNumber);
        candidate.isCanBeOpen = GotuRules::IsCanBeOpen(place);
        candidate.isCanBeSafe = GotuRules::IsCanBeSafe(place, iChaalNumber);
        candidate.isCanBeLal = GotuRules::IsCanBeLal(place, iChaalNumber);
        // A token in the yard is not counted as in danger, so the rule is asked only about tokens
        // that have left it.
        candidate.isNotSafe = !place.isReadyToStart && GotuRules::IsNotSafe(place);
        listCandidates.push_back(candidate);
    }
    int iChosen = AIChoice::Choose(listCandidates, [this](int a, int b) { return DrawRandom(a, b); });
    return iChosen < 0 ? nullptr : listActiveGotu[static_cast<size_t>(iChosen)];
}

void PlayerScript::EndTurn() {
    // An empty callback means the turn has been passed already, so only the step is reset.
    if (!_CallBack) {
        turnStep = TurnStep::Idle;
        return;
    }
    // Online too the turn passes as soon as it has played out here: every device, the owner's
    // included, played the same decisions in the room's order, so each passes it at the same
    // point of the match. The owner still announces the end of the turn; it finds it passed.
    if (LudoInGameScript::IsOnline() && isMine) StartRoutine(NextPlayerCallBackRPCDelay(iChaalNumber));
    turnStep = TurnStep::Idle;
    // Emptied before the call, because the callback may start a new turn and store a new callback
    // here, which must not be wiped afterwards. It also keeps a later end of the same turn from
    // passing it twice.
    auto callBack = std::exchange(_CallBack, {});
    callBack(iChaalNumber);
}

// The number is a parameter and not read from iChaalNumber after the wait, when a newer roll could
// have changed it.
engine::Routine PlayerScript::NextPlayerCallBackRPCDelay(int iChaalNum) {
    co_await engine::WaitForSeconds(RPC_END_TURN_DELAY);
    if (_HeroScript != nullptr) _HeroScript->SendPlayerCallBack(iChaalNum);
}

void PlayerScript::NextPlayerCallBackRPC(int chaalNumber) {
    // Usually EndTurn has passed the turn here before the owner's message arrives, and the message
    // then has nothing to do. A device still holding the callback passes the turn now.
    if (!_CallBack) return;
    turnStep = TurnStep::Idle;
    if (auto callBack = std::exchange(_CallBack, {})) callBack(chaalNumber);
}

void PlayerScript::SendGotuMove(const std::string& gotuName) {
    // Consecutive move messages of a seat leave at least half a second apart.
    float fWait = fDelayForGotuRPC;
    fDelayForGotuRPC = 0.5f;
    // The token's name is part of the key, so waiting messages of different tokens have separate
    // entries. The lambda keeps its own copy of the name for when the caller's string is gone.
    Invoke("SendGotuMove" + gotuName, fWait, [this, gotuName] {
        if (_HeroScript != nullptr) _HeroScript->SendGotuOnTap(gotuName);
    });
}

void PlayerScript::GotuCallBack(bool isTapAgin, bool isReachEnd) {
    // The offer closes on all tokens, not just the one that moved.
    for (GotuScript* gotu : arrGotu) gotu->EndOffer();
    if (isReachEnd) iFinishGotuCount += 1;
    // Each token that reaches the end adds one, so the fourth makes it 4. This is tested before
    // the six, so a seat that has finished gets no further roll.
    if (iFinishGotuCount > 3) {
        MatchSettings& settings = MatchSettings::Get();
        settings.arrWinnerList().push_back(PlayerName);
        // Counts this seat among the finishers: if one seat was in before, the value goes from 1
        // to 2 and this seat is second. It must happen before ShowCrown, which reads it to choose
        // the badge.
        settings.SetiWinnerPos(settings.iWinnerPos() + 1);
        iFinishPlace = settings.iWinnerPos();
        bIsFullFinish = true;
        ShowCrown();
        EndTurn();
    } else if (isTapAgin || iChaalNumber == 6) {
        // The turn stays with this seat: EndTurn is not called, so the callback is still held, and
        // the early return leaves the timer and the die showing.
        PlayArrowAnim(iChaalNumber, _CallBack, false);
        return;
    } else {
        EndTurn();
    }
    if (LudoInGameScript::IsOnline()) StopTimer();
    SetShown(m_Dice, false);
}

void PlayerScript::ShowCrown() {
    if (m_Crown == nullptr) return;
    m_Crown->SetActive(true);
    int iPlace = MatchSettings::Get().iWinnerPos();
    // Only the first three places have a badge: second place takes arrCrown[1], while a fourth
    // place leaves the badge as it is.
    if (auto* badge = dynamic_cast<engine::Sprite*>(m_Crown->Child("lbl_WinnerPos")); badge && iPlace >= 1 && iPlace <= 3) {
        badge->SetSpriteName(arrCrown[static_cast<size_t>(iPlace - 1)]);
    }
    // If the effect cannot be made, only the stars are missing; the crown and the sound still
    // come.
    if (std::unique_ptr<engine::Node> fx = engine::Resources::Instantiate("FX/FX_Prefabs/fx_ludo_stars")) {
        fx->SetName("fx_ludo_stars");
        fx->SetDepth(-100);
        fx->SetScale(STARS_SCALE);
        engine::Node* stars = m_Crown->AddChild(std::move(fx));
        stars->Destroy(STARS_SECONDS);
    }
    MatchSounds::PlayClip(MatchSounds::FULL_FINISHED);
}

void PlayerScript::RemovePlayer() {
    turnStep = TurnStep::Idle;
    isReplayPending = false;
    isDecisionSent = false;
    // Dropped without being called: removing a seat does not pass its turn on.
    _CallBack = {};
    // The slots own the tokens, so they are destroyed one by one, and the borrowed pointers are
    // cleared right after.
    for (GotuScript* gotu : arrGotu) gotu->Destroy();
    arrGotu.clear();
    SetShown(lbl_PlayerName, false);
    StopTimer();
    StopArrowAnim();
    SetShown(m_Dice, false);
    SetShown(m_Crown, false);
    SetActive(false);
}

// [SECTION] Turn timer (online)

void PlayerScript::StartTimer(float fTimerValues) {
    // Set even when the look of the turn was skipped, because the nodes shown here must still be
    // put out by DisablePlayer.
    isTurnShown = true;
    // For a seat played on another device there is only a waiting sign. The countdown runs on the
    // owner's device, which alone reports a lost turn.
    if (!IsPlayedHere()) {
        CancelInvoke("UpdateTimer");
        if (isRed) SetShown(m_WaitnigTimer_r, true);
        else if (isGreen) SetShown(m_WaitnigTimer_g, true);
        else if (isBlue) SetShown(m_WaitnigTimer_b, true);
        else SetShown(m_WaitnigTimer_y, true);
        return;
    }
    isTimeOut = false;
    isTimeOver = false;
    fMaxTimeToChaal = fTimerValues;
    SetShown(spr_TimerBg, true);
    if (spr_TimerBg != nullptr) spr_TimerBg->SetFillAmount(0.0f);
    fTimerTime = 0.0f;
    Invoke("UpdateTimer", TIMER_TICK, [this] { UpdateTimer(); });
}

void PlayerScript::UpdateTimer() {
    // OnBackground calls this while a tick is still queued. Without the cancel, two chains of
    // ticks would run side by side and the time would go twice as fast.
    CancelInvoke("UpdateTimer");
    fTimerTime += TIMER_TICK;
    // The ring fills as time is used up: 2.5 seconds of a 10-second limit would show a quarter.
    if (spr_TimerBg != nullptr) spr_TimerBg->SetFillAmount(fTimerTime / fMaxTimeToChaal);
    if (fTimerTime >= fMaxTimeToChaal) {
        fTimerTime = fMaxTimeToChaal;
        isMyChaatActive = false;
        // From here RollDaiOnTap refuses the owner's tap, and EndTimer tells the room after
        // TIME_OVER_DELAY.
        isTimeOut = true;
        Invoke("EndTimer", TIME_OVER_DELAY, [this] { EndTimer(); });
        return;
    }
    Invoke("UpdateTimer", TIMER_TICK, [this] { UpdateTimer(); });
}

void PlayerScript::StopTimer() {
    CancelInvoke("UpdateTimer");
    SetShown(spr_TimerBg, false);
    for (engine::Node* waiting : {m_WaitnigTimer_r, m_WaitnigTimer_g, m_WaitnigTimer_b, m_WaitnigTimer_y}) {
        SetShown(waiting, false);
    }
}

void PlayerScript::EndTimer() {
    CancelInvoke("EndTimer");
    // Only the owner's device reports the loss. The life is taken when the relay calls
    // CallbackTimeOverRPC, not here.
    if (!LudoInGameScript::IsOnline() || !isMine) return;
    CancelInvoke("UpdateTimer");
    if (_HeroScript != nullptr) _HeroScript->SendTimerOver();
}

void PlayerScript::CallbackTimeOverRPC(int chaalNumber) {
    iChaalNumber = chaalNumber;
    // Set before the 0 is played as a roll at the end of this method: it keeps BeginRoll silent
    // and makes the seat refuse taps. The lost turn then ends through GeneratingNumber like a roll
    // without a move.
    isTimeOver = true;
    CancelInvoke("UpdateTimer");
    SetShown(spr_TimerBg, false);
    StopArrowAnim();
    for (GotuScript* gotu : arrGotu) {
        gotu->StopRingAnim();
        gotu->UpdatePerentTileOfGotu();
    }
    if (m_TimeOutBg != nullptr) {
        // The banner drops in and swells to size, from the start each time.
        m_TimeOutBg->SetActive(true);
        m_TimeOutBg->TweenPosition({0, TIME_OUT_DROP}, {0, 0}, TIME_OUT_IN_SECONDS, engine::Ease::EaseOut);
        m_TimeOutBg->TweenScale({0.6f, 0.6f}, {1, 1}, TIME_OUT_IN_SECONDS, engine::Ease::EaseOut);
    }
    // After the subtraction iLife is the index of the life just lost. Going from 3 to 2 blackens
    // arrPlayerLife[2] and fades 0 and 1 to full. Below zero the loop does not run.
    iLife -= 1;
    for (int i = 0; iLife >= 0 && i < static_cast<int>(arrPlayerLife.size()); ++i) {
        engine::Sprite* life = arrPlayerLife[static_cast<size_t>(i)];
        if (i == iLife) {
            StartRoutine(LifeLostAnim(life));
        } else {
            life->TweenAlpha(1.0f, LIFE_FADE_SECONDS);
        }
    }
    // This call does more than hide the banner: HideTimeOutBg also checks whether the lives have
    // run out, so leaving the match waits until the banner has been seen.
    Invoke("HideTimeOutBg", TIME_OUT_BANNER_SECONDS, [this] { HideTimeOutBg(); });
    CallbackRollDaiOn(0);
}

engine::Routine PlayerScript::LifeLostAnim(engine::Sprite* go) {
    // A lost life stays black.
    go->TweenScale({2, 2}, LIFE_GROW_SECONDS);
    // Each wait is as long as the tween before it, so the life grows, darkens and shrinks in turn.
    co_await engine::WaitForSeconds(LIFE_GROW_SECONDS);
    go->TweenColor(engine::Color::Black(), LIFE_DARKEN_SECONDS);
    co_await engine::WaitForSeconds(LIFE_DARKEN_SECONDS);
    go->TweenScale({1, 1}, LIFE_SHRINK_SECONDS);
}

void PlayerScript::HideTimeOutBg() {
    CancelInvoke("HideTimeOutBg");
    // Other devices only hide the banner; going home is for the player who ran out of lives.
    if (iLife <= 0 && LudoInGameScript::IsOnline() && isMine) {
        LeaveForMainMenu("Out of lives", "You miss maximum chance\nto\nplay game.");
    }
    SetShown(m_TimeOutBg, false);
}

void PlayerScript::CheckPlayerIdleTime() {
    LudoInGameScript* controller = LudoInGameScript::Instance;
    if (fPlayerIdleTime > 0.0f || (controller != nullptr && controller->isGameOver)) return;
    // Without this OnUpdate would come back on the next frame and raise the alert again.
    isMyChaatActive = false;
    LeaveForMainMenu("Alert", "You did not play game from long time");
}

void PlayerScript::LeaveForMainMenu(const std::string& title, const std::string& message) {
    Util::Log("seat " + PlayerName + " leaves the match: " + title);
    // Queued before the alert is looked up, so the player goes home even with no dialog service or
    // no tap on it.
    Invoke("GoToMainMenu", GO_HOME_DELAY, [this] { GoToMainMenu(); });
    core::IAlertDialog* alerts = core::Service<core::IAlertDialog>::Get();
    if (alerts == nullptr) return;
    // The alert outlives the seat when the scene changes first: it goes home by itself then.
    alerts->Show(title, message, "Ok", "", [](const std::string& caption) {
        if (caption != "Ok") return;
        PlayerScript* seat = nullptr;
        if (LudoInGameScript* controller = LudoInGameScript::Instance) {
            for (PlayerScript* player : controller->Players) {
                if (player->isMine) seat = player;
            }
        }
        if (seat != nullptr) {
            seat->GoToMainMenu();
        } else if (engine::Scenes::Current() != "MainMenu") {
            engine::Scenes::Load("MainMenu");
        }
    });
}

void PlayerScript::GoToMainMenu() {
    // The Ok button and the queued call both lead here; whichever comes first cancels the wait of
    // the other.
    CancelInvoke("GoToMainMenu");
    // Leaving the room first is what the other devices see as this player leaving.
    if (core::IMultiplayerService* service = NetService(); service != nullptr && service->InRoom()) service->LeaveRoom();
    engine::Scenes::Load("MainMenu");
}

void PlayerScript::OnAppPause(bool isPaused) { OnBackground(isPaused); }

void PlayerScript::OnAppFocus(bool hasFocus) { OnBackground(!hasFocus); }

void PlayerScript::OnBackground(bool isGone) {
    // A decision already sent stopped the timer: nothing is charged until the next step.
    if (!LudoInGameScript::IsOnline() || !isMine || isTimeOut || isDecisionSent) return;
    // A hidden ring means that no turn timer is running for this seat.
    if (spr_TimerBg == nullptr || !spr_TimerBg->ActiveSelf()) return;
    core::IMultiplayerService* service = NetService();
    if (service == nullptr || !service->IsConnected()) return;
    if (isGone) {
        // Losing focus and pausing both arrive on the way out: the first one counts.
        if (lBackgroundTime == 0) {
            // Zero in this field means not away, so the wall clock second doubles as the flag.
            lBackgroundTime = static_cast<long>(engine::Time::WallClockSeconds());
            fBackgroundGameTime = engine::Time::GameTime();
        }
        return;
    }
    if (lBackgroundTime == 0) return;
    long lAway = static_cast<long>(engine::Time::WallClockSeconds()) - lBackgroundTime;
    lBackgroundTime = 0;
    // A phone stops the frames in the background; a desktop window keeps them running, and the
    // timer has then already counted that time on its ticks. Only the rest is charged.
    double fCounted = engine::Time::GameTime() - fBackgroundGameTime;
    // If the player was away 20 seconds and game time moved on by 5, then 15 are charged. The wall
    // clock is cut to whole seconds, so the difference can come out slightly negative, and the
    // floor of zero keeps time from being given back.
    fTimerTime += static_cast<float>(std::max(0.0, static_cast<double>(lAway) - fCounted));
    // Runs a tick straight away, so a turn used up in the background ends now.
    UpdateTimer();
}

void PlayerScript::RemodeOnlinePlayer(int ownerId) {
    // Only the seat of the player who left acts, and it is found by its owner: two players
    // may share a display name.
    if (ownerId != iOwnerId) return;
    if (m_RemovedMsgBg != nullptr) {
        m_RemovedMsgBg->SetActive(true);
        if (auto* label = m_RemovedMsgBg->FindFirst<engine::Label>()) {
            label->SetText("\"" + OnLinePlayerName + "\"\nis\nrun out");
        }
    }
    if (LudoInGameScript* game = LudoInGameScript::Instance) game->RemodeOnlinePlayer(iOwnerId);
}

// [SECTION] Emoji (online)

namespace {

constexpr float EMOJI_START_SIZE = 150.0f;
constexpr float EMOJI_FLIGHT_SIZE = 60.0f;
constexpr float EMOJI_BURST_SIZE = 80.0f;
constexpr float EMOJI_SHOW_SECONDS = 0.5f;
constexpr float EMOJI_FADE_IN_SECONDS = 2.0f;
constexpr float EMOJI_SETTLE_SECONDS = 0.3f;
constexpr float EMOJI_PULSE_SECONDS = 0.5f;
constexpr float EMOJI_BURST_SECONDS = 2.5f;
constexpr float FOOTPRINT_SCALE = 0.8f;
constexpr float FOOTPRINT_FADE_SECONDS = 1.0f;
constexpr float FOOTPRINT_SECONDS = 1.2f;
constexpr int EMOJI_DEPTH = 300;  // above every token on the squares

// The flying picture of an emoji name; a name with no picture still flies, with none.
std::string EmojiSpriteName(const std::string& name) {
    std::string sprite = "Emoji_" + name;
    return engine::Resources::HasSprite(sprite) ? sprite : std::string();
}

}  // namespace

void PlayerScript::EmojiButtonOnTap(engine::Node* /*go*/) {
    if (emojiScreenScript == nullptr) return;
    MatchSounds::PlayButtonTap();
    // Bottom seats see the picker upright; for the top seats it is turned half round.
    float fScale = isBlue || isYellow ? 1.0f : -1.0f;
    // A scale of -1 turns both axes over, which comes to the same as half a turn.
    if (m_EmojiRotationContainer != nullptr) m_EmojiRotationContainer->SetScale(fScale);
    // Set at each opening, so the pick comes back to the seat whose button was tapped.
    emojiScreenScript->_EmojiCallBack = [this](const std::string& name) { EmojiCallBack(name); };
    emojiScreenScript->SetActive(true);
}

void PlayerScript::EmojiCallBack(const std::string& strEmojiIndex) {
    if (m_EmojiiCon != nullptr) m_EmojiiCon->SetSpriteName(EmojiSpriteName(strEmojiIndex));
    // Sends the pick without starting the flight; that begins when the relay calls
    // PlayEmojiCallBackRPC.
    if (_HeroScript != nullptr) _HeroScript->SendPlayEmoji(strEmojiIndex);
}

void PlayerScript::PlayEmojiCallBackRPC(const std::string& strEmojiIndex) {
    StartRoutine(PlayEmojiAnim(strEmojiIndex));
}

engine::Node* PlayerScript::EmojiStartPoint() const {
    // Goes by the board side, not the player's colour. With no flag set the result is null and
    // PlayEmojiAnim shows nothing.
    if (isRed) return m_RedEmojiStartPoint;
    if (isBlue) return m_BlueEmojiStartPoint;
    if (isYellow) return m_YellowEmojiStartPoint;
    if (isGreen) return m_GreenEmojiStartPoint;
    return nullptr;
}

// The name is taken by value because the routine goes on after the caller's reference may have
// ended.
engine::Routine PlayerScript::PlayEmojiAnim(std::string strEmojiIndex) {
    co_await engine::NextFrame();
    engine::Node* start = EmojiStartPoint();
    if (start == nullptr) co_return;
    std::unique_ptr<engine::Sprite> made = prfb_Emoji ? prfb_Emoji() : std::make_unique<engine::Sprite>();
    made->SetName("FlyingEmoji");
    made->SetScale(1.0f);
    made->SetPosition(0, 0);
    made->SetSpriteName(EmojiSpriteName(strEmojiIndex));
    made->SetSize(EMOJI_START_SIZE, EMOJI_START_SIZE);
    made->SetDepth(EMOJI_DEPTH);
    engine::Sprite* emoji = start->AddChild(std::move(made));
    emoji->StartRoutine(FlyEmoji(emoji, listEmojiPath));
}

// Works on its own copy of the path, so a later change to listEmojiPath does not disturb a flight
// under way.
engine::Routine PlayerScript::FlyEmoji(engine::Sprite* emoji, std::vector<engine::Node*> path) {
    co_await engine::WaitForSeconds(EMOJI_SHOW_SECONDS);
    emoji->SetSize(EMOJI_FLIGHT_SIZE, EMOJI_FLIGHT_SIZE);
    emoji->SetAlpha(0.6f);
    emoji->TweenAlpha(1.0f, EMOJI_FADE_IN_SECONDS);
    int iLength = static_cast<int>(path.size());
    for (int k = 0; k < iLength; ++k) {
        // Keeping the world position leaves the emoji where it is drawn when its parent changes.
        // The tween to (0, 0) then carries it to the new node; otherwise it would jump there.
        emoji->SetParent(path[static_cast<size_t>(k)], engine::KeepWorld::Yes);
        emoji->SetScale(1.0f);
        emoji->TweenPosition({0, 0}, EMOJI_STEP_SECONDS, engine::Ease::EaseInOut);
        // The first node and the last two get no print: on a path of 8 nodes prints fall at k from
        // 1 to 5.
        if (k >= 1 && k < iLength - 2) EmojiFootPrint(emoji);
        co_await engine::WaitForSeconds(EMOJI_STEP_SECONDS);
    }
    emoji->TweenScale({1, 1}, EMOJI_SETTLE_SECONDS, engine::Ease::EaseInOut);
    co_await engine::WaitForSeconds(EMOJI_SETTLE_SECONDS);
    emoji->SetSize(EMOJI_BURST_SIZE, EMOJI_BURST_SIZE);
    // Swings between normal and just over double size, half a second each way, until the burst
    // time is up and the emoji is destroyed.
    emoji->TweenScale({1, 1}, {2.1f, 2.1f}, EMOJI_PULSE_SECONDS, engine::Ease::EaseInOut, engine::Loop::PingPong);
    co_await engine::WaitForSeconds(EMOJI_BURST_SECONDS);
    emoji->Destroy();
}

void PlayerScript::EmojiFootPrint(const engine::Sprite* go) {
    // FlyEmoji has already moved the emoji to its next parent, so the print lies on the square it
    // is heading for.
    engine::Node* square = go->Parent();
    if (square == nullptr) return;
    auto* print = square->Add<engine::Sprite>("EmojiFootPrint", go->SpriteName(), go->Size());
    // One step below the emoji, so that it passes over its own prints.
    print->SetDepth(go->Depth() - 1);
    print->SetAlpha(go->Alpha());
    print->SetScale(FOOTPRINT_SCALE);
    print->SetPosition(0, 0);
    print->TweenAlpha(0.98f, FOOTPRINT_FADE_SECONDS);
    // Lasts a little longer than the alpha tween of one second, so the tween can finish first.
    print->Destroy(FOOTPRINT_SECONDS);
}

}  // namespace classic
