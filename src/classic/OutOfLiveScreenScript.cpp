#include "classic/OutOfLiveScreenScript.h"

#include "classic/LudoInGameScript.h"
#include "classic/MatchSettings.h"
#include "classic/MatchSounds.h"

namespace classic {

void OutOfLiveScreenScript::OnStarted() {
    if (m_OkButton) m_OkButton->SetOnTap([this] { OkButtonOnTap(m_OkButton); });
}

void OutOfLiveScreenScript::OkButtonOnTap(engine::Node* /*go*/) {
    if (LudoInGameScript::IsOnline() && _LeaveRoom) _LeaveRoom();
    MatchSounds::PlayButtonTap();
    MatchSettings::LoadScene(this, "MainMenu");
}

}  // namespace classic
