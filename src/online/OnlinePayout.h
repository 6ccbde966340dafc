// The money side of an online match's results: the local player's place in the finishing
// order, the payout factor by the number of players and that place, the coins won and the
// texts the results screen shows. Plain rules, no engine or service.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace online {

class OnlinePayout {
public:
    // The same factors as the lobby's reward label; nullopt where nothing is paid (a list of
    // more than four names, or a place past the list's end).
    static std::optional<float> Factor(int iPlayers, int iPlace);

    // The place of `playerName` in the finishing order, counted from 1: the first name that
    // matches decides; a missing name takes the last place (the list's length). A list of one
    // name is a win whatever the name.
    static int Place(const std::vector<std::string>& arrWinnerList, const std::string& playerName);

    // The stake in single precision times the factor, truncated toward zero; 0 when unpaid.
    static int Winnings(int iStake, int iPlayers, int iPlace);

    // "1st : winner", "2nd : winner", "3th : winner", "4th: looser"; empty past fourth.
    static std::string PlaceText(int iPlace);
    // The winnings label, or nullopt where the label is left as it was (no factor applies).
    static std::optional<std::string> WinningsText(int iStake, int iPlayers, int iPlace);
    // Whether the coin flight plays: a win on its own, or any place before the last.
    static bool IsCoinFlight(int iPlayers, int iPlace);
};

}  // namespace online
