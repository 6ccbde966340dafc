#include "classic/OutOfLiveScreenScript.h"

#include "classic/LudoInGameScript.h"
#include "classic/MatchSettings.h"
#include "classic/MatchSounds.h"
#include "storage/Constants.h"

namespace classic {

void OutOfLiveScreenScript::OnStarted() {
    if (m_OkButton) m_OkButton->SetOnTap([this] { OkButtonOnTap(m_OkButton); });
}

void OutOfLiveScreenScript::OkButtonOnTap(engine::Node* /*go*/) {
    if (LudoInGameScript::IsOnline() && _LeaveRoom) _LeaveRoom();
    MatchSounds::PlayButtonTap();
    storage::Constants::LoadScene(0, "MainMenu");
}

}  // namespace classic
