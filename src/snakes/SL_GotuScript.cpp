/*
 * Runs one token from its waiting place to the last square. PlayRingAnim offers a roll, GotuOnTap
 * takes it up and starts GotuMoveBy, which walks the squares, follows a snake or ladder, and
 * reports to the callback given to InitGotu. iPos ties these together: it is the index in pathTile
 * of the next square, so the token stands on iPos - 1. InitGotu must come before the first offer,
 * since it fills the path and the callback.
 */
#include "snakes/SL_GotuScript.h"

#include <algorithm>
#include <utility>

#include "snakes/SL_PlayerScript.h"
#include "snakes/SL_TileScript.h"
#include "snakes/SnakesBoard.h"
#include "snakes/SnakesSounds.h"
#include "storage/Settings.h"
#include "match/PatternMarks.h"

namespace snakes {

namespace {

constexpr engine::Vec2 REST_POSITION{1, 1};  // where a token settles in a holder
constexpr float RING_PULSE_SCALE = 1.15f;
constexpr float RING_PULSE_SECONDS = 0.4f;

}  // namespace

// Ring and tap area start switched off and come on with an offer. The red look is a placeholder
// until InitGotu sets the token's own sprite.
std::unique_ptr<SL_GotuScript> SL_GotuScript::Create() {
    auto token = std::make_unique<SL_GotuScript>();
    token->ringSprite = token->Add<engine::Sprite>("ringSprite", "GotuRing", engine::Vec2{RING_SIZE, RING_SIZE});
    token->gotu = token->Add<engine::Sprite>("gotu", match::PatternMarks::Look("RedGotu"));
    token->gotu->MakeNaturalSize();
    token->gotu->SetScale(BODY_SCALE);
    token->boxCollider = token->Add<engine::TapArea>("boxCollider", engine::Vec2{TAP_SIZE, TAP_SIZE});
    token->ringSprite->SetActive(false);
    token->boxCollider->SetEnabled(false);
    return token;
}

void SL_GotuScript::OnStarted() {
    boxCollider->SetOnTap([this] { GotuOnTap(); });
}

void SL_GotuScript::InitGotu(SL_PlayerScript* goParent, bool ai, const std::string& spriteName,
                             const std::vector<engine::Node*>& tiles, CallBack callBack, const std::string& /*clr*/) {
    m_MyParent = goParent;
    isAI = ai;
    _CallBack = std::move(callBack);
    // The waiting place takes index 0, so square n sits at index n and 100 squares give a path of
    // size 101. The token must already be under its waiting place, because Parent() is read here.
    pathTile.clear();
    pathTile.push_back(Parent());
    pathTile.insert(pathTile.end(), tiles.begin(), tiles.end());
    isFinish = false;
    isReadyToStart = true;
    isOnWay = false;
    iPos = 1;
    boxCollider->SetEnabled(false);
    ringSprite->SetActive(false);
    gotu->SetSpriteName(match::PatternMarks::Look(spriteName));
    // The size is taken again because the new sprite may differ in size from the one before.
    gotu->MakeNaturalSize();
}

GotuPlace SL_GotuScript::Place() const { return GotuPlace{iPos, isReadyToStart, isOnWay, isFinish}; }

bool SL_GotuScript::IsCanBeMove(int moveBy) const {
    // Rolls past the end are refused. With a path of 101, a token on square 97 has iPos 98: a 3
    // gives 101 and passes, a 4 gives 102 and does not. A waiting token skips this test and is
    // left to the rules.
    if (!isReadyToStart && moveBy + iPos > static_cast<int>(pathTile.size())) return false;
    return SnakesMoveRules::IsCanBeMove(Place(), moveBy);
}

// Null for index 0, the waiting place, for anything beyond the path, and for a node that is not a
// tile. Callers rely on this, since a token that has not entered has no tile.
SL_TileScript* SL_GotuScript::TileAt(int iSquare) const {
    if (iSquare < 1 || iSquare >= static_cast<int>(pathTile.size())) return nullptr;
    return dynamic_cast<SL_TileScript*>(pathTile[static_cast<size_t>(iSquare)]);
}

SL_TileScript* SL_GotuScript::CurrentTile() const { return TileAt(iPos - 1); }

void SL_GotuScript::SetDepths(int iRingDepth, int iBodyDepth) {
    ringSprite->SetDepth(iRingDepth);
    gotu->SetDepth(iBodyDepth);
    boxCollider->SetDepth(iBodyDepth);
}

// [SECTION] The offer

void SL_GotuScript::PlayRingAnim(int moveBy) {
    isTouchEnable = true;
    iMoveBy = moveBy;
    if (!IsLooksSkipped()) {  // with nothing drawn the ring, which only shows the offer, stays off
        ringSprite->SetActive(true);
        ringSprite->SetScale(1.0f);
        ringSprite->TweenScale({RING_PULSE_SCALE, RING_PULSE_SCALE}, RING_PULSE_SECONDS, engine::Ease::EaseInOut,
                               engine::Loop::PingPong);
    }
    SetDepths(ringSprite->Depth() + RING_DEPTH_RAISE, gotu->Depth() + RING_DEPTH_RAISE + 1);
    StopTween(engine::TweenKind::Scale);
    SetScale(1.0f);
    // Computer tokens keep the tap area off, so a person cannot move them; CallGotuOnTap plays
    // them after a delay.
    if (!isAI) boxCollider->SetEnabled(true);
}

void SL_GotuScript::StopRingAnim() {
    boxCollider->SetEnabled(false);
    ringSprite->StopTween(engine::TweenKind::Scale);
    ringSprite->SetActive(false);
}

engine::Routine SL_GotuScript::CallGotuOnTap(float delay) {
    co_await engine::WaitForSeconds(delay);
    GotuOnTap();
}

// Taking one token withdraws the offer from all of its player's tokens, so their rings and tap
// areas go off together. A waiting token enters only on a 1. If neither branch applies, no move
// starts and the callback is not called, so an offer should be made only for a legal roll.
void SL_GotuScript::GotuOnTap() {
    if (!isTouchEnable) return;
    if (m_MyParent != nullptr) {
        for (SL_GotuScript* token : m_MyParent->arrGotu) token->StopRingAnim();
    }
    isTouchEnable = false;
    StopRingAnim();
    if (isFinish) return;
    if (isReadyToStart && iMoveBy == 1) {
        isReadyToStart = false;
        isOnWay = true;
        StartRoutine(GotuMoveBy(1));
    } else if (isOnWay && IsCanBeMove(iMoveBy)) {
        StartRoutine(GotuMoveBy(iMoveBy));
    }
}

// [SECTION] The move

engine::Routine SL_GotuScript::GotuMoveBy(int n) {
    m_isMoving = true;
    SL_TileScript* from = CurrentTile();
    const BoardLinks& links = board != nullptr ? *board : BoardLinks::OfType(storage::Settings::get().iTypeOFSLIndex);
    // Planned before the first step, while iPos - 1 is still the starting square; the walk below
    // changes iPos.
    const MovePlan plan = SnakesMoveRules::Plan(links, iPos - 1, n);
    co_await engine::NextFrame();
    const float t = SnakesBoard::StepSeconds(n);
    // Steps are capped at what is left of the path: with size 101 and iPos 98, at most 3.
    const int iSteps = std::max(0, std::min(n, static_cast<int>(pathTile.size()) - iPos));
    SL_TileScript* last = TileAt(iPos + iSteps - 1);
    const bool isWalkedAtOnce = IsLooksSkipped() && iSteps > 0 && last != nullptr;
    if (isWalkedAtOnce) {
        // Nobody watches: the squares on the way only take their time and their step sounds,
        // and the token stands on the last one when that time is up, as after a walk.
        for (int step = 0; step < iSteps; ++step) SnakesSounds::PlayClip(SnakesSounds::MOVE_TOKEN);
        StopTween(engine::TweenKind::Scale);
        StopTween(engine::TweenKind::Position);
        SetParent(last->tr_ParentOfGotus);
        SetPosition(REST_POSITION);
        SetScale(1.0f);
        SetDepths(last->iDepth, last->iDepth + 1);
        co_await engine::WaitForSeconds(t, iSteps);
        // Raised only after the wait, so the token's recorded place changes no earlier than a walk
        // of the same length would end.
        iPos += iSteps;
    }
    for (int step = 0; !isWalkedAtOnce && step < n && iPos < static_cast<int>(pathTile.size()); ++step) {
        SnakesSounds::PlayClip(SnakesSounds::MOVE_TOKEN);
        if (SL_TileScript* here = CurrentTile()) here->StartGlow(Name());
        SL_TileScript* next = TileAt(iPos);
        if (next == nullptr) break;
        // The parent changes before the position is set, so the tween to REST_POSITION runs in the
        // new tile's own coordinates.
        SetParent(next->tr_ParentOfGotus);
        SetWorldPosition(next->WorldPosition());  // the hop onto the square
        SetScale(1.0f);
        SetDepths(next->iDepth, next->iDepth + 1);
        TweenPosition(REST_POSITION, t);
        TweenScale({1, 1}, {STEP_PULSE_SCALE, STEP_PULSE_SCALE}, t / 2, engine::Ease::Linear, engine::Loop::PingPong);
        co_await engine::WaitForSeconds(t);
        SetScale(1.0f);
        StopTween(engine::TweenKind::Scale);
        iPos += 1;
    }
    SL_TileScript* reached = CurrentTile();
    // Both tiles are laid out again once the token has left one and joined the other. There is no
    // starting tile when it came from the waiting place.
    if (from != nullptr) from->UpdateGotuSizeAndPos();
    if (reached != nullptr) reached->UpdateGotuSizeAndPos();

    // Being past the last index means standing on the last square. The state is settled before
    // Report, so the callback sees a finished token that is no longer moving.
    if (iPos >= static_cast<int>(pathTile.size())) {
        SnakesSounds::PlayClip(SnakesSounds::TOKEN_FINISHED);
        isFinish = true;
        isReadyToStart = false;
        isOnWay = false;
        boxCollider->SetEnabled(false);
        m_isMoving = false;
        Report(true, true);
        co_return;
    }
    // The plan says where the steps lead: down a snake, then up a ladder from its tail.
    if (plan.iSnakeTail != 0) co_await SlideDownSnake(plan.iSnakeTail);
    if (plan.iLadderTop != 0) ClimbLadder(plan.iLadderTop, t);
    m_isMoving = false;
    Report(false, false);
}

engine::Routine SL_GotuScript::SlideDownSnake(int iTail) {
    // Read before iPos changes; afterwards CurrentTile would be the tail.
    SL_TileScript* head = CurrentTile();
    SL_TileScript* tail = TileAt(iTail);
    if (tail == nullptr) co_return;
    co_await engine::WaitForSeconds(SNAKE_PAUSE_SECONDS);
    SnakesSounds::PlayClip(SnakesSounds::SNAKE_HEAD);
    TweenScale({0, 0}, SNAKE_SHRINK_SECONDS, engine::Ease::EaseInOut);
    co_await engine::WaitForSeconds(SNAKE_SHRINK_SECONDS);
    SetParent(tail->tr_ParentOfGotus);
    SetPosition(REST_POSITION);
    SetDepths(tail->iDepth, tail->iDepth + 1);
    if (head != nullptr) head->UpdateGotuSizeAndPos();  // the tokens left behind close up
    co_await engine::WaitForSeconds(SNAKE_TAIL_PAUSE_SECONDS);
    SnakesSounds::PlayClip(SnakesSounds::SNAKE_TAIL);
    TweenScale({STEP_PULSE_SCALE, STEP_PULSE_SCALE}, SNAKE_GROW_SECONDS, engine::Ease::EaseInOut);
    // One past the square stood on, as everywhere: a tail on 7 gives 8, and CurrentTile is then
    // square 7.
    iPos = iTail + 1;
}

void SL_GotuScript::ClimbLadder(int iTop, float fStepSeconds) {
    SL_TileScript* foot = CurrentTile();
    SL_TileScript* top = TileAt(iTop);
    if (top == nullptr) return;
    SnakesSounds::PlayClip(SnakesSounds::LADDERS_UP);
    if (IsLooksSkipped()) {
        // Nobody watches the climb: the token is up at once and takes its place in the layout.
        StopTween(engine::TweenKind::Position);
        // The growing tween started at a snake's tail may still be running and would otherwise
        // overwrite the scale set below.
        StopTween(engine::TweenKind::Scale);
        SetParent(top->tr_ParentOfGotus);
        SetPosition(REST_POSITION);
        SetScale(1.0f);
        top->UpdateGotuSizeAndPos();
        if (foot != nullptr) foot->UpdateGotuSizeAndPos();
        iPos = iTop + 1;
        return;
    }
    // Keeping the world position leaves the token at the foot on screen, so the tween shows the
    // whole climb although it already belongs to the top tile.
    SetParent(top->tr_ParentOfGotus, engine::KeepWorld::Yes);
    SetScale(1.0f);
    SetDepths(top->iDepth, top->iDepth + 1);
    // The climb goes on on screen while the turn passes; once up, the token joins the layout.
    TweenPosition(REST_POSITION, LADDER_CLIMB_SECONDS, engine::Ease::Linear, engine::Loop::Once,
                  [top] { top->UpdateGotuSizeAndPos(); });
    TweenScale({1, 1}, {STEP_PULSE_SCALE, STEP_PULSE_SCALE}, fStepSeconds / 2, engine::Ease::Linear,
               engine::Loop::PingPong);
    if (foot != nullptr) foot->UpdateGotuSizeAndPos();
    // Set without waiting for the tween, so the rules already count the token at the top when
    // GotuMoveBy reports.
    iPos = iTop + 1;
}

void SL_GotuScript::Report(bool isTapAgin, bool isReachEnd) {
    if (_CallBack) _CallBack(isTapAgin, isReachEnd);
}

void SL_GotuScript::UpdatePerentTileOfGotu() {
    if (SL_TileScript* tile = CurrentTile()) tile->UpdateGotuSizeAndPos();
}

// Ends a move in mid-course and drops the callback, so nothing is reported afterwards. With
// isTouchEnable cleared, a late tap does nothing until a new offer is made.
void SL_GotuScript::Retire() {
    StopAllRoutines();
    _CallBack = {};
    isTouchEnable = false;
    StopRingAnim();
}

}  // namespace snakes
