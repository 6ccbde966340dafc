/*
 * Runs one seat's turn as a chain of callbacks and routines. PlayArrowAnim opens the turn and
 * keeps the controller's callback; a tap, the space key or a computer's timer then leads to
 * RollDaiOnTap, which closes the offer and starts GeneratingNumber. That draws the value and
 * either hands over to the token, which comes back through GotuCallBack, or waits briefly when no
 * move is possible; both ways end in EndTurn. A seat without a token from Init treats its roll as
 * no move. Finishing places come from a counter in the settings that the seats share.
 */
#include "snakes/SL_PlayerScript.h"

#include <utility>

#include "engine/Input.h"
#include "engine/Resources.h"
#include "match/MatchRecorder.h"
#include "match/SeatColours.h"
#include "snakes/SL_GotuScript.h"
#include "snakes/SnakesAndLadderGameScript.h"
#include "snakes/SnakesSounds.h"
#include "storage/Settings.h"
#include "match/PatternMarks.h"
#include "match/TokenKeyFocus.h"

namespace snakes {

namespace {

constexpr engine::Vec2 ACTIVE_USER_COMPUTER{138, 7};
constexpr engine::Vec2 ACTIVE_USER_HUMAN{-138, 7};
constexpr float HIGHLIGHT_PULSE_SCALE = 1.1f;
constexpr float DICE_FRAMES_PER_SECOND = 12.0f;
constexpr int STARS_DEPTH = 100;  // the effect draws over the seat's widgets

void SetShown(engine::Node* node, bool isShown) {
    if (node != nullptr) node->SetActive(isShown);
}

storage::Settings& S() { return storage::Settings::get(); }

}  // namespace

// Needs exactly one computer. In this mode the highlight is hidden between turns and the arrow
// bobs up and down instead of sideways.
bool SL_PlayerScript::IsOneComputerMode() { return S().IsAiMode && S().iAiCounrt == 1; }

// [SECTION] Lifecycle

void SL_PlayerScript::OnCreated() {
    if (m_Dice != nullptr) {
        // The scene may leave these links empty: the die's first sprite then serves as both the
        // resting face and the spinning picture, and the button below becomes the die's tap area.
        if (m_SprtDice == nullptr) m_SprtDice = m_Dice->FindFirst<engine::Sprite>();
        if (m_SprtAnimationDice == nullptr) m_SprtAnimationDice = m_SprtDice;
    }
    if (boxCollider == nullptr) boxCollider = m_Button;
    if (m_SprtAnimationDice != nullptr) m_SprtAnimationDice->StopAnimation();
    SetShown(m_Dice, false);
    SetShown(m_Rank, false);
    if (lbl_Pos != nullptr) lbl_Pos->SetText("0");
    if (IsOneComputerMode()) SetShown(m_HighLighter, false);
}

void SL_PlayerScript::OnStarted() {
    if (m_Arrow != nullptr) pos = m_Arrow->Position();
    if (m_Button != nullptr) m_Button->SetOnTap([this] { RollDaiByPerson(); });
}

void SL_PlayerScript::OnShown() {
    // Must come before StopArrowAnim, which writes pos back to the arrow; the other way round the
    // arrow would be moved to an outdated position.
    if (m_Arrow != nullptr) pos = m_Arrow->Position();
    if (boxCollider != nullptr) boxCollider->SetEnabled(false);
    StopArrowAnim();
}

void SL_PlayerScript::OnUpdate(float /*dt*/) {
    // A computer seat reads no keys: it needs no frames.
    if (isAI) {
        LeaveUpdateList();
        return;
    }
    // The space key rolls for the person whose arrow shows; a computer's arrow never shows.
    if (m_Arrow != nullptr && m_Arrow->ActiveInHierarchy() && engine::Input::IsSpacePressed() && !IsPausedInHierarchy() &&
        !match::MatchRecorder::IsPlayingBack()) {
        RollDaiByPerson();
        return;
    }
    // The ringed token moves by itself in a moment; Return, Space or 1 moves it at once.
    if (keyFocus.IsWanted() && !isAI && !IsPausedInHierarchy() && !match::MatchRecorder::IsPlayingBack()) {
        std::vector<match::TokenKeyFocus::Token> tokens;
        for (SL_GotuScript* gotu : arrGotu) {
            const bool isMovable = gotu->boxCollider->IsEnabled() && gotu->isTouchEnable;
            tokens.push_back({gotu->boxCollider, gotu, gotu->gotu->Depth() + 2, isMovable});
        }
        keyFocus.Update(tokens);
    }
}

void SL_PlayerScript::RollDaiByPerson() {
    match::MatchRecorder::NoteRoll(ColourName());
    RollDaiOnTap();
}

// [SECTION] Set-up

std::string SL_PlayerScript::ColourName() const {
    if (isRed) return "red";
    if (isGreen) return "green";
    if (isYellow) return "yellow";
    if (isBlue) return "blue";
    return "";
}

void SL_PlayerScript::Init(const std::vector<engine::Node*>& pathTiles, bool /*rotation*/) {
    if (lbl_Pos != nullptr) lbl_Pos->SetText("0");
    std::unique_ptr<SL_GotuScript> token = prfb_LudoGotu ? prfb_LudoGotu() : SL_GotuScript::Create();

    struct ColourRow {
        const char* key;
        std::vector<engine::Node*>* places;
        engine::Label* label;
    };
    storage::Settings& settings = S();
    ColourRow row{};
    // The flags are tested in this order, and a seat with none of them set takes the blue row.
    if (isRed) {
        row = {"RedPlayer", &arrRedGotuPos, lbl_RedPlayerName};
    } else if (isGreen) {
        row = {"GreenPlayer", &arrGreenGotuPos, lbl_GreenPlayerName};
    } else if (isYellow) {
        row = {"YellowPlayer", &arrYelloGotuPos, lbl_YellowPlayerName};
    } else {
        row = {"BluePlayer", &arrBlueGotuPos, lbl_BluePlayerName};
    }
    // The result is dereferenced without a check, so the four keys above must stay in the colour
    // table.
    const match::SeatColour& look = *match::SeatColours::ByKey(row.key);
    if (m_Gotu != nullptr) m_Gotu->SetSpriteName(match::PatternMarks::Look(look.badgeSprite));
    token->SetName(std::string(look.objectName));
    strGotuSpriteName = look.tokenSprite;
    // With no place listed for the colour, the token hangs under the seat node itself.
    TokenPoint = row.places->empty() ? this : row.places->front();
    lbl_PlayerName = row.label;
    PlayerName = match::SeatColours::SeatName(row.key);
    // Against computers these words replace the colour's name, and the same text later goes into
    // the winner list.
    if (settings.IsAiMode) PlayerName = isAI ? "Computer" : "You";
    if (lbl_PlayerName != nullptr) {
        lbl_PlayerName->SetActive(true);
        lbl_PlayerName->SetText(PlayerName);
    }

    // Ownership moves to the node tree here. arrGotu keeps only a plain pointer, which is why
    // RemovePlayer empties the list after destroying the tokens.
    SL_GotuScript* gotu = TokenPoint->AddChild(std::move(token));
    gotu->SetPosition(1, 1);
    gotu->SetScale(1.0f);
    gotu->InitGotu(this, isAI, strGotuSpriteName, pathTiles,
                   [this](bool isTapAgin, bool isReachEnd) { GotuCallBack(isTapAgin, isReachEnd); }, ColourName());
    arrGotu.push_back(gotu);
}

// [SECTION] The turn

void SL_PlayerScript::PlayArrowAnim(int lastChaalNumber, TurnCallBack callback) {
    const bool isOneComputer = IsOneComputerMode();
    if (S().IsAiMode && ActiveUser != nullptr) {
        ActiveUser->TweenPosition(isAI ? ACTIVE_USER_COMPUTER : ACTIVE_USER_HUMAN, ACTIVE_USER_SECONDS,
                                  engine::Ease::EaseInOut);
    }
    SetShown(m_Arrow, !isAI);
    if (IsDieShown()) {
        // Until the new roll replaces it, the die shows the value of the turn before, handed in by
        // the controller.
        if (m_SprtDice != nullptr) m_SprtDice->SetSpriteName("Dice_" + std::to_string(lastChaalNumber));
        SetShown(m_Dice, true);
    }
    SetShown(m_HighLighter, true);
    if (!isAI && boxCollider != nullptr) boxCollider->SetEnabled(true);
    if (!isAI) match::MatchRecorder::NoteOffer(ColourName(), match::MatchRecord::Kind::Roll);
    // From a rest position of (0, 50) the arrow swings to (0, 20) against one computer and to
    // (-30, 50) in the other modes.
    toPos = isOneComputer ? pos - engine::Vec2{0, ARROW_BOB} : pos - engine::Vec2{ARROW_BOB, 0};
    if (m_HighLighter != nullptr) {
        m_HighLighter->TweenScale({1, 1}, {HIGHLIGHT_PULSE_SCALE, HIGHLIGHT_PULSE_SCALE}, HIGHLIGHT_PULSE_SECONDS,
                                  engine::Ease::EaseIn, engine::Loop::PingPong);
    }
    if (m_Arrow != nullptr) {
        m_Arrow->TweenPosition(pos, toPos, ARROW_BOB_SECONDS, engine::Ease::EaseInOut, engine::Loop::PingPong);
    }
    // Kept before the computer's timer starts. EndTurn takes it out again, so one call of this
    // method allows one report.
    _CallBack = std::move(callback);
    if (isAI) StartRoutine(CallRollDaiOnTap());
}

// Closes the offer as well as resting the tweens: the die's tap area goes off, and hiding the
// arrow shuts out the space key, since OnUpdate tests that the arrow is visible. Together they
// keep a turn to one roll.
void SL_PlayerScript::StopArrowAnim() {
    if (m_HighLighter != nullptr) {
        m_HighLighter->StopTween(engine::TweenKind::Scale);
        m_HighLighter->SetScale(1.0f);
    }
    if (m_Arrow != nullptr) {
        m_Arrow->StopTween(engine::TweenKind::Position);
        m_Arrow->SetPosition(pos);
        m_Arrow->SetActive(false);
    }
    if (boxCollider != nullptr) boxCollider->SetEnabled(false);
    if (IsOneComputerMode()) SetShown(m_HighLighter, false);
}

engine::Routine SL_PlayerScript::CallRollDaiOnTap() {
    co_await engine::WaitForSeconds(COMPUTER_ROLL_DELAY);
    RollDaiOnTap();
}

void SL_PlayerScript::RollDaiOnTap() {
    SnakesSounds::PlayClip(SnakesSounds::ROLL_DICE);
    if (m_SprtAnimationDice != nullptr && IsDieShown()) {
        m_SprtAnimationDice->SetSpriteName("Dice_Animation_1");
        m_SprtAnimationDice->PlayAnimation("Dice_Animation_", DICE_FRAMES_PER_SECOND, true);
    }
    StopArrowAnim();
    StartRoutine(GeneratingNumber());
}

int SL_PlayerScript::WaitingCount() const {
    int iWaiting = 0;
    for (const SL_GotuScript* gotu : arrGotu) iWaiting += gotu->isReadyToStart ? 1 : 0;
    return iWaiting;
}

int SL_PlayerScript::BuildUpChaalNumber() {
    return snakesDie.BuildUpChaalNumber(WaitingCount(), randomRange);
}

engine::Routine SL_PlayerScript::GeneratingNumber() {
    co_await engine::WaitForSeconds(ROLL_SECONDS);
    if (m_SprtAnimationDice != nullptr) m_SprtAnimationDice->StopAnimation();
    iChaalNumber = BuildUpChaalNumber();
    if (m_SprtDice != nullptr && IsDieShown()) m_SprtDice->SetSpriteName("Dice_" + std::to_string(iChaalNumber));
    // Reported before the move is judged, so a roll that moves nothing is counted too.
    SnakesAndLadderGameScript::NoteRoll(this, iChaalNumber);

    SL_GotuScript* gotu = arrGotu.empty() ? nullptr : arrGotu.front();
    const bool isCanMove = gotu != nullptr && gotu->IsCanBeMove(iChaalNumber);
    if (isCanMove) {
        gotu->PlayRingAnim(iChaalNumber);
        // The token starts to enter after 0.5 seconds, and the die disappears at 0.45, just ahead
        // of it.
        if (gotu->isReadyToStart) StartRoutine(HideDiceAfter(ENTER_HIDE_DIE_DELAY));
        // Started on the token and not on the seat, so it is among the routines that Retire ends
        // when the seat is removed.
        gotu->StartRoutine(gotu->CallGotuOnTap(AUTO_TAP_DELAY));
        co_return;  // the turn goes on in GotuCallBack
    }
    co_await engine::WaitForSeconds(isAI ? NO_MOVE_WAIT_AI : NO_MOVE_WAIT_HUMAN);
    EndTurn();
    SetShown(m_Dice, false);
}

engine::Routine SL_PlayerScript::HideDiceAfter(float fSeconds) {
    co_await engine::WaitForSeconds(fSeconds);
    SetShown(m_Dice, false);
}

void SL_PlayerScript::EndTurn() {
    // The member is emptied before the call, because the controller may open a new turn on this
    // same seat from inside it, and the callback stored then must survive. A second EndTurn in one
    // turn finds nothing to call and reports nothing.
    if (auto callback = std::exchange(_CallBack, {})) callback(iChaalNumber);
}

void SL_PlayerScript::GotuCallBack(bool /*isTapAgin*/, bool isReachEnd) {
    for (SL_GotuScript* gotu : arrGotu) {
        gotu->StopRingAnim();
        gotu->UpdatePerentTileOfGotu();
        // iPos points at the next square, so a token standing on square 7 has iPos 8 and the label
        // reads 7.
        if (lbl_Pos != nullptr) lbl_Pos->SetText(std::to_string(gotu->iPos - 1));
    }
    if (isReachEnd) iFinishGotuCount += 1;
    // One token home finishes the seat. bIsFullFinish lets this block run once, so the seat enters
    // the winner list and takes a place a single time; the first seat home raises the counter from
    // 0 to 1.
    if (iFinishGotuCount > 0 && !bIsFullFinish) {
        storage::Settings& settings = S();
        settings.arrWinnerList.push_back(PlayerName);
        settings.iWinnerPos += 1;
        iFinishPlace = settings.iWinnerPos;
        bIsFullFinish = true;
        ShowCrown();
    }
    // Comes after the finishing state is set, because the controller may close the match inside
    // this call and then adds every seat without bIsFullFinish to the winner list.
    EndTurn();
    SetShown(m_Dice, false);
}

// [SECTION] Finishing

void SL_PlayerScript::ShowCrown() {
    const int iPlace = S().iWinnerPos;
    // Place 1 takes arrCrown[0]. A fourth place has no picture, so the crown stays hidden as
    // OnCreated left it.
    if (m_Rank != nullptr && iPlace >= 1 && iPlace <= static_cast<int>(arrCrown.size())) {
        m_Rank->SetActive(true);
        m_Rank->SetSpriteName(arrCrown[static_cast<size_t>(iPlace - 1)]);
        m_Rank->MakeNaturalSize();
    }
    if (lbl_Rank != nullptr) {
        if (iPlace == 1) lbl_Rank->SetText("st");
        else if (iPlace == 2) lbl_Rank->SetText("nd");
        else if (iPlace == 3) lbl_Rank->SetText("th");
    }
    ParticalEffect(soundManager);
    SnakesSounds::PlayClip(SnakesSounds::FULL_FINISHED);
}

void SL_PlayerScript::ParticalEffect(engine::Node* go) {
    if (go == nullptr) return;
    std::unique_ptr<engine::Node> fx = engine::Resources::Instantiate(STARS_EFFECT);
    // The effect is decoration: without a carrier node or a loaded resource it is skipped, and
    // finishing goes on.
    if (fx == nullptr) return;
    fx->SetName("fx_ludo_stars");
    fx->SetPosition(0, 0);
    fx->SetDepth(STARS_DEPTH);
    fx->SetScale(STARS_SCALE);
    // The carrier owns the effect from here on, and the timed destroy removes it after 3.1
    // seconds.
    go->AddChild(std::move(fx))->Destroy(STARS_SECONDS);
}

// [SECTION] Leaving

void SL_PlayerScript::RemovePlayer() {
    // Emptied first, so that a roll or move cut short by the removal can no longer end a turn:
    // EndTurn finds no callback.
    _CallBack = {};
    for (SL_GotuScript* gotu : arrGotu) {
        gotu->Retire();
        gotu->Destroy();
    }
    arrGotu.clear();
    SetShown(lbl_PlayerName, false);
    StopArrowAnim();
    SetShown(m_Dice, false);
    // Ends a computer's pending roll, a die still spinning and a delayed hiding of the die.
    StopAllRoutines();
    SetActive(false);
}

}  // namespace snakes
