/*
 * Turns a match into one line of text: seats are keyed, sorted by key and written out with their
 * token places, then come the finished seats and the winner list. Sorting makes the text
 * independent of the order of Players.
 */
#include "classic/MatchDigest.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "classic/GotuScript.h"
#include "classic/LudoInGameScript.h"
#include "match/MatchSettings.h"
#include "classic/PlayerScript.h"

namespace classic {

std::string MatchDigest::SeatKey(const PlayerScript& seat) {
    return LudoInGameScript::IsOnline() ? std::to_string(seat.iOwnerId) : seat.Name();
}

std::string MatchDigest::Of(const LudoInGameScript& game) {
    std::vector<std::pair<std::string, const PlayerScript*>> seats;
    for (const PlayerScript* seat : game.Players) seats.emplace_back(SeatKey(*seat), seat);
    // Keys compare as text, so "10" sorts before "2". Keys must differ between seats: equal ones
    // would be ordered by pointer, which varies from device to device.
    std::sort(seats.begin(), seats.end());
    std::string text = "t=" + std::to_string(game.iTurnCount) + " who=";
    text += game.isGameOver || game.SelectedPlayer == nullptr ? "-" : SeatKey(*game.SelectedPlayer);
    text += " |";
    std::string finished;
    for (const auto& [key, seat] : seats) {
        text += " " + key + ":";
        for (size_t i = 0; i < seat->arrGotu.size(); ++i) {
            text += (i == 0 ? "" : ",") + std::to_string(seat->arrGotu[i]->iPos);
        }
        // Gathered apart because the finished marks follow the last seat's places.
        if (seat->bIsFullFinish) finished += " F" + key;
    }
    text += finished + " | win=";
    const std::vector<std::string>& winners = match::MatchSettings::Get().arrWinnerList();
    for (size_t i = 0; i < winners.size(); ++i) text += (i == 0 ? "" : ",") + winners[i];
    return text;
}

}  // namespace classic
