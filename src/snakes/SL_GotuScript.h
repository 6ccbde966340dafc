// The one token of a Snakes and Ladders seat: waiting at the entry point, entering with a 1,
// the offer for a roll (ring and tap), the square-by-square walk with flashes and sounds, the
// slide down a snake, the climb up a ladder, the exact finish, and its single report per move
// to its seat. Engine, the shared match pieces and the snakes rules only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "match/TokenLayout.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"
#include "snakes/SnakesMoveRules.h"

namespace snakes {

class SL_PlayerScript;
class SL_TileScript;

class SL_GotuScript : public engine::Node {
public:
    using CallBack = std::function<void(bool isTapAgin, bool isReachEnd)>;

    static constexpr float STEP_PULSE_SCALE = 1.5f;
    static constexpr float SNAKE_PAUSE_SECONDS = 0.1f;    // on the head before the bite
    static constexpr float SNAKE_SHRINK_SECONDS = 0.5f;
    static constexpr float SNAKE_TAIL_PAUSE_SECONDS = 0.2f;
    static constexpr float SNAKE_GROW_SECONDS = 0.5f;
    static constexpr float LADDER_CLIMB_SECONDS = 1.0f;
    static constexpr int RING_DEPTH_RAISE = 200;
    // Sizes in the token's own units; squares and the entry point hold tokens at 4x.
    static constexpr float BODY_SCALE = 1.0f / 3.0f;  // the body keeps its natural 72-unit size
    static constexpr float BODY_SIZE = 72.0f * BODY_SCALE;  // the body's width in the token's units
    static constexpr float RING_SIZE = 30.0f;
    static constexpr float TAP_SIZE = 27.0f;

    // The token template: ring, body and tap area.
    static std::unique_ptr<SL_GotuScript> Create();

    SL_PlayerScript* m_MyParent = nullptr;
    engine::Sprite* gotu = nullptr;
    engine::Sprite* ringSprite = nullptr;
    engine::TapArea* boxCollider = nullptr;
    int iPos = 1;  // index in pathTile of the next square; the token stands on square iPos - 1
    bool isFinish = false;
    bool isReadyToStart = true;
    bool isOnWay = false;
    int iMoveBy = 0;
    bool isTouchEnable = false;
    bool isAI = false;
    std::vector<engine::Node*> pathTile;  // [0] the waiting place, [1..100] squares 1..100
    CallBack _CallBack;
    // The snakes and ladders the token follows; null: those of the board type in play.
    const BoardLinks* board = nullptr;

    // The colour is not used: the token's object name gives its flash colour.
    void InitGotu(SL_PlayerScript* goParent, bool ai, const std::string& spriteName,
                  const std::vector<engine::Node*>& tiles, CallBack CallBack, const std::string& clr);
    bool IsCanBeMove(int moveBy) const;
    void PlayRingAnim(int moveBy);
    void StopRingAnim();
    engine::Routine CallGotuOnTap(float delay);
    void GotuOnTap();
    void UpdatePerentTileOfGotu();

    void SetDepths(int iRingDepth, int iBodyDepth);
    // A square's layout depths; this token carries no count label.
    void SetDepths(const match::TokenLayout::Depths& depths) { SetDepths(depths.iRing, depths.iBody); }
    // The square the token stands on; nullptr while it waits at the entry point.
    SL_TileScript* CurrentTile() const;
    GotuPlace Place() const;
    bool IsMoving() const { return m_isMoving; }
    // The token leaves the match: no routine of it runs and it reports nothing again.
    void Retire();

protected:
    void OnStarted() override;

private:
    engine::Routine GotuMoveBy(int n);
    engine::Routine SlideDownSnake(int iTail);
    void ClimbLadder(int iTop, float fStepSeconds);
    SL_TileScript* TileAt(int iSquare) const;
    void Report(bool isTapAgin, bool isReachEnd);

    bool m_isMoving = false;
};

}  // namespace snakes
