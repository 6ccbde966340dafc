// The screen manager of the Orvin variant's screen: switches between its main menu, the
// player-count chooser, the match and the shared pause, results and exit panels, and answers
// the back key. Engine, the shared panels, the exit panel and the variant's scripts.
#pragma once

#include "engine/Node.h"

namespace match {
class PauseScreenScript;
class PodiumScreen;
class ReplayPlayer;
}  // namespace match

namespace menus {
class ExitScreenScript;
}  // namespace menus

namespace variant {

class OrvinLudoInGameScript;
class Orv_ChoosePlayerScript;

class OrvinManagerScript : public engine::Node {
public:
    static constexpr const char* SCENE = "Orvin";  // the variant's screen

    engine::Node* m_MaiMenuScreen = nullptr;
    OrvinLudoInGameScript* orvinLudoInGameScript = nullptr;
    Orv_ChoosePlayerScript* orv_ChoosePlayerScript = nullptr;
    match::PauseScreenScript* pauseScreenScript = nullptr;
    match::PodiumScreen* podiumScreen = nullptr;
    menus::ExitScreenScript* exitScreenScript = nullptr;
    bool isStartMatchAtOnce = false;  // a quick start opens the screen on a running match
    // The bar of a replay the screen opened on; it goes with that match (to the menu, or a new
    // match from the results), and owns the back key meanwhile.
    match::ReplayPlayer* m_ReplayPlayer = nullptr;

    void StartInGame();
    void PlayerSelection();
    void GoToMainMenu();

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnUpdate(float dt) override;

private:
    void HandleBackKey();
    void DropReplayBar();
};

}  // namespace variant
