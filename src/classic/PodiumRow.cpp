/*
 * Fills one row of the match result list with a player's name, status and colour badge. SetValues
 * gets the badge from BadgeFor, which looks the name up in the shared match settings, so these
 * must still describe the match being shown. A tap on the remove button hands the shown name to
 * _CallBack.
 */
#include "classic/PodiumRow.h"

#include "classic/LudoInGameScript.h"
#include "classic/MatchSettings.h"

namespace classic {

namespace {

const char* HudOf(const std::string& colourKey) {
    if (colourKey == "RedPlayer") return "RedHud";
    if (colourKey == "GreenPlayer") return "GreenHud";
    if (colourKey == "YellowPlayer") return "YellowHud";
    if (colourKey == "BluePlayer") return "BlueHud";
    return "";
}

}  // namespace

// Against the computer "You" takes the first seat's colour and another name the second's. A list
// too short for the index gives an empty badge, and SetValues then leaves the sprite as it is.
std::string PodiumRow::BadgeFor(const std::string& name) {
    MatchSettings& settings = MatchSettings::Get();
    const std::vector<std::string>& players = settings.arrOfPlayers();
    if (settings.IsAiMode()) {
        size_t index = name == "You" ? 0 : 1;
        return index < players.size() ? HudOf(players[index]) : "";
    }
    if (name == settings.RedPlayerName()) return "RedHud";
    if (name == settings.GreenPlayerName()) return "GreenHud";
    if (name == settings.YellowPlayerName()) return "YellowHud";
    if (name == settings.BluePlayerName()) return "BlueHud";
    return "";
}

void PodiumRow::SetValues(const std::string& name, const std::string& status) {
    if (lbl_Name != nullptr) lbl_Name->SetText(name);
    if (lbl_Status != nullptr) lbl_Status->SetText(status);
    if (std::string badge = BadgeFor(name); !badge.empty() && sprAvatar != nullptr) sprAvatar->SetSpriteName(badge);
    // isShowCloseButton is read here, so it must be set before this call.
    if (m_RemoveButton != nullptr) m_RemoveButton->SetActive(isShowCloseButton);
}

void PodiumRow::OnStarted() {
    if (m_RemoveButton == nullptr) return;
    m_RemoveButton->SetOnTap([this] { RemoveButtonOnTap(m_RemoveButton); });
    if (LudoInGameScript::IsOnline()) m_RemoveButton->SetActive(false);
}

void PodiumRow::RemoveButtonOnTap(engine::Node* /*go*/) {
    if (_CallBack && lbl_Name != nullptr) _CallBack(lbl_Name->Text());
}

}  // namespace classic
