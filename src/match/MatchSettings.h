// The shared game settings as the match screens read and write them: who plays, the human's
// colour, the finishing order, the results-screen ad counter and the online stake. A thin view
// of the app-wide storage::Settings (no state of its own), so the match's scripts name only
// what they use; the sound switches live with the sound players (audio).
#pragma once

#include <string>
#include <vector>

namespace match {

class MatchSettings {
public:
    static MatchSettings& Get();

    std::vector<std::string>& arrOfPlayers();
    std::vector<std::string>& arrOfPlayerName();
    std::vector<std::string>& arrWinnerList();
    bool IsAiMode() const;
    void SetIsAiMode(bool isAiMode);
    int iAiCounrt() const;
    void SetiAiCounrt(int iCount);
    const std::string& PlayerNameInAiMode() const;
    void SetPlayerNameInAiMode(std::string key);
    int iWinnerPos() const;
    void SetiWinnerPos(int iPos);
    bool IsSnakeAndLadderMode() const;
    void SetIsSnakeAndLadderMode(bool isOn);
    int iAdShowCounter() const;
    void SetiAdShowCounter(int iCounter);
    bool isOnLineMode() const;
    void SetisOnLineMode(bool isOnline);
    // The lost-connection flag: set when a lost link was announced, cleared when online play is
    // entered again so that the next loss in the same run is announced too.
    bool isDisconnet() const;
    void SetisDisconnet(bool isLost);
    int PlayerBetAmounts() const;
    int MaxOnLinePlayers() const;

    std::string RedPlayerName() const;
    std::string GreenPlayerName() const;
    std::string YellowPlayerName() const;
    std::string BluePlayerName() const;
};

}  // namespace match
