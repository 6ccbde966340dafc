// The controller of one classic match and the entry point of the "LudoInGame" screen: builds
// the board and the seats, keeps the turn order, ends the match and shows the results, removes
// players, and owns the pause, info and back-key handling. Engine and classic only; online
// play slots in through ReadyForGame, the pacing gate and the lobby hooks.
#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "classic/ClassicBoard.h"
#include "engine/Layout.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"
#include "match/DiceStats.h"
#include "match/MatchRecord.h"

namespace match {
class PauseScreenScript;
class PodiumScreen;
}  // namespace match

namespace classic {

class LudoTileScript;
class OutOfLiveScreenScript;
class PlayerScript;
class ShowInfoScreen;
class ISeatRelay;

class LudoInGameScript : public engine::Node {
public:
    static constexpr float PACING_SECONDS = 0.8f;  // spacing of actions that arrive over the network
    static constexpr float PODIUM_DELAY = 3.0f;
    static constexpr float PLAYING_TOP_OFFSET = 140.0f;

    // The live controller; tokens and seats read the pacing gate and the match state through it.
    static inline LudoInGameScript* Instance = nullptr;
    static bool IsOnline();
    // A match against one computer plays on the two-seat layout; every other match, online ones
    // included, on the four-seat one.
    static bool IsTwoSeatMatch();
    // Observer of every die value a seat gets (statistics of the simulator); empty in the game.
    static inline std::function<void(const PlayerScript&, int iValue)> _OnRoll;
    static void NoteRoll(const PlayerScript* seat, int iValue);
    // Observer of every new turn given and of the end of the match (the online clients' state
    // digests); empty in the game.
    static inline std::function<void(const LudoInGameScript&)> _OnTurn;
    // Observer of the end of every turn, called as the seat reports it and before the turn
    // passes on (determinism tests read the match state here); empty in the game.
    static inline std::function<void(const LudoInGameScript&)> _OnTurnEnd;

    // [SECTION] Match state
    match::DiceStats diceStats;         // what the die gave this match, for the dice panel
    float fCallBackWaitingTime = 0.0f;  // seconds; decays to 0 with frame time
    float fLoadingTime = 3.0f;          // seconds the loading panel stays after set-up
    int iLastChaalNumber = 1;
    bool isGameOver = false;
    std::vector<PlayerScript*> arrPlayers;    // Blue, Red, Green, Yellow seats of the four-seat layout, if built
    engine::Node* m_AI_Board = nullptr;       // the two-seat layout (built only for such a match)
    std::vector<PlayerScript*> arrAiPlayers;  // its two seats
    std::vector<PlayerScript*> Players;       // seats in play, in turn order
    PlayerScript* SelectedPlayer = nullptr;
    int iPlayerIndex = 0;
    int iBluePlayerIndex = 0;
    int iTurnCount = 0;  // new turns given so far (extra rolls are part of their turn)

    // [SECTION] Board
    engine::Node* MaxLudoBoardArea = nullptr;
    float fMaxLudoBoardWidth = 1080.0f;  // width of MaxLudoBoardArea, UI units
    engine::Sprite* LudoBoard = nullptr;
    engine::Grid* table = nullptr;
    std::function<std::unique_ptr<LudoTileScript>()> prfb_ChessPiece;
    std::vector<LudoTileScript*> listTiles;
    std::vector<LudoTileScript*> listRedPath, listGreenPath, listBluePath, listYelloPath;
    std::map<std::string, std::vector<LudoTileScript*>> dicPaths;
    std::vector<engine::Node*> listRedEmojiPath, listGreenEmojiPath, listBlueEmojiPath, listYellowEmojiPath;
    std::map<std::string, std::vector<engine::Node*>> dicEmojiPaths;
    std::span<const int> listRedPathTileIndex{ClassicBoard::listRedPathTileIndex};
    std::span<const int> listGreenPathTileIndex{ClassicBoard::listGreenPathTileIndex};
    std::span<const int> listBluePathTileIndex{ClassicBoard::listBluePathTileIndex};
    std::span<const int> listYellowPathTileIndex{ClassicBoard::listYellowPathTileIndex};
    std::span<const int> listRedEmojiPathIndex{ClassicBoard::listRedEmojiPathIndex};
    std::span<const int> listGreenEmojiPathIndex{ClassicBoard::listGreenEmojiPathIndex};
    std::span<const int> listBlueEmojiPathIndex{ClassicBoard::listBlueEmojiPathIndex};
    std::span<const int> listYellowEmojiPathIndex{ClassicBoard::listYellowEmojiPathIndex};

    // [SECTION] Screen
    engine::Node* m_LudoBoardArea = nullptr;
    engine::Node* m_MeddelContainer = nullptr;
    float fMeddelTopOffset = 0.0f;  // the central panel's top anchor offset, UI units
    float fMeddelTop = 960.0f;      // y of the screen's top edge the offset is measured from
    engine::Node* m_LoadingScreen = nullptr;
    engine::Node* m_EmojiScreen = nullptr;
    engine::Node* onLineContainerScript = nullptr;  // the online lobby panel
    match::PodiumScreen* podiumScreen = nullptr;
    engine::Node* onlinePodiumScreen = nullptr;
    match::PauseScreenScript* pauseScreenScript = nullptr;  // nullptr until first opened (PauseScreen)
    // Builds the pause panel, and the dice panel it opens, under this screen (set by the scene).
    std::function<match::PauseScreenScript*()> _BuildPauseScreen;
    engine::TapArea* m_PauseButton = nullptr;
    ShowInfoScreen* showInfoScreen = nullptr;
    engine::TapArea* m_InfoButton = nullptr;
    OutOfLiveScreenScript* outOfLiveScreen = nullptr;
    engine::Node* loop_BG_Sound_Manager = nullptr;

    // Online hooks, set by the online module: the lobby's back-key handling (returns whether
    // it acted) and the results panel's ranking.
    std::function<bool()> _LobbyBackAction;
    std::function<void(const std::vector<std::string>&)> _ShowOnlinePodium;
    // Online seat binding: the relay objects in view-id order and their nodes.
    struct OnlinePlayer {
        ISeatRelay* relay = nullptr;
        engine::Node* node = nullptr;
        int iViewId = 0;
    };
    std::vector<OnlinePlayer> listOnlinePlayers;

    // [SECTION] Operations
    void InitLoduBoard();
    void GetPath();
    // The squares numbered in indices, in that order (numbers off the board are left out).
    std::vector<LudoTileScript*> PathOf(std::span<const int> indices) const;
    void HideTilesBg();
    engine::Routine CallToScale(float delay, std::vector<engine::Node*> list);
    void InitApp();
    void ReadyForGame(bool isValue);
    void AI_InitPlayers();
    engine::Routine InitPlayers();
    void PlayerCallBack(int lastChaalNumber);
    engine::Routine NextPlayerChaal(bool isNoNeedToInc, float delay);
    void RemodePlayer(const std::string& removeName);
    // Online: removes the seat of the player with this actor number. Players may share a
    // display name, so online seats are found by their owner, never by name.
    void RemodeOnlinePlayer(int ownerId);
    engine::Routine CallShowPodium();
    void ShowBannerAds();
    void PauseButtonOnTap(engine::Node* go);
    void InfoButtonOnTap(engine::Node* go);

    // The pause panel, built the first time it is asked for: most matches are never paused.
    match::PauseScreenScript* PauseScreen();

    // A panel stands over the match (pause, dice, results, out of lives): the keys of play do
    // not reach the board under it. Offline the pause panel also holds the match; online the
    // match goes on under it.
    bool IsPanelUp() const;

    // The central panel's top anchor offset, as the layout reads it.
    void SetMeddelTopOffset(float fOffset);
    LudoTileScript* TileByNumber(int k) const;

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnUpdate(float dt) override;
    void OnDestroyed() override;

private:
    std::vector<bool> listFinished;  // refilled every turn (TurnOrder::FinishedFlags)
    void EndMatch();
    void RemoveSeat(std::vector<PlayerScript*>::iterator it);
    void EndMatchIfOneLeft();
    void HandleBackKey();
    engine::Routine PlayerCallBackOnline(float fWait, int lastChaalNumber);
    void GiveTurn();
    // A replayed online match: every seat in its player's colour, the board picture turned so.
    void ShowPlayerColours(const match::MatchRecord& record);
};

}  // namespace classic
