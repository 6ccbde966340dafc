// The shared game settings as the classic match reads and writes them: who plays, the human's
// colour, the finishing order, the sound switches and the online stake. One place between the
// match and the app-wide settings object.
#pragma once

#include <string>
#include <vector>

namespace engine { class Node; }

namespace classic {

class MatchSettings {
public:
    static MatchSettings& Get();

    std::vector<std::string>& arrOfPlayers() { return m_arrOfPlayers; }
    std::vector<std::string>& arrOfPlayerName() { return m_arrOfPlayerName; }
    std::vector<std::string>& arrWinnerList() { return m_arrWinnerList; }
    bool IsAiMode() const { return m_isAiMode; }
    void SetIsAiMode(bool isAiMode) { m_isAiMode = isAiMode; }
    int iAiCounrt() const { return m_iAiCounrt; }
    void SetiAiCounrt(int iCount) { m_iAiCounrt = iCount; }
    const std::string& PlayerNameInAiMode() const { return m_PlayerNameInAiMode; }
    void SetPlayerNameInAiMode(std::string key) { m_PlayerNameInAiMode = std::move(key); }
    int iWinnerPos() const { return m_iWinnerPos; }
    void SetiWinnerPos(int iPos) { m_iWinnerPos = iPos; }
    bool IsSnakeAndLadderMode() const { return m_isSnakeAndLadderMode; }
    void SetIsSnakeAndLadderMode(bool isOn) { m_isSnakeAndLadderMode = isOn; }
    int iAdShowCounter() const { return m_iAdShowCounter; }
    void SetiAdShowCounter(int iCounter) { m_iAdShowCounter = iCounter; }
    bool isOnLineMode() const { return m_isOnLineMode; }
    void SetisOnLineMode(bool isOnline) { m_isOnLineMode = isOnline; }
    int PlayerBetAmounts() const { return m_iPlayerBetAmounts; }
    int MaxOnLinePlayers() const { return m_iMaxOnLinePlayers; }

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

    template <class T>
    static std::vector<T> Shuffle(const std::vector<T>& list);

    // Replaces the current screen at the end of the frame.
    static void LoadScene(engine::Node* caller, const std::string& sceneName);

private:
    std::vector<std::string> m_arrOfPlayers;
    std::vector<std::string> m_arrOfPlayerName;
    std::vector<std::string> m_arrWinnerList;
    bool m_isAiMode = false;
    int m_iAiCounrt = 1;
    std::string m_PlayerNameInAiMode;
    int m_iWinnerPos = 0;
    bool m_isSnakeAndLadderMode = false;
    int m_iAdShowCounter = 0;
    bool m_isOnLineMode = false;
    int m_iPlayerBetAmounts = 0;
    int m_iMaxOnLinePlayers = 0;
    bool m_isGameSoundFX = true;
    bool m_isGameMusic = true;
    int m_iTextureBgindex = 0;
    int m_iTypeOFSLIndex = 0;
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
