/*
 * Wires the OK button to leave the match for the main menu.
 */
#include "classic/OutOfLiveScreenScript.h"

#include "classic/LudoInGameScript.h"
#include "match/MatchSettings.h"
#include "match/MatchSounds.h"
#include "storage/Constants.h"

namespace classic {

using match::MatchSounds;

void OutOfLiveScreenScript::OnStarted() {
    if (m_OkButton) m_OkButton->SetOnTap([this] { OkButtonOnTap(m_OkButton); });
}

void OutOfLiveScreenScript::OkButtonOnTap(engine::Node* /*go*/) {
    // The room is left before the scene load is asked for; offline, _LeaveRoom is not called even
    // if set.
    if (LudoInGameScript::IsOnline() && _LeaveRoom) _LeaveRoom();
    MatchSounds::PlayButtonTap();
    storage::Constants::LoadScene(0, "MainMenu");
}

}  // namespace classic
