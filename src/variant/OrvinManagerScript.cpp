/*
 * Moves the screen between menu, chooser, match and panels by switching nodes on and off.
 * OnCreated hands the pause and results panels their way back, StartInGame and GoToMainMenu make
 * the two big switches, and OnUpdate turns keys into panel changes. While a replay bar exists,
 * m_ReplayPlayer is set and this screen reads no keys.
 */
#include "variant/OrvinManagerScript.h"

#include "engine/Input.h"
#include "match/MatchAds.h"
#include "match/MatchRecorder.h"
#include "match/PauseScreenScript.h"
#include "match/PodiumScreen.h"
#include "match/ReplayPlayer.h"
#include "menus/ExitScreenScript.h"
#include "variant/OrvinLudoInGameScript.h"
#include "variant/Orv_ChoosePlayerScript.h"

namespace variant {

namespace {

// Accepts a null node, so a panel that was not wired is simply passed over.
void SetShown(engine::Node* node, bool isShown) {
    if (node != nullptr) node->SetActive(isShown);
}

bool IsUp(const engine::Node* node) { return node != nullptr && node->ActiveSelf(); }

}  // namespace

void OrvinManagerScript::OnCreated() {
    // The pause and results panels come home to this screen's own menu.
    if (pauseScreenScript != nullptr) pauseScreenScript->orvinManagerScript = [this] { GoToMainMenu(); };
    if (podiumScreen != nullptr) {
        podiumScreen->orvinManagerScript = [this] { GoToMainMenu(); };
        // The same seats again on this screen; hiding the match first resets it.
        podiumScreen->_ReplayCallBack = [this] {
            SetShown(podiumScreen, false);
            SetShown(orvinLudoInGameScript, false);
            StartInGame();
        };
    }
}

// The flag has to be set before the screen starts, as it is read only here.
void OrvinManagerScript::OnStarted() {
    if (isStartMatchAtOnce) StartInGame();
}

// Playback is unpaused before the bar goes, so that no pause outlives it. The pointer is cleared
// because a set one keeps OnUpdate from reading keys.
void OrvinManagerScript::DropReplayBar() {
    if (m_ReplayPlayer == nullptr) return;
    m_ReplayPlayer->SetPlaybackPaused(false);
    m_ReplayPlayer->Destroy();
    m_ReplayPlayer = nullptr;
}

// Showing a match that is already up does not reset it, so a caller starting over has to hide it
// first, as the results callback does.
void OrvinManagerScript::StartInGame() {
    // The bar is kept only when a recorded match is waiting to be played; an ordinary match takes
    // it down.
    if (!match::MatchRecorder::IsPlaybackPending()) DropReplayBar();
    if (m_ReplayPlayer != nullptr) match::MatchAds::HideBannerBottom();  // the bar stands there
    SetShown(m_MaiMenuScreen, false);
    SetShown(orv_ChoosePlayerScript, false);
    SetShown(podiumScreen, false);
    SetShown(orvinLudoInGameScript, true);
    if (orvinLudoInGameScript != nullptr) orvinLudoInGameScript->StartNow();
    SetShown(pauseScreenScript, false);
}

void OrvinManagerScript::PlayerSelection() { SetShown(orv_ChoosePlayerScript, true); }

void OrvinManagerScript::GoToMainMenu() {
    DropReplayBar();
    SetShown(m_MaiMenuScreen, true);
    SetShown(orv_ChoosePlayerScript, false);
    // Hiding the match resets the controller and every seat (their tokens go).
    SetShown(orvinLudoInGameScript, false);
    SetShown(pauseScreenScript, false);
    SetShown(podiumScreen, false);
}

void OrvinManagerScript::OnUpdate(float /*dt*/) {
    if (m_ReplayPlayer != nullptr) return;  // the replay's bar takes the back key, Space and P
    if (engine::Input::IsBackPressed()) HandleBackKey();
    // P opens and closes the match's pause panel.
    if (engine::Input::GetKeyDown(engine::Key::P) && IsUp(orvinLudoInGameScript) && !IsUp(podiumScreen) &&
        pauseScreenScript != nullptr && (IsUp(pauseScreenScript) || !orvinLudoInGameScript->isGameOver)) {
        pauseScreenScript->SetActive(!IsUp(pauseScreenScript));
    }
}

// Answers for whatever is in front: results first, then the pause panel, then chooser or exit
// panel, and a running match is paused. A finished match whose results are not up yet counts as
// the menu, so the key opens the exit panel there instead of pausing.
void OrvinManagerScript::HandleBackKey() {
    const bool isMatchShowing = IsUp(orvinLudoInGameScript);
    if (IsUp(podiumScreen)) {
        podiumScreen->HomeButtonTap(nullptr);
    } else if (isMatchShowing && IsUp(pauseScreenScript)) {
        pauseScreenScript->SetActive(false);
    } else if (!isMatchShowing || orvinLudoInGameScript->isGameOver) {
        if (IsUp(orv_ChoosePlayerScript)) {
            orv_ChoosePlayerScript->CloseButtonOnTap();
        } else if (IsUp(exitScreenScript)) {
            exitScreenScript->NoButtonOnTap();
        } else {
            SetShown(exitScreenScript, true);
        }
    } else {
        SetShown(pauseScreenScript, true);
    }
}

}  // namespace variant
