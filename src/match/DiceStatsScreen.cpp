/*
 * Fills the dice panel's widgets from the match's tallies and the stored totals. Refresh does the
 * whole job each time the panel is shown: it picks the die, sets the column headers, then fills
 * one row per seat and the totals row. ShowColumns and ShowTally both go by the die's arrColumns,
 * so headers and counts stay in step. Widgets are checked for null before use, so a layout may
 * leave some out.
 */
#include "match/DiceStatsScreen.h"

#include "match/MatchSettings.h"
#include "match/MatchSounds.h"
#include "match/PatternMarks.h"
#include "match/SeatColours.h"

namespace match {

void DiceStatsScreen::OnStarted() {
    if (m_CloseButton) m_CloseButton->SetOnTap([this] { CloseButtonOnTap(); });
}

void DiceStatsScreen::ShowTally(const Row& row, const DiceTally& tally, const DieFaces& die) {
    for (size_t column = 0; column < FACES; ++column) {
        engine::Label* label = row.arrFaces[column];
        if (label == nullptr) continue;
        const int iFace = die.arrColumns[column];
        // Column value 0 means no face: on the 5 x 5 board's die the sixth label is hidden.
        label->SetActive(iFace > 0);
        if (iFace > 0) label->SetText(std::to_string(tally.arrFaces[static_cast<size_t>(iFace)]));
    }
    if (row.lbl_Sixes) row.lbl_Sixes->SetText(std::to_string(tally.iSixes));
    if (row.lbl_Wait) row.lbl_Wait->SetText(std::to_string(tally.iLongestWait));
}

// The die's faces over the columns, and the header of its waited-for throws.
void DiceStatsScreen::ShowColumns(const DieFaces& die) {
    for (size_t column = 0; column < FACES; ++column) {
        engine::Sprite* header = arrFaceHeaders[column];
        if (header == nullptr) continue;
        const int iFace = die.arrColumns[column];
        header->SetActive(iFace > 0);
        if (iFace > 0) header->SetSpriteName("Dice_" + std::to_string(iFace));
    }
    if (lbl_SixesHeader) lbl_SixesHeader->SetText(die.waitedCaption);
}

// Seats in the match's seat order; a seat that has not rolled yet shows zeros.
void DiceStatsScreen::Refresh() {
    const DiceStats* stats = _Stats ? _Stats() : nullptr;
    // Without match counts the panel falls back to the six-sided die, for its totals as well.
    const DieFaces& die = stats != nullptr ? stats->Die() : DieFaces::SixSided();
    ShowColumns(die);
    const std::vector<std::string>& seats = MatchSettings::Get().arrOfPlayers();
    for (size_t i = 0; i < arrRows.size(); ++i) {
        const Row& row = arrRows[i];
        // Rows beyond the match's seats get no colour and are hidden: with two seats, the third
        // and fourth rows.
        const SeatColour* colour = i < seats.size() ? SeatColours::ByKey(seats[i]) : nullptr;
        if (row.root) row.root->SetActive(colour != nullptr);
        if (colour == nullptr) continue;
        std::string badge = _BadgeFor ? _BadgeFor(seats[i]) : std::string();
        // An empty answer from _BadgeFor, or no callback, leaves the seat colour's own badge.
        if (badge.empty()) badge = PatternMarks::Look(colour->badgeSprite);
        if (row.spr_Badge) row.spr_Badge->SetSpriteName(badge);
        // Tallies are filed by the colour's objectName, such as "red", not by the seat key, such
        // as "RedPlayer".
        const DiceTally* tally = stats != nullptr ? stats->Find(colour->objectName) : nullptr;
        ShowTally(row, tally != nullptr ? *tally : DiceTally{}, die);
    }
    // The totals are read for the same die as the seats, so they fit the columns set above.
    ShowTally(totalsRow, DiceStats::StoredTotals(die), die);
    if (totalsRow.lbl_Caption) totalsRow.lbl_Caption->SetText(TOTALS_CAPTION);
    if (lbl_Help) lbl_Help->SetText(sHelpText);
}

void DiceStatsScreen::CloseButtonOnTap() {
    MatchSounds::PlayButtonTap();
    // _OnClosed is not called here but from OnHidden, so it is tied to the hiding and not to this
    // button.
    SetActive(false);
}

}  // namespace match
