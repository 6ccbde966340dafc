// The back key of the main-menu scene: ignored while loading; otherwise it closes the first
// showing screen in a fixed order, and from the bare main menu it opens the exit screen.
#pragma once

#include <functional>
#include <vector>

#include "engine/Node.h"

namespace menus {

class ExitScreenScript;
class GameModeScript;
class KeyBoardCreen;
class MainMenuScript;
class RateUsScript;
class SelectYourColorScreenScript;

class MenuManagerScript : public engine::Node {
public:
    // A screen the back key can close, in the order it is tried.
    struct BackStep {
        engine::Node* screen = nullptr;
        std::function<void()> close;
    };

    engine::Node* m_LoadingScreen = nullptr;
    MainMenuScript* m_MainMenu = nullptr;
    GameModeScript* m_GameModeScreen = nullptr;
    SelectYourColorScreenScript* m_SelectYourColorScreen = nullptr;
    ExitScreenScript* m_ExitScreen = nullptr;
    KeyBoardCreen* m_KeyBoard = nullptr;
    // Screens of other floors (rules, room code, friends) with their own close actions; they
    // are tried first, in this order.
    std::vector<BackStep> listOuterSteps;
    // Screens above the menu that the back key closes before anything else (rate prompt,
    // avatar picker, profile page).
    std::vector<BackStep> listOverlaySteps;

    void OnBackKey();

protected:
    void OnCreated() override;
    void OnUpdate(float dt) override;

private:
    bool isMenuHiddenForExit = false;  // the back key hid the menu to open the exit screen
};

}  // namespace menus
