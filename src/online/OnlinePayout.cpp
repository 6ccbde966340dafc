/*
 * Turns a finishing order and a stake into a place, a coin amount and the label texts. Winnings
 * and WinningsText both ask Factor first, so the amount shown and the amount paid come from the
 * same table entry. Nothing is kept between calls.
 */
#include "online/OnlinePayout.h"

#include <array>

namespace online {

namespace {

// Rows by the number of players (1 to 4), columns by place (1 to 4); negative: no entry.
constexpr std::array<std::array<float, 4>, 4> FACTORS = {{
    {1.8f, -1.0f, -1.0f, -1.0f},
    {1.8f, 0.0f, -1.0f, -1.0f},
    {1.7f, 0.5f, 0.0f, -1.0f},
    {1.6f, 1.05f, 0.5f, 0.0f},
}};

}  // namespace

// Zero and "no entry" differ: place 3 of 3 gives 0.0f, while place 3 of 2 meets a negative cell
// and gives nullopt.
std::optional<float> OnlinePayout::Factor(int iPlayers, int iPlace) {
    if (iPlayers < 1 || iPlayers > 4 || iPlace < 1 || iPlace > 4) return std::nullopt;
    float fFactor = FACTORS[static_cast<size_t>(iPlayers - 1)][static_cast<size_t>(iPlace - 1)];
    if (fFactor < 0.0f) return std::nullopt;
    return fFactor;
}

// An empty list gives 0, which Factor then rejects as out of range.
int OnlinePayout::Place(const std::vector<std::string>& arrWinnerList, const std::string& playerName) {
    if (arrWinnerList.size() == 1) return 1;
    int iPlace = 0;
    for (const std::string& name : arrWinnerList) {
        ++iPlace;
        if (name == playerName) return iPlace;
    }
    return iPlace;
}

int OnlinePayout::Winnings(int iStake, int iPlayers, int iPlace) {
    std::optional<float> factor = Factor(iPlayers, iPlace);
    if (!factor || *factor <= 0.0f || iStake <= 0) return 0;
    // Single precision on purpose: 70 * 1.05f is 73.5 and pays 73, as the lobby promised.
    return static_cast<int>(static_cast<float>(iStake) * *factor);
}

std::string OnlinePayout::PlaceText(int iPlace) {
    switch (iPlace) {
        case 1: return "1st : winner";
        case 2: return "2nd : winner";
        case 3: return "3th : winner";
        case 4: return "4th: looser";
        default: return {};
    }
}

// With no factor the caller gets nullopt and keeps its old text; a zero factor still yields a
// text.
std::optional<std::string> OnlinePayout::WinningsText(int iStake, int iPlayers, int iPlace) {
    std::optional<float> factor = Factor(iPlayers, iPlace);
    if (!factor) return std::nullopt;
    if (*factor <= 0.0f) return std::string("You won 0's coins.");
    std::string amount = std::to_string(Winnings(iStake, iPlayers, iPlace));
    return "You won " + amount + (iPlace == 1 ? "'s Coins." : "'s coins.");
}

// A lone player needs the first test, since place 1 is not below 1.
bool OnlinePayout::IsCoinFlight(int iPlayers, int iPlace) { return iPlayers == 1 || iPlace < iPlayers; }

}  // namespace online
