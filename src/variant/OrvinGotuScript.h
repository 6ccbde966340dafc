// One token of an Orvin seat: waiting, leaving with a 1, 4 or 8, the offer for a throw (ring
// and tap), the square-by-square walk with flashes and sounds, the last token's circling of the
// inner ring, captures, the walk home when captured, and the finish on the centre, with one
// report per move to its seat. Engine, the shared match pieces and the variant's rules only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"
#include "match/TokenLayout.h"
#include "variant/OrvinRules.h"

namespace variant {

class OrvinPlayerScript;
class OrvinLudoTileScript;

class OrvinGotuScript : public engine::Node {
public:
    // The waiting place is the third argument of the spoken report; the seat does not use it.
    using CallBack = std::function<void(bool isTapAgin, bool isReachEnd, engine::Node* waitingPlace)>;

    static constexpr float STEP_PULSE_SCALE = 1.5f;
    static constexpr float CAPTURE_PAUSE_SECONDS = 0.2f;  // before the captured token walks home
    static constexpr float FINISH_SHRINK_SECONDS = 1.0f;
    static constexpr int RING_DEPTH_RAISE = 200;
    // Sizes in the token's own units; squares hold tokens at 5x, waiting places at 2.5x.
    static constexpr float BODY_SIZE = 22.0f;
    static constexpr float RING_SIZE = 28.0f;
    static constexpr float TAP_SIZE = 26.0f;

    // The token template: ring, body and tap area.
    static std::unique_ptr<OrvinGotuScript> Create();

    OrvinPlayerScript* m_MyParent = nullptr;
    engine::Sprite* gotu = nullptr;
    engine::Sprite* ringSprite = nullptr;
    engine::TapArea* boxCollider = nullptr;
    int iPos = 1;  // index in pathTile of the next square; the token stands on pathTile[iPos - 1]
    bool isFinish = false;
    bool isReadyToStart = true;
    bool isOnWay = false;
    int iMoveBy = 0;
    int iLoopingIndex = OrvinRules::iLoopingIndex;
    bool isTouchEnable = false;
    bool isAI = false;
    int iGotuIndex = 0;                   // 0..3 in its seat: which finish marker lights up
    std::vector<engine::Node*> pathTile;  // [0] the waiting place, [1..24] the colour's path
    CallBack _CallBack;

    // The colour is not used: the token's object name tells the colours apart.
    void InitGotu(OrvinPlayerScript* goParent, bool ai, const std::string& spriteName,
                  const std::vector<engine::Node*>& tiles, CallBack CallBack, const std::string& clr, int index);
    bool IsCanBeMove(int n) const;
    bool IsKillToOther(int n) const;
    bool IsCanBeSafe(int n) const;
    bool IsNotSafe() const;
    void PlayRingAnim(int n);
    void StopRingAnim();
    engine::Routine CallGotuOnTap(float delay);
    void GotuOnTap();
    // A person's tap (or key): kept for the replay, then the move.
    void GotuOnTapByPerson();
    engine::Routine BackToHome(std::function<void()> action);
    void BackToHomeCallBack(bool isDone);
    void UpdatePerentTileOfGotu();
    void Reset();

    void SetDepths(int iRingDepth, int iBodyDepth);
    void SetDepths(const match::TokenLayout::Depths& depths) { SetDepths(depths.iRing, depths.iBody); }
    OrvinPlace Place() const { return OrvinPlace{iPos, isReadyToStart, isOnWay, isFinish}; }
    // The square the token stands on; nullptr at the waiting place or once finished and gone.
    OrvinLudoTileScript* CurrentTile() const;
    // The token leaves the match: no routine of it runs and it reports nothing again.
    void Retire();

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    engine::Routine GotuMoveBy(int n);
    OrvinLudoTileScript* TileAt(int iIndex) const;
    void Report(bool isTapAgin, bool isReachEnd);
    bool IsLastTokenOfSeat() const;
    void PlaceUnder(engine::Node* holder, float fSeconds);

    // pathTile's squares as InitGotu set them, cast once ([0], the waiting place, is null).
    std::vector<OrvinLudoTileScript*> m_listSquares;
    std::function<void()> _BackToHomeAction;  // the capturer's report, owed once home
    std::shared_ptr<bool> m_isAlive = std::make_shared<bool>(true);
};

}  // namespace variant
