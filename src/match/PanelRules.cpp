/*
 * Works out the panels' texts and heights from the stake and the player count alone, keeping no
 * state.
 */
#include "match/PanelRules.h"

namespace match {

namespace {

// Prizes are truncated to whole coins; the small bias keeps 100 x 1.7 from truncating to 169.
std::string Share(int iStake, double fFactor) {
    return std::to_string(static_cast<int>(iStake * fFactor + 1e-9));
}

}  // namespace

// Rows count from 0: with n = 4 only i = 3 loses, and a single row is a winner.
std::string PanelRules::RowStatus(int i, int n) {
    return (n >= 2 && i == n - 1) ? "Looser" : "Winner";
}

float PanelRules::PodiumHeight(int n) {
    switch (n) {
        case 4: return 760;
        case 3: return 660;
        case 2: return 560;
        default: return 460;
    }
}

float PanelRules::PauseHeight(int n) {
    if (n >= 4) return 1090;
    if (n == 3) return 990;
    return 600;
}

std::string PanelRules::EntryText(int iStake) { return "your Entry amount : " + std::to_string(iStake); }

// The last place gets nothing. A stake of 100 among four players gives 160, 105, 50 and 0; a count
// outside two to four gives empty text.
std::string PanelRules::PrizeText(int iStake, int iPlayers) {
    switch (iPlayers) {
        case 2: return "1st : " + Share(iStake, 1.8) + " , 2nd : 0 ";
        case 3: return "1st : " + Share(iStake, 1.7) + " \n 2nd : " + Share(iStake, 0.5) + " , 3th : 0 ";
        case 4:
            return "1st : " + Share(iStake, 1.6) + " , 2nd : " + Share(iStake, 1.05) + " \n 3th : " +
                   Share(iStake, 0.5) + " , 4th : 0 ";
        default: return "";
    }
}

}  // namespace match
