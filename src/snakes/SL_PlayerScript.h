// One seat of a Snakes and Ladders match: a colour, a name, one token, the biased die with its
// roll animation, the arrow and highlight of the seat in turn, the crown of its finishing place,
// and the single end-of-turn report to the controller. Engine, the shared match pieces and the
// snakes rules only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "match/RandomRange.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"
#include "snakes/SnakesDie.h"
#include "match/TokenKeyFocus.h"

namespace snakes {

class SL_GotuScript;

class SL_PlayerScript : public engine::Node {
public:
    using TurnCallBack = std::function<void(int lastChaalNumber)>;
    using GotuTemplate = std::function<std::unique_ptr<SL_GotuScript>()>;

    static constexpr float COMPUTER_ROLL_DELAY = 0.8f;  // seconds from the turn to the roll
    static constexpr float ROLL_SECONDS = 0.5f;         // die animation; the value shows at its end
    static constexpr float AUTO_TAP_DELAY = 0.5f;       // the offered token moves by itself
    static constexpr float ENTER_HIDE_DIE_DELAY = 0.45f;
    static constexpr float NO_MOVE_WAIT_AI = 0.3f;
    static constexpr float NO_MOVE_WAIT_HUMAN = 0.5f;
    static constexpr float ACTIVE_USER_SECONDS = 0.3f;
    static constexpr float HIGHLIGHT_PULSE_SECONDS = 0.5f;
    static constexpr float ARROW_BOB_SECONDS = 0.3f;
    static constexpr float ARROW_BOB = 30.0f;  // UI units
    static constexpr float STARS_SECONDS = 3.1f;
    static constexpr float STARS_SCALE = 70.0f;
    static constexpr const char* STARS_EFFECT = "FX/FX_Prefabs/fx_ludo_stars";

    // [SECTION] Colour and places (the scene fills them)
    bool isRed = false, isGreen = false, isYellow = false, isBlue = false;
    std::vector<engine::Node*> arrRedGotuPos, arrGreenGotuPos, arrBlueGotuPos, arrYelloGotuPos;
    engine::Node* ActiveUser = nullptr;  // may be absent
    engine::Node* TokenPoint = nullptr;
    engine::Label* lbl_RedPlayerName = nullptr;
    engine::Label* lbl_GreenPlayerName = nullptr;
    engine::Label* lbl_YellowPlayerName = nullptr;
    engine::Label* lbl_BluePlayerName = nullptr;
    engine::Label* lbl_PlayerName = nullptr;
    std::string PlayerName;
    engine::Label* lbl_Pos = nullptr;  // the square the token stands on, "0" before it enters
    GotuTemplate prfb_LudoGotu;
    engine::Sprite* m_Gotu = nullptr;  // the colour badge
    engine::Node* soundManager = nullptr;  // carries the finishing effect

    // [SECTION] Die, arrow and highlight
    engine::Sprite* m_SprtDice = nullptr;
    engine::Sprite* m_SprtAnimationDice = nullptr;
    engine::Node* m_Dice = nullptr;
    engine::Node* m_Arrow = nullptr;
    engine::TapArea* m_Button = nullptr;
    engine::TapArea* boxCollider = nullptr;  // the die's tap area (the button's own)
    engine::Node* m_HighLighter = nullptr;
    engine::Vec2 pos;    // the arrow's rest position
    engine::Vec2 toPos;  // the far end of its bounce
    TurnCallBack _CallBack;

    // [SECTION] Finishing
    engine::Sprite* m_Rank = nullptr;  // the crown; may be absent
    engine::Label* lbl_Rank = nullptr;  // ordinal suffix; may be absent
    std::array<std::string, 3> arrCrown = {"WinnerText_1", "WinnerText_2", "WinnerText_3"};

    // [SECTION] Play state
    bool isAI = false;
    std::vector<SL_GotuScript*> arrGotu;
    int iChaalNumber = 0;
    int iFinishGotuCount = 0;
    bool bIsFullFinish = false;
    int iFinishPlace = 0;  // 1 for the first seat home; 0 while the seat plays
    std::string strGotuSpriteName;
    match::TokenKeyFocus keyFocus;  // keyboard play over the ringed token
    SnakesDie snakesDie;  // carries iRandomMaxRank
    // The die's draws: the engine's seeded generator unless a test or a tool scripts them.
    match::RandomRange randomRange = [](int a, int b) { return engine::Random::Range(a, b); };

    // [SECTION] Called by the controller
    void Init(const std::vector<engine::Node*>& pathTiles, bool rotation);
    void PlayArrowAnim(int lastChaalNumber, TurnCallBack callback);
    void StopArrowAnim();
    void DisablePlayer() {}
    void RemovePlayer();

    // [SECTION] Turn
    void RollDaiOnTap();
    // A person's roll (tap or key): noted for the match's replay, then rolled.
    void RollDaiByPerson();
    int BuildUpChaalNumber();
    void GotuCallBack(bool isTapAgin, bool isReachEnd);
    void ShowCrown();
    void ParticalEffect(engine::Node* go);

    // The colour's token object name: "red", "green", "yellow" or "blue".
    std::string ColourName() const;
    int WaitingCount() const;

protected:
    void OnCreated() override;
    void OnShown() override;
    void OnStarted() override;
    void OnUpdate(float dt) override;

private:
    // With nothing drawn a computer's die only shows: it is neither shown, named nor spun.
    bool IsDieShown() const { return !isAI || !IsLooksSkipped(); }
    engine::Routine CallRollDaiOnTap();
    engine::Routine GeneratingNumber();
    engine::Routine HideDiceAfter(float fSeconds);
    void EndTurn();
    static bool IsOneComputerMode();
};

}  // namespace snakes
