/*
 * Plays one seat: its die, arrow, tokens, finish markers and crown. A turn starts in
 * PlayArrowAnim, which stores the controller's callback; a tap, the space key or the computer's
 * delay leads to RollDaiOnTap, and GeneratingNumber draws the value and finds the tokens that can
 * move. The moved token reports to GotuCallBack, which either throws again or calls EndTurn. The
 * stored callback stands for the turn: it is handed on or used up once, and an empty one means
 * there is no turn to end. Init must come before the first turn, and ResetPlayer undoes it.
 */
#include "variant/OrvinPlayerScript.h"

#include <utility>

#include "core/Util.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "match/MatchRecorder.h"
#include "match/MatchSounds.h"
#include "match/SeatColours.h"
#include "storage/Settings.h"
#include "variant/OrvinGotuScript.h"
#include "variant/OrvinLudoInGameScript.h"
#include "variant/OrvinRules.h"
#include "match/PatternMarks.h"
#include "match/TokenKeyFocus.h"

namespace variant {

namespace {

using match::MatchSounds;

constexpr engine::Vec2 ACTIVE_USER_COMPUTER{138, 7};
constexpr engine::Vec2 ACTIVE_USER_HUMAN{-138, 7};
constexpr float HIGHLIGHT_PULSE_SCALE = 0.1f;
constexpr float DICE_FRAMES_PER_SECOND = 12.0f;
constexpr int MARKER_DONE_SIZE = 50;
constexpr int MARKER_WAITING_SIZE = 30;
constexpr int STARS_DEPTH = 100;  // the effect draws over the seat's widgets

void SetShown(engine::Node* node, bool isShown) {
    if (node != nullptr) node->SetActive(isShown);
}

storage::Settings& S() { return storage::Settings::get(); }

// The position in SeatColours::All() also indexes arrColourCorners, so both must keep the same
// order. An unknown key gives 0, but Init has already returned for a key without a colour.
int CornerIndex(const std::string& key) {
    const auto& all = match::SeatColours::All();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].key == key) return static_cast<int>(i);
    }
    return 0;
}

}  // namespace

// True for AI mode with a count of 1 or less; with 2 or more the seats keep their offline names
// and the ActiveUser marker does not move.
bool OrvinPlayerScript::IsVsComputer() { return S().IsAiMode && S().iAiCounrt <= 1; }

// [SECTION] Lifecycle

void OrvinPlayerScript::OnCreated() {
    SetShown(m_BoardObject, false);
    // Fills in what the scene left unset. The order matters: the animation sprite falls back to
    // the die's sprite, which may itself have just been found.
    if (m_Dice != nullptr && m_SprtDice == nullptr) m_SprtDice = m_Dice->FindFirst<engine::Sprite>();
    if (m_SprtAnimationDice == nullptr) m_SprtAnimationDice = m_SprtDice;
    if (diceBoxCollider == nullptr) diceBoxCollider = m_Button;
    if (m_SprtAnimationDice != nullptr) m_SprtAnimationDice->StopAnimation();
    SetShown(m_Dice, false);
    if (IsVsComputer()) SetShown(m_HighLighter, false);
}

void OrvinPlayerScript::OnStarted() {
    if (m_Arrow != nullptr) pos = m_Arrow->Position();
    // Taps go through RollDaiByPerson, not straight to RollDaiOnTap, so that the recorder hears of
    // them.
    if (diceBoxCollider != nullptr) diceBoxCollider->SetOnTap([this] { RollDaiByPerson(); });
}

void OrvinPlayerScript::OnShown() {
    // Read before StopArrowAnim, which puts the arrow back at pos and would otherwise move it to
    // an old place.
    if (m_Arrow != nullptr) pos = m_Arrow->Position();
    if (diceBoxCollider != nullptr) diceBoxCollider->SetEnabled(false);
    if (boxCollider != nullptr) boxCollider->SetEnabled(false);
    StopArrowAnim();
}

void OrvinPlayerScript::OnHidden() { ResetPlayer(); }

void OrvinPlayerScript::OnUpdate(float /*dt*/) {
    // A computer seat reads no keys: it needs no frames until it is next shown (a seat is
    // hidden, and reset, before it plays another match).
    if (isAI) {
        LeaveUpdateList();
        return;
    }
    // The space key rolls for the person whose arrow shows; a computer's arrow never shows. In
    // a replay the keys of the person watching reach nothing.
    if (match::MatchRecorder::IsPlayingBack()) return;
    // The arrow doubles as the permission to roll: StopArrowAnim hides it as the roll begins, so
    // Space does nothing more until the seat is offered another throw.
    if (m_Arrow != nullptr && m_Arrow->ActiveInHierarchy() && engine::Input::IsSpacePressed() && !IsPausedInHierarchy()) {
        RollDaiByPerson();
        return;
    }
    if (keyFocus.IsWanted() && !isAI && !IsPausedInHierarchy()) {
        std::vector<match::TokenKeyFocus::Token> tokens;
        for (OrvinGotuScript* gotu : arrGotu) {
            // Every token is passed on, with a flag telling whether it can be tapped now.
            const bool isMovable = gotu->boxCollider->IsEnabled() && gotu->isTouchEnable;
            tokens.push_back({gotu->boxCollider, gotu, gotu->gotu->Depth() + 2, isMovable});
        }
        keyFocus.Update(tokens);
    }
}

// Runs whenever the seat is hidden. The colour flags stay, and the finish markers are found
// through them, but isAI is cleared and has to be set again before the next Init.
void OrvinPlayerScript::ResetPlayer() {
    isAI = false;
    bIsFullFinish = false;
    iFinishPlace = 0;
    iChaalNumber = 0;
    iFinishGotuCount = 0;
    ResetGotuLal();
    RemovePlayer();
    SetShown(m_BoardObject, false);
}

// [SECTION] Set-up

std::string OrvinPlayerScript::ColourKey() const {
    // The flags are tested in this order and the first one set wins, so a seat should have just
    // one.
    if (isRed) return "RedPlayer";
    if (isGreen) return "GreenPlayer";
    if (isYellow) return "YellowPlayer";
    if (isBlue) return "BluePlayer";
    return "";
}

std::string OrvinPlayerScript::ColourName() const {
    const match::SeatColour* look = match::SeatColours::ByKey(ColourKey());
    return look != nullptr ? std::string(look->objectName) : std::string();
}

// Gives nullptr when no colour flag is set, which both callers check.
std::vector<engine::Sprite*>* OrvinPlayerScript::FinishMarkers() {
    if (isRed) return &arrRedFhinishedPoints;
    if (isGreen) return &arrGreenFhinishedPoints;
    if (isBlue) return &arrBlueFhinishedPoints;
    if (isYellow) return &arrYellowFhinishedPoints;
    return nullptr;
}

// The colour flag and isAI must be set beforehand, because the name, the widgets and the tokens
// depend on them. Tokens are appended to arrGotu, so a seat that has played must be reset before
// it is set up again.
void OrvinPlayerScript::Init(const std::vector<engine::Node*>& path, bool /*rotation*/) {
    SetShown(m_BoardObject, true);
    const std::string key = ColourKey();
    const match::SeatColour* look = match::SeatColours::ByKey(key);
    if (look == nullptr) return;
    const engine::Vec2 corner = arrColourCorners[static_cast<size_t>(CornerIndex(key))];
    SetPosition(corner);
    if (m_Arrow != nullptr && m_Dice != nullptr) {
        const bool isTop = corner.y > 0;
        // The arrow stands on the outer side of the die: with an offset of 40 it is 40 above for a
        // seat in the top half, and 40 below and turned round for one in the bottom half.
        pos = m_Dice->Position() + engine::Vec2{0, isTop ? fArrowOffset : -fArrowOffset};
        m_Arrow->SetPosition(pos);
        m_Arrow->SetRotation(isTop ? 0.0f : 180.0f);
    }
    struct ColourRow {
        std::vector<engine::Node*>* places;
        engine::Label* label;
        engine::Sprite* crown;
    };
    const ColourRow row = isRed      ? ColourRow{&arrRedGotuPos, lbl_RedPlayerName, m_RedCrown}
                          : isGreen  ? ColourRow{&arrGreenGotuPos, lbl_GreenPlayerName, m_GreenCrown}
                          : isYellow ? ColourRow{&arrYelloGotuPos, lbl_YellowPlayerName, m_YellowCrown}
                                     : ColourRow{&arrBlueGotuPos, lbl_BluePlayerName, m_BlueCrown};
    if (m_Gotu != nullptr) m_Gotu->SetSpriteName(match::PatternMarks::Look(look->badgeSprite));
    strGotuSpriteName = look->tokenSprite;
    lbl_PlayerName = row.label;
    m_Crown = row.crown;
    PlayerName = match::SeatColours::OfflineName(key);
    // Replaces the offline name. The same PlayerName later goes into the winner list.
    if (IsVsComputer()) PlayerName = isAI ? "Computer" : "You";
    for (engine::Label* label : {lbl_RedPlayerName, lbl_GreenPlayerName, lbl_YellowPlayerName, lbl_BluePlayerName}) {
        SetShown(label, label == lbl_PlayerName);
    }
    if (lbl_PlayerName != nullptr) lbl_PlayerName->SetText(PlayerName);
    for (int index = 0; index < OrvinRules::TOKENS_PER_SEAT; ++index) {
        std::unique_ptr<OrvinGotuScript> token = prfb_LudoGotu ? prfb_LudoGotu() : OrvinGotuScript::Create();
        token->SetName(std::string(look->objectName));
        // A token with no place of its own stands under the seat node.
        engine::Node* place = index < static_cast<int>(row.places->size()) ? (*row.places)[static_cast<size_t>(index)]
                                                                           : this;
        // The place owns the token from here on; arrGotu keeps a plain pointer, which RemovePlayer
        // has to clear when it destroys the tokens.
        OrvinGotuScript* gotu = place->AddChild(std::move(token));
        gotu->SetPosition(1, 1);
        gotu->SetScale(1.0f);
        gotu->InitGotu(this, isAI, strGotuSpriteName, path,
                       [this](bool isTapAgin, bool isReachEnd, engine::Node* waitingPlace) {
                           GotuCallBack(isTapAgin, isReachEnd, waitingPlace);
                       },
                       key, index);
        arrGotu.push_back(gotu);
    }
}

// [SECTION] The turn

void OrvinPlayerScript::PlayArrowAnim(int lastChaalNumber, TurnCallBack callback) {
    if (IsVsComputer() && ActiveUser != nullptr) {
        ActiveUser->TweenPosition(isAI ? ACTIVE_USER_COMPUTER : ACTIVE_USER_HUMAN, ACTIVE_USER_SECONDS,
                                  engine::Ease::EaseInOut);
    }
    SetShown(m_Arrow, !isAI);
    if (IsDieShown()) {
        if (m_SprtDice != nullptr) m_SprtDice->SetSpriteName("Dice_" + std::to_string(lastChaalNumber));
        SetShown(m_Dice, true);
    }
    // With nothing drawn the highlight, which only marks the seat in turn, stays off.
    const bool isHighlighted = m_HighLighter != nullptr && !IsLooksSkipped();
    SetShown(m_HighLighter, isHighlighted);
    if (!isAI) {
        if (diceBoxCollider != nullptr) diceBoxCollider->SetEnabled(true);
        if (boxCollider != nullptr) boxCollider->SetEnabled(true);
        match::MatchRecorder::NoteOffer(ColourName(), match::MatchRecord::Kind::Roll);
    }
    // The arrow swings sideways from its rest position: with a bob of 10 and a rest x of 50, green
    // swings to 60 and the other colours to 40.
    toPos = pos + engine::Vec2{isGreen ? ARROW_BOB : -ARROW_BOB, 0};
    if (isHighlighted) {
        const match::SeatColour* look = match::SeatColours::ByKey(ColourKey());
        const engine::Color colour = look != nullptr ? engine::Color::Hex(look->iVariantRgb) : engine::Color::White();
        m_HighLighter->TweenColor(colour, engine::Color::White(), HIGHLIGHT_PULSE_SECONDS, engine::Ease::EaseIn,
                                  engine::Loop::PingPong);
        m_HighLighter->TweenScale({1, 1}, {HIGHLIGHT_PULSE_SCALE, HIGHLIGHT_PULSE_SCALE}, HIGHLIGHT_PULSE_SECONDS,
                                  engine::Ease::EaseIn, engine::Loop::PingPong);
    }
    if (m_Arrow != nullptr) {
        m_Arrow->TweenPosition(pos, toPos, ARROW_BOB_SECONDS, engine::Ease::EaseInOut, engine::Loop::PingPong);
    }
    // Stored before the computer's routine starts, since EndTurn does nothing while there is no
    // callback.
    _CallBack = std::move(callback);
    if (isAI) StartRoutine(CallRollDaiOnTap());
}

void OrvinPlayerScript::StopArrowAnim() {
    if (m_HighLighter != nullptr) {
        // The tweens loop without end, so they are stopped before scale and position are put back;
        // a running one would overwrite both.
        m_HighLighter->StopTween(engine::TweenKind::Scale);
        m_HighLighter->StopTween(engine::TweenKind::Color);
        m_HighLighter->SetScale(1.0f);
        m_HighLighter->SetActive(false);
    }
    if (m_Arrow != nullptr) {
        m_Arrow->StopTween(engine::TweenKind::Position);
        m_Arrow->SetPosition(pos);
        m_Arrow->SetActive(false);
    }
    if (diceBoxCollider != nullptr) diceBoxCollider->SetEnabled(false);
    if (boxCollider != nullptr) boxCollider->SetEnabled(false);
}

engine::Routine OrvinPlayerScript::CallRollDaiOnTap() {
    co_await engine::WaitForSeconds(COMPUTER_ROLL_DELAY);
    // Skips RollDaiByPerson, so a computer's roll is not noted as a person's.
    RollDaiOnTap();
}

void OrvinPlayerScript::RollDaiByPerson() {
    match::MatchRecorder::NoteRoll(ColourName());
    RollDaiOnTap();
}

void OrvinPlayerScript::RollDaiOnTap() {
    MatchSounds::PlayClip(MatchSounds::ROLL_DICE);
    if (m_SprtAnimationDice != nullptr && IsDieShown()) {
        m_SprtAnimationDice->SetSpriteName("Dice_Animation_1");
        m_SprtAnimationDice->PlayAnimation("Dice_Animation_", DICE_FRAMES_PER_SECOND, true);
    }
    // Switches off the die's tap area and hides the arrow before the routine starts, so a second
    // tap or Space cannot begin another roll alongside this one.
    StopArrowAnim();
    StartRoutine(GeneratingNumber());
}

// The die and the computer's choice in AICode both draw from randomRange, so adding or reordering
// draws changes the match that follows from the same random source.
int OrvinPlayerScript::BuildUpChaalNumber() { return OrvinRules::BuildUpChaalNumber(randomRange); }

int OrvinPlayerScript::WaitingCount() const {
    int iWaiting = 0;
    for (const OrvinGotuScript* gotu : arrGotu) iWaiting += gotu->isReadyToStart ? 1 : 0;
    return iWaiting;
}

// Waits out the rolling animation, draws the value and then splits on how many tokens can move:
// none passes the turn, one moves by itself, and several are left to the computer's choice or the
// person's tap.
engine::Routine OrvinPlayerScript::GeneratingNumber() {
    co_await engine::WaitForSeconds(ROLL_SECONDS);
    if (m_SprtAnimationDice != nullptr) m_SprtAnimationDice->StopAnimation();
    iChaalNumber = BuildUpChaalNumber();
    if (m_SprtDice != nullptr && IsDieShown()) m_SprtDice->SetSpriteName("Dice_" + std::to_string(iChaalNumber));
    OrvinLudoInGameScript::NoteRoll(this, iChaalNumber);

    std::vector<OrvinGotuScript*> listMovable;
    for (OrvinGotuScript* gotu : arrGotu) {
        if (!gotu->IsCanBeMove(iChaalNumber)) continue;
        gotu->PlayRingAnim(iChaalNumber);
        listMovable.push_back(gotu);
    }
    if (!isAI && !listMovable.empty()) {
        // A lone movable token is taken without a tap, for a person too, and the recorder is told
        // after what delay; with two or more the delay is 0.
        const float fTakenAfter = listMovable.size() == 1 ? AUTO_TAP_DELAY : 0.0f;
        match::MatchRecorder::NoteOffer(ColourName(), match::MatchRecord::Kind::Token, fTakenAfter);
    }
    if (listMovable.size() == 1) {
        // The routine runs on the token, not on the seat, so the seat's StopAllRoutines does not
        // reach it; RemovePlayer deals with the tokens themselves.
        listMovable.front()->StartRoutine(listMovable.front()->CallGotuOnTap(AUTO_TAP_DELAY));
        co_return;  // the turn goes on in GotuCallBack
    }
    if (listMovable.empty()) {
        // Nothing moves: the turn passes, even after a 4 or an 8.
        co_await engine::WaitForSeconds(isAI ? NO_MOVE_WAIT_AI : NO_MOVE_WAIT_HUMAN);
        EndTurn();
        SetShown(m_Dice, false);
        co_return;
    }
    // For a person with several movable tokens the routine simply ends here, and the turn waits
    // for a token to be tapped.
    if (isAI) AICode(listMovable);
}

// Candidates are built in the order of listMovable, so the index that Choose returns picks the
// token directly; leaving one out would shift every later index.
void OrvinPlayerScript::AICode(const std::vector<OrvinGotuScript*>& listMovable) {
    std::vector<OrvinCandidate> listCandidates;
    for (const OrvinGotuScript* gotu : listMovable) {
        // The values are matched by position: takes another token, still waiting to start, would
        // reach safety, stands unsafe now.
        listCandidates.push_back({gotu->IsKillToOther(iChaalNumber), gotu->isReadyToStart,
                                  gotu->IsCanBeSafe(iChaalNumber), gotu->IsNotSafe()});
    }
    const int iChoice = OrvinRules::Choose(listCandidates, randomRange);
    if (iChoice < 0) return;
    OrvinGotuScript* chosen = listMovable[static_cast<size_t>(iChoice)];
    chosen->StartRoutine(chosen->CallGotuOnTap(AUTO_TAP_DELAY));
}

void OrvinPlayerScript::EndTurn() {
    // The callback is taken out before it is called. It may open a new turn on this seat and store
    // a new callback, which clearing afterwards would wipe; a second EndTurn finds nothing and
    // does nothing.
    if (auto callback = std::exchange(_CallBack, {})) callback(iChaalNumber);
}

// The moved token calls this when its move is over, and the turn is decided here. A full finish is
// tested before the extra throw, so a last token brought home with a 4 ends the turn instead of
// throwing again.
void OrvinPlayerScript::GotuCallBack(bool isTapAgin, bool isReachEnd, engine::Node* /*waitingPlace*/) {
    // Covers all the seat's tokens, as those that could have moved but were not chosen still show
    // their rings.
    for (OrvinGotuScript* gotu : arrGotu) {
        gotu->StopRingAnim();
        gotu->UpdatePerentTileOfGotu();
    }
    if (isReachEnd) iFinishGotuCount += 1;
    if (iFinishGotuCount >= OrvinRules::TOKENS_PER_SEAT) {
        storage::Settings& settings = S();
        settings.arrWinnerList.push_back(PlayerName);
        // Raised before ShowCrown, which reads it: the first seat to finish takes it from 0 to 1
        // and gets arrCrown[0].
        settings.iWinnerPos += 1;
        iFinishPlace = settings.iWinnerPos;
        bIsFullFinish = true;
        ShowCrown();
        EndTurn();
        SetShown(m_Dice, false);
        return;
    }
    if (isTapAgin || OrvinRules::IsExtraThrow(iChaalNumber)) {
        // The same seat throws again at once; the die keeps showing the value just thrown.
        TurnCallBack callback = std::exchange(_CallBack, {});
        OrvinLudoInGameScript::NoteExtraTurn(this);
        PlayArrowAnim(iChaalNumber, std::move(callback));
        return;
    }
    EndTurn();
    SetShown(m_Dice, false);
}

// [SECTION] Finish markers and crown

void OrvinPlayerScript::GotuLal(int index) {
    std::vector<engine::Sprite*>* markers = FinishMarkers();
    if (markers == nullptr || index < 0 || index >= static_cast<int>(markers->size())) return;
    engine::Sprite* marker = (*markers)[static_cast<size_t>(index)];
    const match::SeatColour* look = match::SeatColours::ByKey(ColourKey());
    marker->TweenColor(engine::Color::White(), MARKER_SECONDS);
    if (look != nullptr) marker->SetSpriteName(match::PatternMarks::Look(look->markerSprite));
    Util::SetSize(MARKER_DONE_SIZE, marker);
}

// Puts every marker back to its waiting look. It needs the colour flag to find them, so a seat
// without one is left alone.
void OrvinPlayerScript::ResetGotuLal() {
    std::vector<engine::Sprite*>* markers = FinishMarkers();
    if (markers == nullptr) return;
    for (engine::Sprite* marker : *markers) {
        marker->TweenColor(engine::Color::White(), MARKER_SECONDS);
        marker->SetSpriteName("OverLay-1");
        Util::SetSize(MARKER_WAITING_SIZE, marker);
    }
}

void OrvinPlayerScript::ShowCrown() {
    const int iPlace = S().iWinnerPos;
    if (m_Crown != nullptr) {
        m_Crown->SetActive(true);
        auto* place = m_Crown->FindAs<engine::Sprite>("lbl_WinnerPos");
        // Places count from 1 and arrCrown from 0; a place beyond the list leaves the crown's
        // sprite as it is.
        if (place != nullptr && iPlace >= 1 && iPlace <= static_cast<int>(arrCrown.size())) {
            place->SetSpriteName(arrCrown[static_cast<size_t>(iPlace - 1)]);
            place->MakeNaturalSize();
        }
    }
    ParticalEffect(soundManager);
    MatchSounds::PlayClip(MatchSounds::FULL_FINISHED);
}

// The effect belongs to go and destroys itself after STARS_SECONDS. Without a parent or a loaded
// effect nothing is shown, and the finish goes on.
void OrvinPlayerScript::ParticalEffect(engine::Node* go) {
    if (go == nullptr) return;
    std::unique_ptr<engine::Node> fx = engine::Resources::Instantiate(STARS_EFFECT);
    if (fx == nullptr) return;
    fx->SetName("fx_ludo_stars");
    fx->SetPosition(0, 0);
    fx->SetDepth(STARS_DEPTH);
    fx->SetScale(STARS_SCALE);
    go->AddChild(std::move(fx))->Destroy(STARS_SECONDS);
}

// [SECTION] Leaving

void OrvinPlayerScript::RemovePlayer() {
    _CallBack = {};
    for (OrvinGotuScript* gotu : arrGotu) {
        gotu->Retire();
        // Destruction is not immediate: a token can stay under its square for a while, which is
        // why the squares skip those with a pending destroy.
        gotu->Destroy();
    }
    arrGotu.clear();
    SetShown(lbl_PlayerName, false);
    StopArrowAnim();
    SetShown(m_Dice, false);
    SetShown(m_Crown, false);
    // Ends a computer's roll delay or a die still rolling, so no value is drawn for a seat that
    // has left.
    StopAllRoutines();
}

}  // namespace variant
