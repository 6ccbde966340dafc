// One seat of an Orvin match: a colour, a name, four tokens with their waiting places and finish
// markers, the die that throws 1, 2, 3, 4 or 8, the arrow and highlight of the seat in turn, the
// crown of its finishing place, the computer's choice of token, and the single end-of-turn
// report to the controller. Engine, the shared match pieces and the variant's rules only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"
#include "match/RandomRange.h"
#include "match/TokenKeyFocus.h"

namespace variant {

class OrvinGotuScript;

class OrvinPlayerScript : public engine::Node {
public:
    using TurnCallBack = std::function<void(int lastChaalNumber)>;
    using GotuTemplate = std::function<std::unique_ptr<OrvinGotuScript>()>;

    static constexpr float COMPUTER_ROLL_DELAY = 0.8f;  // seconds from the turn to the roll
    static constexpr float ROLL_SECONDS = 0.5f;         // die animation; the value shows at its end
    static constexpr float AUTO_TAP_DELAY = 0.5f;       // the only or the chosen token moves by itself
    static constexpr float NO_MOVE_WAIT_AI = 0.3f;
    static constexpr float NO_MOVE_WAIT_HUMAN = 0.5f;
    static constexpr float ACTIVE_USER_SECONDS = 0.3f;
    static constexpr float HIGHLIGHT_PULSE_SECONDS = 0.5f;
    static constexpr float ARROW_BOB_SECONDS = 0.3f;
    static constexpr float ARROW_BOB = 50.0f;  // UI units
    static constexpr float MARKER_SECONDS = 0.5f;
    static constexpr float STARS_SECONDS = 3.1f;
    static constexpr float STARS_SCALE = 70.0f;
    static constexpr const char* STARS_EFFECT = "FX/FX_Prefabs/fx_ludo_stars";

    // [SECTION] Colour and places (the scene fills them)
    bool isRed = false, isGreen = false, isYellow = false, isBlue = false;
    std::vector<engine::Sprite*> arrRedFhinishedPoints, arrGreenFhinishedPoints, arrBlueFhinishedPoints,
        arrYellowFhinishedPoints;
    std::vector<engine::Node*> arrRedGotuPos, arrGreenGotuPos, arrBlueGotuPos, arrYelloGotuPos;
    // Where the panel stands for each colour (red, green, yellow, blue): a seat that takes another
    // colour for a match against the computer moves to that colour's corner.
    std::array<engine::Vec2, 4> arrColourCorners{};
    // The arrow's distance from the die, on the side away from the board (above the die in the
    // top corners, below it in the bottom ones), UI units.
    float fArrowOffset = 130.0f;
    engine::Node* m_BoardObject = nullptr;  // shown while the seat plays; may be absent
    engine::Label* lbl_RedPlayerName = nullptr;
    engine::Label* lbl_GreenPlayerName = nullptr;
    engine::Label* lbl_YellowPlayerName = nullptr;
    engine::Label* lbl_BluePlayerName = nullptr;
    engine::Label* lbl_PlayerName = nullptr;
    std::string PlayerName;
    engine::Sprite* m_RedCrown = nullptr;
    engine::Sprite* m_GreenCrown = nullptr;
    engine::Sprite* m_YellowCrown = nullptr;
    engine::Sprite* m_BlueCrown = nullptr;
    engine::Sprite* m_Crown = nullptr;   // the one in use; its child "lbl_WinnerPos" shows the place
    engine::Node* ActiveUser = nullptr;  // the turn marker against the computer; may be absent
    GotuTemplate prfb_LudoGotu;
    engine::Sprite* m_Gotu = nullptr;      // the colour badge
    engine::Node* soundManager = nullptr;  // carries the finishing effect

    // [SECTION] Die, arrow and highlight
    engine::Sprite* m_SprtDice = nullptr;
    engine::Sprite* m_SprtAnimationDice = nullptr;
    engine::Node* m_Dice = nullptr;
    engine::TapArea* m_Button = nullptr;           // the die's tap area as the scene builds it
    engine::TapArea* diceBoxCollider = nullptr;    // the die's tap area
    engine::TapArea* boxCollider = nullptr;        // the seat's tap area; may be absent
    engine::Node* m_Arrow = nullptr;
    engine::Sprite* m_HighLighter = nullptr;
    engine::Vec2 pos;    // the arrow's rest position
    engine::Vec2 toPos;  // the far end of its bounce
    TurnCallBack _CallBack;
    std::array<std::string, 3> arrCrown = {"WinnerText_1", "WinnerText_2", "WinnerText_3"};

    // [SECTION] Play state
    bool isAI = false;
    std::vector<OrvinGotuScript*> arrGotu;
    int iChaalNumber = 0;
    int iFinishGotuCount = 0;
    bool bIsFullFinish = false;
    int iFinishPlace = 0;  // 1 for the first seat home; 0 while the seat plays
    std::string strGotuSpriteName;
    match::TokenKeyFocus keyFocus;  // keyboard play over the tokens offered
    // The throws and the computer's coin flip: the engine's seeded generator unless a test
    // scripts them.
    match::RandomRange randomRange = [](int a, int b) { return engine::Random::Range(a, b); };

    // [SECTION] Called by the controller
    void Init(const std::vector<engine::Node*>& path, bool rotation);
    void PlayArrowAnim(int lastChaalNumber, TurnCallBack callback);
    void StopArrowAnim();
    void RemovePlayer();
    void DisablePlayer() {}
    void HideColor() {}

    // [SECTION] The turn
    void RollDaiOnTap();
    // A person's throw (the die's tap area or the space key): kept for the replay, then thrown.
    void RollDaiByPerson();
    int BuildUpChaalNumber();
    void AICode(const std::vector<OrvinGotuScript*>& listMovable);
    void GotuCallBack(bool isTapAgin, bool isReachEnd, engine::Node* waitingPlace);
    void GotuLal(int index);
    void ResetGotuLal();
    void ShowCrown();
    void ParticalEffect(engine::Node* go);

    // The colour key of the flags ("RedPlayer" ...), red over green over yellow over blue.
    std::string ColourKey() const;
    // The board colour ("red"), as the replays and the dice panel name seats.
    std::string ColourName() const;
    int WaitingCount() const;

protected:
    void OnCreated() override;
    void OnShown() override;
    void OnStarted() override;
    void OnHidden() override;
    void OnUpdate(float dt) override;

private:
    // With nothing drawn a computer's die only shows: it is neither shown, named nor spun.
    bool IsDieShown() const { return !isAI || !IsLooksSkipped(); }
    engine::Routine CallRollDaiOnTap();
    engine::Routine GeneratingNumber();
    void EndTurn();
    void ResetPlayer();
    std::vector<engine::Sprite*>* FinishMarkers();
    static bool IsVsComputer();
};

}  // namespace variant
