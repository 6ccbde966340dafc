/*
 * Carries one token through its life: waiting, offered for a throw, walking, captured or finished.
 * The seat calls PlayRingAnim to offer a move, GotuOnTap takes the offer up and starts GotuMoveBy,
 * and Report passes the result back through _CallBack. iPos is the shared state behind the lookups
 * and is one ahead of the square the token stands on. A capture joins two tokens: the captured one
 * runs BackToHome and then calls the action that makes the capturer report. That report is owed
 * even if the captured token is destroyed on its way.
 */
#include "variant/OrvinGotuScript.h"

#include <utility>

#include "match/MatchRecorder.h"
#include "match/MatchSounds.h"
#include "variant/OrvinLudoTileScript.h"
#include "variant/OrvinPlayerScript.h"
#include "match/PatternMarks.h"

namespace variant {

namespace {

using match::MatchSounds;

constexpr engine::Vec2 REST_POSITION{1, 1};  // where a token settles in a holder
constexpr float RING_PULSE_SCALE = 1.15f;
constexpr float RING_PULSE_SECONDS = 0.4f;
// Over the seat panel that holds the waiting places.
constexpr int WAITING_RING_DEPTH = 10;
constexpr int WAITING_BODY_DEPTH = 12;

}  // namespace

// Builds the token with ring and tap area off, as nothing is on offer yet. The red body is a
// placeholder until InitGotu sets the seat's sprite.
std::unique_ptr<OrvinGotuScript> OrvinGotuScript::Create() {
    auto token = std::make_unique<OrvinGotuScript>();
    token->ringSprite = token->Add<engine::Sprite>("ringSprite", "GotuRing", engine::Vec2{RING_SIZE, RING_SIZE});
    token->gotu = token->Add<engine::Sprite>("gotu", match::PatternMarks::Look("RedGotu"), engine::Vec2{BODY_SIZE, BODY_SIZE});
    token->boxCollider = token->Add<engine::TapArea>("boxCollider", engine::Vec2{TAP_SIZE, TAP_SIZE});
    token->ringSprite->SetActive(false);
    token->boxCollider->SetEnabled(false);
    return token;
}

void OrvinGotuScript::OnStarted() {
    boxCollider->SetOnTap([this] { GotuOnTapByPerson(); });
}

// Clearing the flag tells a lambda still held by a captured token that this capturer is gone. The
// exchange empties the stored action before it is called, so it cannot run twice.
void OrvinGotuScript::OnDestroyed() {
    *m_isAlive = false;
    // A seat removed while one of its tokens walks home must not leave the capturer waiting.
    if (auto done = std::exchange(_BackToHomeAction, {})) done();
}

void OrvinGotuScript::InitGotu(OrvinPlayerScript* goParent, bool ai, const std::string& spriteName,
                               const std::vector<engine::Node*>& tiles, CallBack callBack, const std::string& /*clr*/,
                               int index) {
    m_MyParent = goParent;
    isAI = ai;
    _CallBack = std::move(callBack);
    pathTile.clear();
    // The token must already be a child of its waiting place here, because its parent becomes
    // index 0. The squares follow, so the index in pathTile equals the position on the path.
    pathTile.push_back(Parent());
    pathTile.insert(pathTile.end(), tiles.begin(), tiles.end());
    m_listSquares.clear();
    for (engine::Node* place : pathTile) m_listSquares.push_back(dynamic_cast<OrvinLudoTileScript*>(place));
    // The waiting place is forced to null, so that TileAt(0) means "not on a square" whatever type
    // the parent node has.
    m_listSquares.front() = nullptr;
    isFinish = false;
    isReadyToStart = true;
    isOnWay = false;
    iPos = 1;
    iGotuIndex = index;
    boxCollider->SetEnabled(false);
    ringSprite->SetActive(false);
    gotu->SetSpriteName(match::PatternMarks::Look(spriteName));
    SetDepths(WAITING_RING_DEPTH, WAITING_BODY_DEPTH);
}

// [SECTION] What a throw would do

bool OrvinGotuScript::IsLastTokenOfSeat() const {
    return m_MyParent != nullptr && m_MyParent->iFinishGotuCount == OrvinRules::TOKENS_PER_SEAT - 1;
}

bool OrvinGotuScript::IsCanBeMove(int n) const {
    return OrvinRules::IsCanBeMove(Place(), n, m_MyParent != nullptr ? m_MyParent->iFinishGotuCount : 0);
}

OrvinLudoTileScript* OrvinGotuScript::TileAt(int iIndex) const {
    if (iIndex < 1 || iIndex >= static_cast<int>(m_listSquares.size())) return nullptr;
    return m_listSquares[static_cast<size_t>(iIndex)];
}

// At iPos 1 this asks for index 0, the waiting place, and gives null. At iPos 5 it gives the
// fourth square of the path.
OrvinLudoTileScript* OrvinGotuScript::CurrentTile() const { return TileAt(iPos - 1); }

bool OrvinGotuScript::IsKillToOther(int n) const {
    // The token stands on iPos - 1, so a throw of n leads to iPos - 1 + n: with iPos 5 and a throw
    // of 3, from index 4 to index 7. The count runs straight along the path, without ApplyLoop.
    const int iIndex = iPos + n - 1;
    if (iIndex >= OrvinRules::FINISH_INDEX) return false;
    const OrvinLudoTileScript* landing = TileAt(iIndex);
    return landing != nullptr && !landing->isSafeTile && landing->FirstOpponentOf(Name()) != nullptr;
}

bool OrvinGotuScript::IsCanBeSafe(int n) const {
    const OrvinLudoTileScript* landing = TileAt(iPos + n - 1);
    return landing != nullptr && landing->isSafeTile;
}

// False at the waiting place as well, where there is no square on which to be captured.
bool OrvinGotuScript::IsNotSafe() const {
    const OrvinLudoTileScript* here = CurrentTile();
    return here != nullptr && !here->isSafeTile;
}

void OrvinGotuScript::SetDepths(int iRingDepth, int iBodyDepth) {
    ringSprite->SetDepth(iRingDepth);
    gotu->SetDepth(iBodyDepth);
    boxCollider->SetDepth(iBodyDepth);
}

// [SECTION] The offer

void OrvinGotuScript::PlayRingAnim(int n) {
    isTouchEnable = true;
    iMoveBy = n;
    if (!IsLooksSkipped()) {  // with nothing drawn the ring, which only shows the offer, stays off
        ringSprite->SetActive(true);
        ringSprite->SetScale(1.0f);
        ringSprite->TweenScale({RING_PULSE_SCALE, RING_PULSE_SCALE}, RING_PULSE_SECONDS, engine::Ease::EaseInOut,
                               engine::Loop::PingPong);
    }
    // The raise is added to the present depths, lifting the token above its neighbours: a waiting
    // token's ring goes from 10 to 210 and its body from 12 to 213.
    SetDepths(ringSprite->Depth() + RING_DEPTH_RAISE, gotu->Depth() + RING_DEPTH_RAISE + 1);
    StopTween(engine::TweenKind::Scale);
    SetScale(1.0f);
    if (!isAI) boxCollider->SetEnabled(true);
}

void OrvinGotuScript::StopRingAnim() {
    boxCollider->SetEnabled(false);
    ringSprite->StopTween(engine::TweenKind::Scale);
    ringSprite->SetActive(false);
}

engine::Routine OrvinGotuScript::CallGotuOnTap(float delay) {
    co_await engine::WaitForSeconds(delay);
    GotuOnTap();
}

void OrvinGotuScript::GotuOnTapByPerson() {
    // Noted before GotuOnTap clears isTouchEnable, and under the same condition, so a tap that is
    // ignored does not enter the replay.
    if (isTouchEnable && m_MyParent != nullptr) match::MatchRecorder::NoteToken(m_MyParent->ColourName(), iGotuIndex);
    GotuOnTap();
}

// Takes up the offer once; a second call returns at the first test. The rings of the whole seat go
// out, since one token answers the throw. A throw that neither lets the token leave nor fits its
// way starts no move, and then no report follows.
void OrvinGotuScript::GotuOnTap() {
    if (!isTouchEnable) return;
    if (m_MyParent != nullptr) {
        for (OrvinGotuScript* token : m_MyParent->arrGotu) token->StopRingAnim();
    }
    isTouchEnable = false;
    StopRingAnim();
    if (isFinish) return;
    if (isReadyToStart && OrvinRules::IsLeavingThrow(iMoveBy)) {
        // The state changes before the routine starts, so the token already counts as on its way
        // while it walks its first squares.
        isReadyToStart = false;
        isOnWay = true;
        StartRoutine(GotuMoveBy(iMoveBy));
    } else if (isOnWay && IsCanBeMove(iMoveBy)) {
        StartRoutine(GotuMoveBy(iMoveBy));
    }
}

// [SECTION] The move

void OrvinGotuScript::PlaceUnder(engine::Node* holder, float fSeconds) {
    SetParent(holder);
    // The token first jumps to the holder's own position and then slides the short rest to
    // REST_POSITION, so the tween starts from the new parent.
    SetWorldPosition(holder->WorldPosition());  // the hop onto the square
    SetScale(1.0f);
    TweenPosition(REST_POSITION, fSeconds);
}

// Moves the token n squares, then settles the outcome: a plain landing, a capture or the finish.
// ApplyLoop is asked before the first step and after each one, and may change the position for the
// seat's last token. Where it changes nothing, leaving with a 4 takes iPos from 1 to 5, and the
// token stands on path index 4.
engine::Routine OrvinGotuScript::GotuMoveBy(int n) {
    const int iStart = iPos;
    const bool isLast = IsLastTokenOfSeat();
    iPos = OrvinRules::ApplyLoop(iPos, iStart, n, n, isLast);
    OrvinLudoTileScript* from = CurrentTile();
    co_await engine::NextFrame();
    const float t = OrvinRules::StepSeconds(n);
    // Where the steps lead and how many there are, before any is taken.
    int iEnd = iPos;
    // A dry run with the same ApplyLoop calls as the walk below. The two loops must stay alike, or
    // a skipped walk would end on another square than a drawn one.
    int iSteps = 0;
    for (; iSteps < n && iEnd < static_cast<int>(pathTile.size()); ++iSteps) {
        iEnd = OrvinRules::ApplyLoop(iEnd + 1, iStart, n, n - iSteps - 1, isLast);
    }
    OrvinLudoTileScript* last = TileAt(iEnd - 1);
    const bool isWalkedAtOnce = IsLooksSkipped() && iSteps > 0 && last != nullptr;
    if (isWalkedAtOnce) {
        // Nobody watches: the squares on the way only take their time and their step sounds,
        // and the token stands on the last one when that time is up, as after a walk.
        for (int step = 0; step < iSteps; ++step) MatchSounds::PlayClip(MatchSounds::MOVE_TOKEN);
        StopTween(engine::TweenKind::Scale);
        StopTween(engine::TweenKind::Position);
        SetParent(last->tr_ParentOfGotus);
        SetPosition(REST_POSITION);
        SetScale(1.0f);
        SetDepths(last->iDepth, last->iDepth + 1);
        // Waits iSteps times t, as long as the drawn walk, so timing does not depend on whether
        // anything is shown. iPos moves on after the wait.
        co_await engine::WaitForSeconds(t, iSteps);
        iPos = iEnd;
    }
    for (int step = 0; !isWalkedAtOnce && step < n && iPos < static_cast<int>(pathTile.size()); ++step) {
        MatchSounds::PlayClip(MatchSounds::MOVE_TOKEN);
        // The square being left glows. Leaving the waiting place gives no glow, as CurrentTile is
        // null there.
        if (OrvinLudoTileScript* here = CurrentTile()) here->StartGlow(Name());
        OrvinLudoTileScript* next = TileAt(iPos);
        if (next == nullptr) break;
        PlaceUnder(next->tr_ParentOfGotus, t);
        SetDepths(next->iDepth, next->iDepth + 1);
        // The pulse grows for half the step and shrinks for the other half, so the token is back
        // at normal size when the step ends.
        TweenScale({1, 1}, {STEP_PULSE_SCALE, STEP_PULSE_SCALE}, t / 2, engine::Ease::Linear, engine::Loop::PingPong);
        co_await engine::WaitForSeconds(t);
        SetScale(1.0f);
        StopTween(engine::TweenKind::Scale);
        iPos = OrvinRules::ApplyLoop(iPos + 1, iStart, n, n - step - 1, isLast);
    }
    OrvinLudoTileScript* reached = CurrentTile();
    if (reached != nullptr && reached->isStarTile) MatchSounds::PlayClip(MatchSounds::REACH_TO_SAFE_TILE);
    // Both squares are arranged again now that the token has changed parent: the old one closes
    // the gap, the new one makes room.
    if (from != nullptr) from->UpdateGotuSizeAndPos();
    if (reached != nullptr) reached->UpdateGotuSizeAndPos();

    if (iPos < OrvinRules::FINISH_INDEX) {
        OrvinGotuScript* other = reached != nullptr && !reached->isSafeTile ? reached->FirstOpponentOf(Name()) : nullptr;
        if (other != nullptr) {
            // The walk home runs as a routine of the captured token, not of this one. The lambda
            // holds its own share of the alive flag, so it can be called after this token is
            // destroyed and then does nothing.
            other->StartRoutine(other->BackToHome([this, isAlive = m_isAlive] {
                if (*isAlive) BackToHomeCallBack(true);
            }));
            co_return;  // the report follows once the captured token is home
        }
        Report(false, false);
        co_return;
    }
    MatchSounds::PlayClip(MatchSounds::TOKEN_FINISHED);
    isFinish = true;
    isReadyToStart = false;
    isOnWay = false;
    boxCollider->SetEnabled(false);
    if (m_MyParent != nullptr) m_MyParent->GotuLal(iGotuIndex);
    // isFinish is set before the report, so the seat's callback already sees a finished token. The
    // callback may also set off this token's removal, which is why IsDestroyPending is tested
    // after it.
    Report(true, true);
    TweenScale({0, 0}, FINISH_SHRINK_SECONDS);
    if (m_MyParent != nullptr && !IsDestroyPending()) {
        // Moving under the seat with its world position kept lets the token shrink where it
        // stands, while the centre square can arrange the tokens that remain.
        SetParent(m_MyParent, engine::KeepWorld::Yes);
        if (reached != nullptr) reached->UpdateGotuSizeAndPos();
    }
}

// [SECTION] Captured

engine::Routine OrvinGotuScript::BackToHome(std::function<void()> action) {
    _BackToHomeAction = std::move(action);
    co_await engine::WaitForSeconds(CAPTURE_PAUSE_SECONDS);
    // Divided before iPos is lowered, because the walk has iPos legs. Captured at iPos 7, the
    // token stands on 6: six legs cover squares 6 to 1 and the seventh leads into the waiting
    // place.
    const float d = OrvinRules::HomeWalkSeconds(iPos) / static_cast<float>(iPos);
    iPos -= 1;
    MatchSounds::PlayClip(MatchSounds::GO_TO_HOME);
    if (IsLooksSkipped() && iPos > 0) {
        // Nobody watches: the way home only takes its time, a step for every square and one
        // into the waiting place; the square it was captured on closes up as it leaves.
        OrvinLudoTileScript* captured = TileAt(iPos);
        StopTween(engine::TweenKind::Scale);
        StopTween(engine::TweenKind::Position);
        SetParent(pathTile.front());
        SetPosition(REST_POSITION);
        SetScale(1.0f);
        SetDepths(WAITING_RING_DEPTH, WAITING_BODY_DEPTH);
        if (captured != nullptr) captured->UpdateGotuSizeAndPos();
        // iPos is already one lower, so iPos + 1 gives the same number of legs as the drawn walk.
        co_await engine::WaitForSeconds(d, iPos + 1);
        Reset();
        if (auto done = std::exchange(_BackToHomeAction, {})) done();
        co_return;
    }
    // The first square is the one the token was captured on; each square it leaves closes up.
    OrvinLudoTileScript* left = nullptr;
    // During this loop iPos is the index of the square being shown, not of the next one, so
    // CurrentTile does not describe the token until Reset.
    while (iPos > 0) {
        OrvinLudoTileScript* tile = TileAt(iPos);
        if (tile == nullptr) break;
        PlaceUnder(tile->tr_ParentOfGotus, d);
        SetDepths(tile->iDepth, tile->iDepth + 1);
        if (left != nullptr) left->UpdateGotuSizeAndPos();
        left = tile;
        co_await engine::WaitForSeconds(d);
        iPos -= 1;
    }
    PlaceUnder(pathTile.front(), d);
    if (left != nullptr) left->UpdateGotuSizeAndPos();
    SetDepths(WAITING_RING_DEPTH, WAITING_BODY_DEPTH);
    co_await engine::WaitForSeconds(d);
    // Reset comes before the action, because the capturer's report can lead straight to the next
    // turn, which must find this token waiting.
    Reset();
    if (auto done = std::exchange(_BackToHomeAction, {})) done();
}

void OrvinGotuScript::BackToHomeCallBack(bool /*isDone*/) { Report(true, false); }

void OrvinGotuScript::Report(bool isTapAgin, bool isReachEnd) {
    if (_CallBack) _CallBack(isTapAgin, isReachEnd, pathTile.empty() ? nullptr : pathTile.front());
}

void OrvinGotuScript::UpdatePerentTileOfGotu() {
    if (isFinish) return;
    if (OrvinLudoTileScript* tile = CurrentTile()) tile->UpdateGotuSizeAndPos();
}

void OrvinGotuScript::Reset() {
    isFinish = false;
    isReadyToStart = true;
    isOnWay = false;
    iPos = 1;
    boxCollider->SetEnabled(false);
    ringSprite->SetActive(false);
}

// Stopping the routines can cut a walk home short. The action owed to the capturer stays stored,
// and OnDestroyed pays it.
void OrvinGotuScript::Retire() {
    StopAllRoutines();
    _CallBack = {};
    isTouchEnable = false;
    StopRingAnim();
}

}  // namespace variant
