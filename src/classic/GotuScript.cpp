/*
 * Carries a token through a move: PlayRingAnim stores the roll and opens the offer, TakeMove
 * decides whether a pick may walk, and GotuMoveBy walks, handles captures and reports through
 * _CallBack. A person's online pick is sent first and walks only when CallbackGotuOn hands it
 * back. iPos counts from 1 while pathTile and listPathTiles count from 0, so the token's own place
 * is at index iPos - 1 and the next one at index iPos. PlaceUnder changes the parent and the
 * squares' token lists but leaves iPos to its callers.
 */
#include "classic/GotuScript.h"

#include <algorithm>
#include <utility>

#include "classic/ISeatRelay.h"
#include "classic/LudoInGameScript.h"
#include "classic/LudoTileScript.h"
#include "match/MatchRecorder.h"
#include "match/MatchSounds.h"
#include "classic/PlayerScript.h"
#include "match/PatternMarks.h"

namespace classic {

using match::MatchSounds;
using match::TokenLayout;

namespace {

constexpr float STEP_SECONDS = 0.16f;  // one square of a walk
constexpr float STEP_PULSE_SCALE = 1.5f;
constexpr float BACK_TO_HOME_PAUSE = 0.2f;
constexpr float ONLINE_CAPTURE_SPACING = 0.5f;  // online captured tokens leave one after another
constexpr float GOTU_RPC_SPACING = 0.5f;
constexpr int RING_DEPTH_RAISE = 200;
constexpr float BODY_SIZE = 64.0f;   // UI units; at least a finger's width on the 72-unit squares
constexpr float RING_SIZE = 84.0f;
constexpr float TAP_SIZE = 72.0f;
constexpr float RING_PULSE_SECONDS = 0.4f;

// A square that is neither turned nor scaled: moving between two of these under one board
// shifts a token by the difference of their positions, with no world transforms needed.
bool IsPlainSquare(const engine::Node& tile) {
    return tile.Rotation() == 0.0f && tile.Scale().x == 1.0f && tile.Scale().y == 1.0f;
}

}  // namespace

std::unique_ptr<GotuScript> GotuScript::Create() {
    auto token = std::make_unique<GotuScript>();
    token->ringSprite = token->Add<engine::Sprite>("ringSprite", "GotuRing", engine::Vec2{RING_SIZE, RING_SIZE});
    token->gotu = token->Add<engine::Sprite>("gotu", match::PatternMarks::Look("RedGotu"), engine::Vec2{BODY_SIZE, BODY_SIZE});
    token->boxCollider = token->Add<engine::TapArea>("boxCollider", engine::Vec2{TAP_SIZE, TAP_SIZE});
    token->lbl_PosCount = token->Add<engine::Label>("lbl_PosCount", "", 24.0f, engine::Color::Black());
    // A new token shows no ring and takes no tap until PlayRingAnim offers it.
    token->ringSprite->SetActive(false);
    token->boxCollider->SetEnabled(false);
    return token;
}

// Binds the token to its seat and path and sets its state to the yard. The token must already hang
// under its yard slot, because its parent at this moment becomes entry 0 of the place lists. With
// 57 path squares the lists hold 58 entries, so place 58 is index 57.
void GotuScript::InitGotu(int index, ISeatRelay* heroScript, PlayerScript* goParent, bool ai, bool /*mine*/,
                          const std::string& spriteName, const std::vector<LudoTileScript*>& tiles, CallBack callBack,
                          std::string onlineGotuColorName) {
    _HeroScript = heroScript;
    sOnlineGotuColorName = std::move(onlineGotuColorName);
    if (_HeroScript != nullptr && index >= 0 && index < 4) {
        // The relay holds one handler for each index from 0 to 3; CallbackGotuOn still compares
        // the name it receives with its own gotuName.
        _HeroScript->_CallbackGotuOn[index] = [this](const std::string& gName) { CallbackGotuOn(gName); };
    }
    gotuName = std::to_string(index);
    m_MyParent = goParent;
    isAI = ai;
    _CallBack = std::move(callBack);

    pathTile.clear();
    pathTile.reserve(tiles.size() + 1);
    pathTile.push_back(Parent());
    listPathTiles.clear();
    listPathTiles.reserve(tiles.size() + 1);
    // The cast gives nullptr when the yard slot is not a board square. The entry is stored all the
    // same, so that one index serves both lists and PlaceUnder can fall back to pathTile.
    listPathTiles.push_back(dynamic_cast<LudoTileScript*>(Parent()));
    listPathSquares.clear();
    listPathSquares.reserve(tiles.size());
    for (LudoTileScript* square : tiles) {
        pathTile.push_back(square);
        listPathTiles.push_back(square);
        listPathSquares.push_back(square->iIndex);
    }
    if (m_holderTile != nullptr) {
        m_holderTile->LeaveGotu(this);
        m_holderTile = nullptr;
    }
    // The token joins the yard slot's list only if the slot is a square that holds its tokens
    // directly under this parent. From here on m_holderTile must match the list the token is in.
    if (LudoTileScript* here = listPathTiles.front(); here != nullptr && here->tr_ParentOfGotus == Parent()) {
        m_holderTile = here;
        here->JoinGotu(this);
    }
    isFinish = false;
    isReadyToStart = true;
    isOnWay = false;
    iPos = GotuRules::YARD_POS;
    boxCollider->SetEnabled(false);
    ringSprite->SetActive(false);
    gotu->SetSpriteName(match::PatternMarks::Look(spriteName));
}

// Captured tokens may still hold the shared flag in their homecoming callbacks, so it is cleared
// for them here. Leaving the square keeps its list from pointing at a destroyed token.
GotuScript::~GotuScript() {
    *m_isAlive = false;
    if (m_holderTile != nullptr) {
        m_holderTile->LeaveGotu(this);
    }
}

void GotuScript::OnStarted() {
    boxCollider->SetOnTap([this] { GotuOnTap(boxCollider); });
    lbl_PosCount->SetActive(false);
}

void GotuScript::RefreshPosCount() {
    if (!IsLooksSkipped()) {
        // With 58 entries, a token at place 55 has 3 left and one at home has 0.
        lbl_PosCount->SetText(std::to_string(static_cast<int>(pathTile.size()) - iPos));
    }
}

// The name and path are views of this token's own data, so the result must not outlive the token
// or a new InitGotu call.
GotuPlace GotuScript::Place() const {
    GotuPlace place;
    place.name = Name();
    place.path = listPathSquares;
    place.iPos = iPos;
    place.isReadyToStart = isReadyToStart;
    place.isOnWay = isOnWay;
    place.isFinish = isFinish;
    return place;
}

LudoTileScript* GotuScript::TileAt(int iIndex) const {
    if (iIndex < 0 || iIndex >= static_cast<int>(listPathTiles.size())) {
        return nullptr;
    }
    return listPathTiles[static_cast<size_t>(iIndex)];
}

// Place 1 gives nullptr even when the yard slot is itself a square, so a token leaving the yard
// starts no glow there. Place 2 reads index 1.
LudoTileScript* GotuScript::CurrentTile() const {
    if (iPos < GotuRules::START_POS || iPos > static_cast<int>(pathTile.size())) {
        return nullptr;
    }
    return TileAt(iPos - 1);
}

bool GotuScript::IsCanBeMove(int moveBy) const { return GotuRules::IsCanBeMove(Place(), moveBy); }

bool GotuScript::IsKillToOther(int moveBy) const {
    GotuPlace place = Place();
    int t = GotuRules::TargetIndex(place, moveBy);
    LudoTileScript* target = t >= 1 ? TileAt(t) : nullptr;
    // The rule passes a square number, but the query ignores it and asks the square object at the
    // same place index. From place 5 a roll of 3 gives index 7, which is place 8.
    return GotuRules::IsKillToOther(place, moveBy, [target](int, std::string_view name) {
        return target != nullptr && target->HasOpponentOf(name);
    });
}

bool GotuScript::IsCanBeOpen() const { return GotuRules::IsCanBeOpen(Place()); }
bool GotuScript::IsCanBeSafe(int moveBy) const { return GotuRules::IsCanBeSafe(Place(), moveBy); }
bool GotuScript::IsCanBeLal(int moveBy) const { return GotuRules::IsCanBeLal(Place(), moveBy); }
bool GotuScript::IsNotSafe() const { return GotuRules::IsNotSafe(Place()); }

bool GotuScript::IsPlayedHere() const {
    // Offline every seat is played on this device; online only the seat whose relay says it is its
    // own.
    return !LudoInGameScript::IsOnline() || (_HeroScript != nullptr && _HeroScript->IsMine());
}

void GotuScript::SetDepths(const TokenLayout::Depths& depths) {
    MarkMoved();
    ringSprite->SetDepth(depths.iRing);
    gotu->SetDepth(depths.iBody);
    boxCollider->SetDepth(depths.iBody);
    lbl_PosCount->SetDepth(depths.iLabel);
}

void GotuScript::PlayRingAnim(int moveBy) {
    if (moveBy < 1) {
        return;
    }
    // The flag and the roll are stored before the check for an unseen offer, because TakeMove and
    // the walk need them even when nothing is drawn. A roll below 1 leaves the token as it was.
    isTouchEnable = true;
    iMoveBy = moveBy;
    if (IsOfferUnseen()) {
        return;
    }
    MarkMoved();  // raised depths and the scale reset: the next layout puts them back
    if (!IsLooksSkipped()) {
        ringSprite->SetActive(true);
        ringSprite->SetScale(1.0f);
        ringSprite->TweenScale({1.15f, 1.15f}, RING_PULSE_SECONDS, engine::Ease::EaseInOut, engine::Loop::PingPong);
    }
    // The raise is added to the present depths, so a second offer without a layout between them
    // would add it twice. Depths of 10, 11 and 12 for ring, body and label become 210, 212 and
    // 213, with the tap area at the body's 212.
    ringSprite->SetDepth(ringSprite->Depth() + RING_DEPTH_RAISE);
    gotu->SetDepth(gotu->Depth() + RING_DEPTH_RAISE + 1);
    boxCollider->SetDepth(gotu->Depth());
    lbl_PosCount->SetDepth(gotu->Depth() + 1);
    // A scale tween still running would overwrite the full size set next.
    StopTween(engine::TweenKind::Scale);
    SetScale(1.0f);
    if (IsTappable()) {
        boxCollider->SetEnabled(true);
    }
}

// Only the ring and the tap area are switched off. Callers clear isTouchEnable themselves, and the
// raised depths stay until a layout or SetDepths replaces them.
void GotuScript::StopRingAnim() {
    boxCollider->SetEnabled(false);
    ringSprite->StopTween(engine::TweenKind::Scale);
    ringSprite->SetActive(false);
}

bool GotuScript::IsTappable() const { return !isAI && IsPlayedHere(); }

bool GotuScript::IsOfferUnseen() const {
    // The ring, the raise and the full size only show the offer; a token that takes taps keeps
    // its raise, which decides which of two stacked tokens a tap finds.
    return IsLooksSkipped() && !IsTappable();
}

void GotuScript::EndOffer() {
    if (IsOfferUnseen()) {
        return;  // the offer left the token as its square laid it out
    }
    StopRingAnim();
    UpdatePerentTileOfGotu();
}

void GotuScript::GotuOnTap(engine::Node* go) {
    if (!TakeMove(go)) {
        return;
    }
    // The length comes from the stored roll: a six on a yard token walks one step, and a roll that
    // is not allowed gives 0 and starts no walk.
    StartWalk(GotuRules::StepsFor(Place(), iMoveBy));
    isAutoPlay = false;
}

// The order of the checks matters. A tap after the seat's time has run out is refused while an
// automatic move, which passes nullptr, still goes through, and an online pick must leave before
// the offer is withdrawn below.
bool GotuScript::TakeMove(engine::Node* go) {
    if (!isTouchEnable) {
        return false;
    }
    if (go != nullptr && m_MyParent != nullptr && (m_MyParent->isTimeOut || m_MyParent->isTimeOver)) {
        return false;
    }
    // Returning with isTouchEnable still set is needed, because CallbackGotuOn and ReceivedMove
    // ignore a token that is not offered. An automatic move has isAutoPlay set and falls through
    // to walk at once.
    if (LudoInGameScript::IsOnline() && IsPlayedHere() && !isAutoPlay && !isAI && m_MyParent != nullptr) {
        SendChoice();
        return false;
    }
    isTouchEnable = false;
    if (m_MyParent != nullptr) m_MyParent->NoteTokenPicked(this);
    // Only taps in an offline match are recorded, by the token's position in the seat's list.
    if (go != nullptr && m_MyParent != nullptr && !LudoInGameScript::IsOnline()) {
        const auto& tokens = m_MyParent->arrGotu;
        const auto at = std::find(tokens.begin(), tokens.end(), this);
        match::MatchRecorder::NoteToken(m_MyParent->ColourName(), static_cast<int>(at - tokens.begin()));
    }
    if (m_MyParent != nullptr) {
        if (LudoInGameScript::IsOnline()) {
            m_MyParent->StopTimer();
        }
        // The whole seat's offer is withdrawn before the walk starts, so a second tap cannot move
        // another token on the same roll.
        for (GotuScript* token : m_MyParent->arrGotu) {
            token->isTouchEnable = false;
            token->StopRingAnim();
        }
    }
    // A token already home still uses up the offer but does not walk.
    return !isFinish;
}

void GotuScript::SendChoice() {
    // The player's pick online: sent, and walked when the room hands it back, in the order
    // every device sees. Until then the pick is shown (its ring goes on, the others' stop)
    // and no other token of the seat takes a tap; the tokens stay offered for that message.
    if (m_MyParent->isDecisionSent) return;
    m_MyParent->isDecisionSent = true;
    m_MyParent->StopTimer();
    for (GotuScript* token : m_MyParent->arrGotu) {
        if (token != this) token->StopRingAnim();
    }
    // Only the tap area goes off here, since StopRingAnim would also put out the ring that shows
    // the pick.
    boxCollider->SetEnabled(false);
    m_MyParent->SendGotuMove(gotuName);
}

bool GotuScript::BeginWalk(int iSteps) {
    if (iSteps <= 0) {
        return false;
    }
    // The flags leave the yard when the walk starts, while iPos stays at 1 until the first step
    // has ended.
    if (isReadyToStart) {
        isReadyToStart = false;
        isOnWay = true;
    }
    if (m_MyParent != nullptr) m_MyParent->turnStep = PlayerScript::TurnStep::Moving;
    return true;
}

void GotuScript::StartWalk(int iSteps) {
    if (BeginWalk(iSteps)) {
        StartRoutine(GotuMoveBy(iSteps));
    }
}

// The offer is tested after the delay, so one withdrawn in the meantime leads to no move. A caller
// that awaits this routine resumes after the walk, but not after the homecomings of captured
// tokens, which run as routines of their own.
engine::Routine GotuScript::CallGotuOnTap(float delay, bool autoPlay) {
    isAutoPlay = autoPlay;
    co_await engine::WaitForSeconds(delay);
    if (!TakeMove(nullptr)) {
        co_return;
    }
    // The walk runs inside this routine, not as one more routine started on the token.
    const int iSteps = GotuRules::StepsFor(Place(), iMoveBy);
    isAutoPlay = false;
    if (BeginWalk(iSteps)) {
        co_await GotuMoveBy(iSteps);
    }
}

void GotuScript::CallbackGotuOn(const std::string& gName) {
    // Only the named token, and only while it is offered for the replayed roll.
    if (gName != gotuName || !isTouchEnable) {
        return;
    }
    // The seat's flag stays up until ReceivedMove has finished its wait, whether or not the token
    // then walks.
    if (m_MyParent != nullptr) m_MyParent->isReplayPending = true;
    StartRoutine(ReceivedMove());
}

// Walks a pick handed back by the room. It repeats the withdrawal of the offer instead of calling
// TakeMove, which on the picking device would take the send path again.
engine::Routine GotuScript::ReceivedMove() {
    LudoInGameScript* controller = LudoInGameScript::Instance;
    // The shared wait is read before it is replaced, so this move waits the old value and the next
    // received move PACING_SECONDS, unless something sets it in between.
    float fWait = controller != nullptr ? controller->fCallBackWaitingTime : 0.0f;
    if (controller != nullptr) {
        controller->fCallBackWaitingTime = LudoInGameScript::PACING_SECONDS;
    }
    co_await engine::WaitForSeconds(fWait);
    if (m_MyParent != nullptr) m_MyParent->isReplayPending = false;
    // The offer may have ended during the wait.
    if (!isTouchEnable) {
        co_return;
    }
    isTouchEnable = false;
    if (m_MyParent != nullptr) {
        m_MyParent->NoteTokenPicked(this);
        for (GotuScript* token : m_MyParent->arrGotu) {
            token->isTouchEnable = false;
            token->StopRingAnim();
        }
    }
    if (!isFinish) {
        StartWalk(GotuRules::StepsFor(Place(), iMoveBy));
    }
}

const std::string& GotuScript::GlowName() const {
    // The player's colour online and in an online match's replay; the seat's own otherwise.
    return sOnlineGotuColorName.empty() ? Name() : sOnlineGotuColorName;
}

// The index must be valid for pathTile, because the fallback for a place without a board square
// reads the list unchecked.
void GotuScript::PlaceUnder(int iIndex, float fStepSeconds) {
    MarkMoved();
    LudoTileScript* tile = TileAt(iIndex);
    engine::Node* holder = tile != nullptr ? tile->tr_ParentOfGotus : pathTile[static_cast<size_t>(iIndex)];
    engine::Node* from = Parent();
    if (holder != from) {
        // Put there at once, the token keeps nothing of where it stood: it stands at the
        // holder's centre (neither squares nor yards are ever turned). A step from square to
        // square under one board (a walk on screen) is a shift; anything else (the yard slots
        // hang beside the board) goes through the world transforms.
        const bool isShift = fStepSeconds > 0 && tile != nullptr && m_holderTile != nullptr && holder == tile &&
                             from == m_holderTile && tile->Parent() == from->Parent() && IsPlainSquare(*tile) &&
                             IsPlainSquare(*from);
        if (fStepSeconds <= 0) {
            SetParent(holder, engine::KeepWorld::No);
        } else if (isShift) {
            // The position is rewritten in the new square's coordinates, so the token does not
            // jump. From the centre of a square at x 72 to one at x 144 it starts at -72 and the
            // tween brings it to 0.
            engine::Vec2 p = Position() + from->Position() - tile->Position();
            SetParent(holder, engine::KeepWorld::No);
            SetPosition(p);
        } else {
            SetParent(holder, engine::KeepWorld::Yes);
        }
        // The lists change only together with the parent. The old square must be left before
        // m_holderTile is overwritten, or it would go on counting the token.
        if (m_holderTile != nullptr) {
            m_holderTile->LeaveGotu(this);
        }
        m_holderTile = tile;
        if (m_holderTile != nullptr) {
            m_holderTile->JoinGotu(this);
        }
    }
    SetScale(1.0f);
    if (fStepSeconds > 0) {
        TweenPosition({0, 0}, fStepSeconds);
    } else {
        SetPosition(0, 0);
    }
}

// Walks up to iMaxMove places, lays out the squares left and reached, then reports: both flags
// true at home, both false for a plain landing, and after a capture only once the last captured
// token is in its yard.
engine::Routine GotuScript::GotuMoveBy(int iMaxMove) {
    m_isWalking = true;
    LudoTileScript* fromTile = CurrentTile();
    float d = (iMaxMove >= 1 && iMaxMove <= 6) ? STEP_SECONDS : 0.0f;
    // The walk cannot pass the end of the path: at place 56 of 58 a count of 5 is cut to 2.
    const int iSteps = std::max(0, std::min(iMaxMove, static_cast<int>(pathTile.size()) - iPos));
    const bool isWatched = !IsLooksSkipped();
    if (!isWatched && iSteps > 0) {
        // Nobody watches: the squares on the way only take their time and their step sounds,
        // and the token stands on the last one when that time is up, as after a walk.
        for (int step = 0; step < iSteps; ++step) MatchSounds::PlayClip(MatchSounds::MOVE_TOKEN);
        StopTween(engine::TweenKind::Scale);
        StopTween(engine::TweenKind::Position);
        // From place 3 with 4 steps the target is index 6, place 7. The token joins that square
        // now, but iPos follows only after the wait, so CurrentTile still gives the starting
        // square until then.
        PlaceUnder(iPos + iSteps - 1, 0.0f);
        if (LudoTileScript* last = TileAt(iPos + iSteps - 1)) {
            SetDepths({last->iDepth, last->iDepth + 1, last->iDepth + 2});
        }
        co_await engine::WaitForSeconds(d, iSteps);
        iPos += iSteps;
    }
    for (int step = 0; isWatched && step < iSteps; ++step) {
        MatchSounds::PlayClip(MatchSounds::MOVE_TOKEN);
        if (LudoTileScript* here = CurrentTile()) {
            here->StartGlow(GlowName());
        }
        LudoTileScript* next = TileAt(iPos);
        PlaceUnder(iPos, d);
        if (next != nullptr) {
            SetDepths({next->iDepth, next->iDepth + 1, next->iDepth + 2});
        }
        // Growing takes half the step and shrinking the other half, 0.08 s each for a step of 0.16
        // s.
        TweenScale({STEP_PULSE_SCALE, STEP_PULSE_SCALE}, d / 2, engine::Ease::Linear, engine::Loop::PingPong);
        co_await engine::WaitForSeconds(d);
        // Stopping both tweens and writing the end values makes each step begin at the centre and
        // at normal size, whatever the last frame left.
        StopTween(engine::TweenKind::Scale);
        StopTween(engine::TweenKind::Position);
        SetScale(1.0f);
        SetPosition(0, 0);
        MarkMoved();
        iPos += 1;
    }
    RefreshPosCount();
    LudoTileScript* landing = CurrentTile();
    if (landing != nullptr && landing->isStarTile) {
        MatchSounds::PlayClip(MatchSounds::REACH_TO_SAFE_TILE);
    }
    // A token that came out of the yard has no starting square to lay out.
    if (fromTile != nullptr) {
        fromTile->UpdateGotuSizeAndPos();
    }
    if (landing != nullptr) {
        landing->UpdateGotuSizeAndPos();
    }
    m_isWalking = false;

    // Reaching home ends the move before the capture test, and the flags are set before the report
    // so that the seat finds the token finished.
    if (iPos >= GotuRules::HOME_POS) {
        MatchSounds::PlayClip(MatchSounds::TOKEN_FINISHED);
        lbl_PosCount->SetActive(false);
        isFinish = true;
        isReadyToStart = false;
        isOnWay = false;
        boxCollider->SetEnabled(false);
        if (_CallBack) _CallBack(true, true);
        co_return;
    }

    // The captured tokens are copied out first, because each one leaves the square's list as it
    // walks home and would change that list during the loop.
    std::vector<GotuScript*> listCaptured;
    if (landing != nullptr && !landing->isSafeTile && landing->HasOpponentOf(Name())) {
        for (GotuScript* other : landing->GetListOfGotus()) {
            if (other != this && other->Name() != Name()) {
                listCaptured.push_back(other);
            }
        }
    }
    if (listCaptured.empty()) {
        if (_CallBack) _CallBack(false, false);
        co_return;
    }
    // The full count is set before the first walk home starts. With two captured tokens the first
    // homecoming leaves 1 and reports nothing; the second reaches 0 and reports.
    iCapturesWalkingHome = static_cast<int>(listCaptured.size());
    for (GotuScript* captured : listCaptured) {
        if (LudoInGameScript::IsOnline()) {
            co_await engine::WaitForSeconds(ONLINE_CAPTURE_SPACING);
        }
        captured->StartRoutine(captured->BackToHome([this, isAlive = m_isAlive] {
            // The flag is tested first, so the counter is not touched once the capturing token is
            // gone.
            if (*isAlive && --iCapturesWalkingHome == 0) {
                BackToHomeCallBack(true);
            }
        }));
    }
}

void GotuScript::BackToHomeCallBack(bool /*b*/) {
    if (_CallBack) _CallBack(true, false);
}

engine::Routine GotuScript::BackToHome(std::function<void()> action) {
    // Kept as a member so that OnDestroyed can still report if the token is removed on the way.
    _BackToHomeAction = std::move(action);
    m_isWalking = true;
    co_await engine::WaitForSeconds(BACK_TO_HOME_PAUSE);
    // iPos keeps the captured place until the token is back in its yard.
    int p = iPos;
    float d = GotuRules::BackToHomeStepTime(p);
    MatchSounds::PlayClip(MatchSounds::GO_TO_HOME);
    auto* left = CurrentTile();
    const bool isWatched = !IsLooksSkipped();
    if (!isWatched && p > 0) {
        // Nobody watches: the way home only takes its time; the token is in its yard after it.
        PlaceUnder(0, 0.0f);
        LudoTileScript* yard = TileAt(0);
        SetDepths(yard != nullptr ? TokenLayout::Depths{yard->iDepth, yard->iDepth + 1, yard->iDepth + 2}
                                  : PlayerScript::YardDepths());
        if (left != nullptr && left != yard) left->UpdateGotuSizeAndPos();
        co_await engine::WaitForSeconds(d, p);
        StopTween(engine::TweenKind::Position);
        SetPosition(0, 0);
        MarkMoved();
    }
    // The loop starts at the token's own place, so p places make p steps: from place 5 it runs
    // over indexes 4 to 0, five steps of 0.14 s, 0.7 s in all.
    for (int index = p - 1; isWatched && index >= 0; --index) {
        PlaceUnder(index, d);
        LudoTileScript* tile = TileAt(index);
        SetDepths(tile != nullptr ? TokenLayout::Depths{tile->iDepth, tile->iDepth + 1, tile->iDepth + 2}
                                  : PlayerScript::YardDepths());
        // The square just left is laid out again for the tokens that remain; in the first round
        // nothing has been left yet.
        if (left != nullptr && left != tile) {
            left->UpdateGotuSizeAndPos();
        }
        left = tile;
        co_await engine::WaitForSeconds(d);
        StopTween(engine::TweenKind::Position);
        SetPosition(0, 0);
        MarkMoved();
    }
    // The state goes back to the yard before the report, so the capturing token's seat finds this
    // token ready to start.
    Reset();
    m_isWalking = false;
    // Emptying the member before the call keeps OnDestroyed from reporting the same homecoming
    // again.
    if (auto done = std::exchange(_BackToHomeAction, {})) {
        done();
    }
}

void GotuScript::OnDestroyed() {
    // A seat removed while one of its tokens walks home must not leave the capturing token
    // waiting for a homecoming that will never be reported.
    if (auto done = std::exchange(_BackToHomeAction, {})) {
        done();
    }
}

// Restores the yard state and looks but does not move the token or touch any square's list;
// BackToHome has already put it under the yard slot.
void GotuScript::Reset() {
    isFinish = false;
    isReadyToStart = true;
    isOnWay = false;
    iPos = GotuRules::YARD_POS;
    RefreshPosCount();
    boxCollider->SetEnabled(false);
    ringSprite->SetActive(false);
    StopTween(engine::TweenKind::Scale);
    SetScale(1.0f);
    MarkMoved();
}

void GotuScript::PlaceAt(int iNewPos) {
    if (iNewPos < GotuRules::YARD_POS || iNewPos > static_cast<int>(pathTile.size())) return;
    // Read before iPos changes, since CurrentTile depends on it.
    LudoTileScript* left = CurrentTile();
    iPos = iNewPos;
    // The three flags follow from the place alone: 1 is ready to start, 2 to 57 on the way, 58
    // finished.
    isReadyToStart = iPos == GotuRules::YARD_POS;
    isFinish = iPos >= GotuRules::HOME_POS;
    isOnWay = !isReadyToStart && !isFinish;
    PlaceUnder(iPos - 1, 0.0f);
    LudoTileScript* here = CurrentTile();
    SetDepths(here != nullptr ? TokenLayout::Depths{here->iDepth, here->iDepth + 1, here->iDepth + 2}
                              : PlayerScript::YardDepths());
    RefreshPosCount();
    if (left != nullptr && left != here) left->UpdateGotuSizeAndPos();
    if (here != nullptr) here->UpdateGotuSizeAndPos();
}

// Does nothing for a token in the yard, which has no current square.
void GotuScript::UpdatePerentTileOfGotu() {
    if (LudoTileScript* tile = CurrentTile()) {
        tile->UpdateGotuSizeAndPos();
    }
}

}  // namespace classic
