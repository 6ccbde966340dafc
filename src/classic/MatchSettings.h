// The shared game settings as the classic match reads and writes them: who plays, the human's
// colour, the finishing order, the sound switches and the online stake. A thin view of the
// app-wide storage::Settings, so the match's scripts name only what they use.
#pragma once

#include <string>
#include <vector>

namespace engine { class Node; }

namespace classic {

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
    int PlayerBetAmounts() const;
    int MaxOnLinePlayers() const;

    std::string RedPlayerName() const;
    std::string GreenPlayerName() const;
    std::string YellowPlayerName() const;
    std::string BluePlayerName() const;

    bool isGameSoundFX() const;
    void SetisGameSoundFX(bool isOn);
    bool isGameMusic() const;
    void SetisGameMusic(bool isOn);

    // The next Snakes and Ladders board and background, for a replay.
    void AdvanceSnakesBoard();

    // A uniform shuffle drawn from the engine's seeded generator, so a seeded match replays.
    template <class T>
    static std::vector<T> Shuffle(const std::vector<T>& list);

    // Replaces the current screen at the end of the frame.
    static void LoadScene(engine::Node* caller, const std::string& sceneName);
};

}  // namespace classic

#include "engine/Random.h"

template <class T>
std::vector<T> classic::MatchSettings::Shuffle(const std::vector<T>& list) {
    std::vector<T> copy = list;
    for (int i = static_cast<int>(copy.size()) - 1; i > 0; --i) {
        int j = engine::Random::Range(0, i + 1);
        std::swap(copy[static_cast<size_t>(i)], copy[static_cast<size_t>(j)]);
    }
    return copy;
}
