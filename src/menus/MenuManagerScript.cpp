/*
 * Turns a press of the back key into one step back. OnUpdate polls the key and OnBackKey tries the
 * overlay steps, the outer steps and then the menu's own screens, stopping at the first one that
 * is showing. isMenuHiddenForExit joins the two halves of leaving: it is set when the menu gives
 * way to the exit screen and cleared when that screen closes.
 */
#include "menus/MenuManagerScript.h"

#include "engine/Input.h"
#include "menus/ExitScreenScript.h"
#include "menus/GameModeScript.h"
#include "menus/KeyBoardCreen.h"
#include "menus/MainMenuScript.h"
#include "menus/MenuAlerts.h"
#include "menus/SelectYourColorScreenScript.h"

namespace menus {

namespace {
// A missing screen counts as not showing, so the branches of OnBackKey may use their pointer
// without another test.
bool IsShowing(const engine::Node* node) { return node != nullptr && node->ActiveSelf(); }
}  // namespace

void MenuManagerScript::OnCreated() {
    if (m_MainMenu != nullptr) m_MainMenu->SetActive(true);
    if (m_GameModeScreen != nullptr) m_GameModeScreen->SetActive(false);
    if (m_SelectYourColorScreen != nullptr) m_SelectYourColorScreen->SetActive(false);
    if (m_ExitScreen != nullptr) {
        m_ExitScreen->SetActive(false);
        // The menu comes back when the player stays.
        m_ExitScreen->_OnClosed = [this] {
            // Without the flag, closing an exit screen opened some other way would bring up a menu
            // that the back key had not hidden.
            if (isMenuHiddenForExit && m_MainMenu != nullptr) m_MainMenu->SetActive(true);
            isMenuHiddenForExit = false;
        };
    }
}

void MenuManagerScript::OnUpdate(float /*dt*/) {
    if (engine::Input::IsBackPressed()) OnBackKey();
}

void MenuManagerScript::OnBackKey() {
    if (IsShowing(m_LoadingScreen) || MenuAlerts::IsShowing()) return;
    for (const BackStep& step : listOverlaySteps) {
        if (IsShowing(step.screen)) {
            // A listed step needs a close action, as calling an empty one throws.
            step.close();
            return;
        }
    }
    for (const BackStep& step : listOuterSteps) {
        if (IsShowing(step.screen)) {
            step.close();
            return;
        }
    }
    if (IsShowing(m_SelectYourColorScreen)) {
        m_SelectYourColorScreen->CloseButtonOnTap(SelectYourColorScreenScript::Call::Silent);
    } else if (IsShowing(m_ExitScreen)) {
        m_ExitScreen->NoButtonOnTap();
    } else if (IsShowing(m_KeyBoard)) {
        m_KeyBoard->ClosedButtomTap();
    } else if (IsShowing(m_GameModeScreen)) {
        m_GameModeScreen->BackButtonOnTap();
    } else if (IsShowing(m_MainMenu)) {
        m_MainMenu->SetActive(false);
        isMenuHiddenForExit = true;
        if (m_ExitScreen != nullptr) m_ExitScreen->SetActive(true);
    }
}

}  // namespace menus
