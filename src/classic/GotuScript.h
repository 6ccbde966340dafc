// One token of the classic match: its place on its colour path, the move tests, the offer for
// a roll (ring and tap), the step-by-step walk with glow and sounds, captures and the walk home
// of a captured token, and its single report per move to its seat. Engine and classic rules only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classic/GotuRules.h"
#include "match/TokenLayout.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"

namespace classic {

class ISeatRelay;
class LudoTileScript;
class PlayerScript;

class GotuScript : public engine::Node {
public:
    using CallBack = std::function<void(bool isTapAgin, bool isReachEnd)>;

    GotuScript() = default;
    ~GotuScript() override;

    // The token template: ring, body, tap area and the hidden count label.
    static std::unique_ptr<GotuScript> Create();

    std::string gotuName;                // "0".."3", the name in move messages
    PlayerScript* m_MyParent = nullptr;
    std::vector<engine::Node*> pathTile;  // [0] the yard slot, [1..57] the colour path squares
    int iPos = 1;                         // 1 the yard, 2 the start square, 58 home
    bool isReadyToStart = true;
    bool isOnWay = false;
    bool isFinish = false;
    int iMoveBy = 0;
    bool isTouchEnable = false;
    bool isAI = false;
    bool isAutoPlay = false;
    CallBack _CallBack;
    std::string sOnlineGotuColorName;  // glow colour online; empty offline
    ISeatRelay* _HeroScript = nullptr;

    engine::Sprite* gotu = nullptr;
    engine::Sprite* ringSprite = nullptr;
    engine::TapArea* boxCollider = nullptr;
    engine::Label* lbl_PosCount = nullptr;

    void InitGotu(int index, ISeatRelay* heroScript, PlayerScript* goParent, bool ai, bool mine,
                  const std::string& spriteName, const std::vector<LudoTileScript*>& tiles, CallBack callBack,
                  std::string onlineGotuColorName);

    bool IsCanBeMove(int moveBy) const;
    bool IsKillToOther(int moveBy) const;
    bool IsCanBeOpen() const;
    bool IsCanBeSafe(int moveBy) const;
    bool IsCanBeLal(int moveBy) const;
    bool IsNotSafe() const;

    void PlayRingAnim(int moveBy);
    void StopRingAnim();
    // The seat's offer for the roll is over: the ring goes out and the square puts back the
    // raise and the full size the offer gave the token.
    void EndOffer();
    // go is the tapped object, or nullptr for an automatic or computer move.
    void GotuOnTap(engine::Node* go);
    engine::Routine CallGotuOnTap(float delay, bool autoPlay);
    void CallbackGotuOn(const std::string& gName);
    engine::Routine GotuMoveBy(int iMaxMove);
    engine::Routine BackToHome(std::function<void()> action);
    void BackToHomeCallBack(bool b);
    void Reset();
    void UpdatePerentTileOfGotu();
    // Puts the token at a place at once (1 the yard ... 58 home), with no walk, capture or
    // report: a board position set up from outside. The seat's count of tokens home is its own.
    void PlaceAt(int iNewPos);

    // Draw depths of ring, body and label (the square's layout sets them).
    void SetDepths(const match::TokenLayout::Depths& depths);
    // The square the token stands on; nullptr in the yard.
    LudoTileScript* CurrentTile() const;
    GotuPlace Place() const;
    bool IsWalking() const { return m_isWalking; }

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    friend class LudoTileScript;

    bool IsPlayedHere() const;
    // A person on this device may tap the token when it is offered.
    bool IsTappable() const;
    // With nothing drawn, an offer of a token nobody taps changes nothing but its flags.
    bool IsOfferUnseen() const;
    void MarkMoved() { m_isAsLaidOut = false; }
    // The board square at pathTile[iIndex]; nullptr for the yard slot or out of range.
    LudoTileScript* TileAt(int iIndex) const;
    // The count of places left, set whenever the token comes to rest (the label stays hidden;
    // with nothing drawn it is left as it is).
    void RefreshPosCount();
    // The checks of a tap or an automatic move (nullptr): whether the token walks now. Online,
    // the device that plays the seat sends the pick instead.
    bool TakeMove(engine::Node* go);
    // The walk's start on the token's flags and its seat's step; false for no steps.
    bool BeginWalk(int iSteps);
    void StartWalk(int iSteps);
    void SendChoice();  // online, the device that plays the seat: the player's pick goes to the room
    engine::Routine ReceivedMove();
    // Puts the token under the holder of pathTile[iIndex] and animates it from where it stands
    // on screen into place over fStepSeconds; for 0 it stands at the holder's centre at once.
    void PlaceUnder(int iIndex, float fStepSeconds);
    const std::string& GlowName() const;

    std::vector<int> listPathSquares;  // square numbers of pathTile[1..57]
    std::vector<LudoTileScript*> listPathTiles;  // pathTile as board squares; nullptr where not one
    LudoTileScript* m_holderTile = nullptr;      // the square whose token list holds this token
    int iCapturesWalkingHome = 0;
    bool m_isWalking = false;
    // Whether its square's last layout still holds for this token: every write to its scale,
    // position or depths outside a layout clears it (MarkMoved).
    bool m_isAsLaidOut = false;
    std::function<void()> _BackToHomeAction;  // tells the capturing token this one is home
    // Shared with the walks home of the tokens this one captured: false once this token is
    // gone, so that a homecoming after its seat was removed reports to nobody.
    std::shared_ptr<bool> m_isAlive = std::make_shared<bool>(true);
};

}  // namespace classic
