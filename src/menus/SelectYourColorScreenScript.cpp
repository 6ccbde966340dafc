/*
 * Turns taps on colours and opponent counts into the shared settings a vs-computer match starts
 * from, and keeps the marks in step with them. Each choice is written to storage::Settings at
 * once, so starting a match only sets the mode flags, steps the board for Snakes and Ladders and
 * loads the scene. The seat list depends on both choices and is built in ChooseColor, so a change
 * of count runs through ChooseColor again.
 */
#include "menus/SelectYourColorScreenScript.h"

#include "menus/MenuSounds.h"
#include "menus/SeatRules.h"
#include "storage/Constants.h"
#include "storage/Settings.h"

namespace menus {

void SelectYourColorScreenScript::OnCreated() {
    for (int i = 0; i < 4; ++i) {
        if (arrColorButtons[static_cast<size_t>(i)] != nullptr) {
            arrColorButtons[static_cast<size_t>(i)]->SetOnTap([this, i] { ChooseColor(i, Call::Tapped); });
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (arrBotButtons[static_cast<size_t>(i)] != nullptr) {
            arrBotButtons[static_cast<size_t>(i)]->SetOnTap([this, i] { ChooseBots(i + 1, Call::Tapped); });
        }
    }
    if (m_PlayButton != nullptr) m_PlayButton->SetOnTap([this] { PlayButtonOnTap(); });
    if (m_SnakesLaddersButton != nullptr) m_SnakesLaddersButton->SetOnTap([this] { SnakesLaddersButtonOnTap(); });
    if (m_CloseButton != nullptr) m_CloseButton->SetOnTap([this] { CloseButtonOnTap(); });
    BlueButtonOnTap(Call::Tapped);
}

void SelectYourColorScreenScript::OnShown() {
    // Blue goes first because Bot1ButtonOnTap looks up the stored colour to rebuild the seat list.
    // The list Blue builds still uses the previous opponent count; the second call replaces it
    // with one for a single opponent.
    BlueButtonOnTap(Call::Silent);
    Bot1ButtonOnTap(Call::Silent);
    SetAlpha(0.0f);
    TweenAlpha(1.0f, 0.3f, engine::Ease::EaseOut);
}

void SelectYourColorScreenScript::ChooseColor(int iColor, Call call) {
    if (call == Call::Tapped) MenuSounds::PlayButtonTap();
    storage::Settings& settings = storage::Settings::get();
    settings.PlayerNameInAiMode = kSeatOrder[static_cast<size_t>(iColor)];
    settings.arrOfPlayers = SeatRules::AiSeatOrder(settings.PlayerNameInAiMode, settings.iAiCounrt);
    for (size_t i = 0; i < 4; ++i) {
        if (arrColorMarks[i] != nullptr) arrColorMarks[i]->SetActive(static_cast<int>(i) == iColor);
    }
}

void SelectYourColorScreenScript::ChooseBots(int iCount, Call call) {
    // The two- and three-computer handlers are only ever tapped; the one-computer handler is
    // also run silently when the screen opens.
    if (call == Call::Tapped) MenuSounds::PlayButtonTap();
    for (size_t i = 0; i < 3; ++i) {
        if (arrBotMarks[i] != nullptr) arrBotMarks[i]->SetActive(static_cast<int>(i) == iCount - 1);
    }
    storage::Settings& settings = storage::Settings::get();
    // The count must be stored before ChooseColor runs, which reads it for the seat order.
    settings.iAiCounrt = iCount;
    // ChooseColor stores the same key again, so at most one index matches; a stored name outside
    // kSeatOrder leaves the seat list as it was.
    for (int i = 0; i < 4; ++i) {
        if (settings.PlayerNameInAiMode == kSeatOrder[static_cast<size_t>(i)]) ChooseColor(i, Call::Silent);
    }
}

void SelectYourColorScreenScript::PlayButtonOnTap() { StartMatch(storage::Constants::LUDO_IN_GAME_SCENE, false); }

void SelectYourColorScreenScript::SnakesLaddersButtonOnTap() {
    StartMatch(storage::Constants::SNAKES_LADDERS_IN_GAME_SCENE, true);
}

void SelectYourColorScreenScript::StartMatch(const char* sceneName, bool isSnakesAndLadders) {
    if (m_LoadingScreen != nullptr) m_LoadingScreen->SetActive(true);
    MenuSounds::PlayButtonTap();
    storage::Settings::isOnLineMode = false;
    storage::Settings& settings = storage::Settings::get();
    settings.IsAiMode = true;
    if (isSnakesAndLadders) settings.NextSnakesAndLadderBoard();
    storage::Constants::LoadScene(0.0f, sceneName);
}

void SelectYourColorScreenScript::CloseButtonOnTap(Call call) {
    if (call == Call::Tapped) MenuSounds::PlayButtonTap();
    SetActive(false);
    if (m_MainMenu != nullptr) m_MainMenu->SetActive(true);
}

}  // namespace menus
