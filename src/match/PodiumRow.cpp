/*
 * Fills one player row and finds its badge picture. SetValues takes the caller's badge or, without
 * one, searches by name; a search that finds no colour gives an empty string, and the row then
 * keeps the picture it had. Badges found here go through PatternMarks::Look, so they follow the
 * switch as stored at the time of the call.
 */
#include "match/PodiumRow.h"

#include "match/MatchSettings.h"
#include "match/SeatColours.h"
#include "match/PatternMarks.h"

namespace match {

namespace {

std::string HudOf(const std::string& colourKey) {
    const SeatColour* colour = SeatColours::ByKey(colourKey);
    return colour != nullptr ? PatternMarks::Look(colour->badgeSprite) : std::string();
}

}  // namespace

std::string PodiumRow::BadgeFor(const std::string& name) {
    MatchSettings& settings = MatchSettings::Get();
    const std::vector<std::string>& players = settings.arrOfPlayers();
    // Against the computer, "You" takes the first seat's colour and any other name the second's; a
    // seat missing from the list gives an empty result.
    if (settings.IsAiMode()) {
        size_t index = name == "You" ? 0 : 1;
        return index < players.size() ? HudOf(players[index]) : "";
    }
    for (const SeatColour& colour : SeatColours::All()) {
        if (name == SeatColours::OfflineName(colour.key)) return PatternMarks::Look(colour.badgeSprite);
    }
    return "";
}

std::string PodiumRow::BadgeOfColour(const std::string& colourName) {
    const SeatColour* colour = SeatColours::ByDisplayName(colourName);
    return colour != nullptr ? PatternMarks::Look(colour->badgeSprite) : std::string();
}

void PodiumRow::SetValues(const std::string& name, const std::string& status, const std::string& badge) {
    if (lbl_Name != nullptr) lbl_Name->SetText(name);
    if (lbl_Status != nullptr) lbl_Status->SetText(status);
    std::string shown = badge.empty() ? BadgeFor(name) : badge;
    if (!shown.empty() && sprAvatar != nullptr) sprAvatar->SetSpriteName(shown);
    // Read on each call, so a change to isShowCloseButton shows at the next SetValues.
    if (m_RemoveButton != nullptr) m_RemoveButton->SetActive(isShowCloseButton);
}

void PodiumRow::OnStarted() {
    if (m_RemoveButton == nullptr) return;
    m_RemoveButton->SetOnTap([this] { RemoveButtonOnTap(m_RemoveButton); });
    if (MatchSettings::Get().isOnLineMode()) m_RemoveButton->SetActive(false);
}

void PodiumRow::RemoveButtonOnTap(engine::Node* /*go*/) {
    // The label's text is what identifies the player to the callback, so the row must show the
    // name unaltered.
    if (_CallBack && lbl_Name != nullptr) _CallBack(lbl_Name->Text());
}

}  // namespace match
