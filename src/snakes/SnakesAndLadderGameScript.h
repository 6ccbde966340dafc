// The controller of one Snakes and Ladders match and the entry point of the
// "SnakesLaddersInGame" screen: builds the 10 x 10 board, sets up the seats of either layout,
// passes the turn, ends the match and shows the results, removes players, and owns the pause
// button and the back key. Engine, the shared match panels and the snakes scripts only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Layout.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"
#include "snakes/SnakesBoard.h"
#include "match/DiceStats.h"

namespace audio {
class Loop_BG_Sound_Manager;
}  // namespace audio

namespace match {
class PauseScreenScript;
class PodiumScreen;
}  // namespace match

namespace snakes {

class SL_PlayerScript;
class SL_TileScript;

class SnakesAndLadderGameScript : public engine::Node {
public:
    using TileTemplate = std::function<std::unique_ptr<SL_TileScript>()>;

    static constexpr float PODIUM_DELAY = 3.0f;       // seconds from the end to the results
    static constexpr float HIDE_TILES_DELAY = 0.01f;  // seconds
    static constexpr float MEDDEL_TOP_OFFSET = 140.0f;

    // The live controller (the simulator and tests find the match through it).
    static inline SnakesAndLadderGameScript* Instance = nullptr;
    // Observer of every die value a seat gets (the simulator's statistics); empty in the game.
    static inline std::function<void(const SL_PlayerScript&, int iValue)> _OnRoll;
    static void NoteRoll(const SL_PlayerScript* seat, int iValue);
    // Observer of the end of every turn, called as the seat reports it and before the turn
    // passes on (determinism tests read the match state here); empty in the game.
    static inline std::function<void(const SnakesAndLadderGameScript&)> _OnTurnEnd;

    match::DiceStats diceStats;  // what the die gave this match, for the dice panel

    // [SECTION] Fields, as the scene wires them
    match::PodiumScreen* podiumScreen = nullptr;
    match::PauseScreenScript* pauseScreenScript = nullptr;
    engine::TapArea* m_PauseButton = nullptr;
    TileTemplate prfb_ChessPiece;
    engine::Grid* table = nullptr;
    engine::Sprite* MaxLudoBoardArea = nullptr;  // its width is the room for the board
    engine::Sprite* LudoBoard = nullptr;
    engine::Node* soundManager = nullptr;  // the effect player's object; finishing stars burst on it
    int iLastChaalNumber = 1;
    bool isGameOver = false;
    std::vector<SL_TileScript*> listTiles;  // display order
    std::vector<engine::Node*> listPath;    // squares 1..100
    std::array<int, SnakesBoard::SQUARE_COUNT> listPathTileIndex = SnakesBoard::listPathTileIndex();
    std::array<int, SnakesBoard::SQUARE_COUNT> listSnakesAndLadderIndex = SnakesBoard::listSnakesAndLadderIndex();
    engine::Node* m_MeddelContainer = nullptr;
    float fMeddelTop = 960.0f;  // y the middle container's top anchor offset is measured from
    std::vector<SL_PlayerScript*> arrPlayers;  // the four-seat layout, in turn order
    engine::Node* m_AI_Board = nullptr;
    std::vector<SL_PlayerScript*> arrAiPlayers;  // the two-seat layout
    std::vector<SL_PlayerScript*> Players;       // in play, in turn order
    SL_PlayerScript* SelectedPlayer = nullptr;
    int iPlayerIndex = 0;
    audio::Loop_BG_Sound_Manager* loop_BG_Sound_Manager = nullptr;  // may be absent

    // [SECTION] Operations
    void InitApp();
    void InitLoduBoard();
    void GetPath();
    void HideTilesBg();
    void AI_InitPlayers();
    void InitPlayers();
    void PlayerCallBack(int lastChaalNumber);
    void NextPlayerChaal(bool isNoNeedToInc);
    void RemodePlayer(const std::string& removeName);
    void PauseButtonOnTap();
    void ShowBannerAds();

    // The middle container hangs from the screen's top: its top edge fOffset below fMeddelTop.
    void SetMeddelTopOffset(float fOffset);

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnUpdate(float dt) override;
    void OnDestroyed() override;

private:
    std::vector<bool> listFinished;  // refilled every turn (TurnOrder::FinishedFlags)
    engine::Routine CallShowPodium();
    void GiveTurn();
    void HandleBackKey();
};

}  // namespace snakes
