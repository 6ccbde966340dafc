// The texts and sizes of the match panels that follow from the player list alone: row statuses,
// panel heights, the stake prizes of an online room. Plain rules; the panel scripts use them.
#pragma once

#include <string>

namespace match {

class PanelRules {
public:
    // Status of row i of a finishing order of n names: the last of two or more is the loser.
    static std::string RowStatus(int i, int n);
    // Results panel background height for n rows.
    static float PodiumHeight(int n);
    // Pause panel background height for n names; with two or fewer no rows are listed.
    static float PauseHeight(int n);
    static bool IsPauseListingRows(int n) { return n >= 3; }
    // "your Entry amount : 70" and the prize line for a stake and a number of players.
    static std::string EntryText(int iStake);
    static std::string PrizeText(int iStake, int iPlayers);
};

}  // namespace match
