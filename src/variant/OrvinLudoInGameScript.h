// The controller of one Orvin match on the variant's screen: builds the 5 x 5 board once, sets
// up the seats for pass-and-play or against one computer seat, passes the turn, ends the match
// and shows the results, removes players and owns the pause button. The screen manager starts
// it; hiding it resets it for the next match. Engine, the shared match panels and the variant.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Layout.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"
#include "match/DiceStats.h"
#include "variant/OrvinBoard.h"

namespace audio {
class Loop_BG_Sound_Manager;
}  // namespace audio

namespace match {
class PauseScreenScript;
class PodiumScreen;
}  // namespace match

namespace variant {

class OrvinPlayerScript;
class OrvinLudoTileScript;

class OrvinLudoInGameScript : public engine::Node {
public:
    using TileTemplate = std::function<std::unique_ptr<OrvinLudoTileScript>()>;

    static constexpr float PODIUM_DELAY = 3.0f;  // seconds from the end to the results
    static constexpr float MEDDEL_TOP_OFFSET = 100.0f;

    // The live controller (the simulator and tests find the match through it).
    static inline OrvinLudoInGameScript* Instance = nullptr;
    // Observers for the simulator's statistics; empty in the game.
    static inline std::function<void(const OrvinPlayerScript&, int iValue)> _OnRoll;
    static inline std::function<void(const OrvinPlayerScript&)> _OnExtraTurn;
    // Observer of the end of every turn, called as the seat reports it and before the turn
    // passes on (determinism tests read the match state here); empty in the game.
    static inline std::function<void(const OrvinLudoInGameScript&)> _OnTurnEnd;
    static void NoteRoll(const OrvinPlayerScript* seat, int iValue);
    static void NoteExtraTurn(const OrvinPlayerScript* seat);

    // [SECTION] Fields, as the scene wires them
    match::PodiumScreen* podiumScreen = nullptr;
    match::PauseScreenScript* pauseScreenScript = nullptr;
    engine::TapArea* m_PauseButton = nullptr;
    TileTemplate prfb_ChessPiece;
    engine::Grid* table = nullptr;
    engine::Sprite* MaxLudoBoardArea = nullptr;  // its width is the room for the board
    engine::Sprite* LudoBoard = nullptr;
    int iLastChaalNumber = 1;
    bool isGameOver = false;
    match::DiceStats diceStats{match::DieFaces::Orvin()};  // what the die gave this match
    std::vector<OrvinLudoTileScript*> listTiles;  // creation order, squares 1..25
    std::vector<engine::Node*> listRedPath, listGreenPath, listBluePath, listYelloPath;
    std::map<std::string, std::vector<engine::Node*>> dicPaths;
    engine::Node* m_MeddelContainer = nullptr;
    float fMeddelTop = 960.0f;  // y the middle container's top anchor offset is measured from
    std::vector<OrvinPlayerScript*> arrPlayers;  // Red, Blue, Green, Yellow: the chooser's order
    std::vector<OrvinPlayerScript*> Players;     // in play, in turn order
    OrvinPlayerScript* SelectedPlayer = nullptr;
    int iPlayerIndex = 0;
    audio::Loop_BG_Sound_Manager* loop_BG_Sound_Manager = nullptr;  // may be absent
    bool bInitLoduBoard = false;

    // [SECTION] Operations
    void StartNow();
    void InitApp();
    void InitLoduBoard();
    void GetPath();
    void AI_InitPlayers();
    void InitPlayers();
    void PlayerCallBack(int lastChaalNumber);
    void NextPlayerChaal(bool isNoNeedToInc);
    void RemodePlayer(const std::string& removeName);
    void PauseButtonOnTap();

    // The middle container hangs from the screen's top: its top edge fOffset below fMeddelTop.
    void SetMeddelTopOffset(float fOffset);
    // A match against one computer seat (the chooser's vs-computer button).
    static bool IsVsComputer();

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnHidden() override;
    void OnDestroyed() override;

private:
    std::vector<bool> listFinished;  // refilled every turn (TurnOrder::FinishedFlags)
    engine::Routine CallShowPodium();
    void GiveTurn();
};

}  // namespace variant
