/*
 * Passes each read and write straight to storage::Settings, so a change made here is seen at once
 * wherever those settings are used. Part of the values belong to the object S() returns, while the
 * online flags, the stake and the player limit are static members of the class and are reached
 * without it.
 */
#include "match/MatchSettings.h"

#include "storage/Settings.h"

namespace match {

namespace {

storage::Settings& S() { return storage::Settings::get(); }

}  // namespace

// Built on the first call and shared from then on. It holds no data, which is why its const
// methods can still return values that change.
MatchSettings& MatchSettings::Get() {
    static MatchSettings settings;
    return settings;
}

// The three lists are handed out as the live vectors, not copies: adding or clearing changes the
// settings themselves. An iterator or element reference may not survive a list growing.
std::vector<std::string>& MatchSettings::arrOfPlayers() { return S().arrOfPlayers; }
std::vector<std::string>& MatchSettings::arrOfPlayerName() { return S().arrOfPlayerName; }
std::vector<std::string>& MatchSettings::arrWinnerList() { return S().arrWinnerList; }
bool MatchSettings::IsAiMode() const { return S().IsAiMode; }
void MatchSettings::SetIsAiMode(bool isAiMode) { S().IsAiMode = isAiMode; }
int MatchSettings::iAiCounrt() const { return S().iAiCounrt; }
void MatchSettings::SetiAiCounrt(int iCount) { S().iAiCounrt = iCount; }
// Refers to the stored string, so copy it if the old key is needed after SetPlayerNameInAiMode.
const std::string& MatchSettings::PlayerNameInAiMode() const { return S().PlayerNameInAiMode; }
void MatchSettings::SetPlayerNameInAiMode(std::string key) { S().PlayerNameInAiMode = std::move(key); }
int MatchSettings::iWinnerPos() const { return S().iWinnerPos; }
void MatchSettings::SetiWinnerPos(int iPos) { S().iWinnerPos = iPos; }
bool MatchSettings::IsSnakeAndLadderMode() const { return S().IsSnakeAndLadderMode; }
void MatchSettings::SetIsSnakeAndLadderMode(bool isOn) { S().IsSnakeAndLadderMode = isOn; }
int MatchSettings::iAdShowCounter() const { return S().iAdShowCounter; }
void MatchSettings::SetiAdShowCounter(int iCounter) { S().iAdShowCounter = iCounter; }
bool MatchSettings::isOnLineMode() const { return storage::Settings::isOnLineMode; }
void MatchSettings::SetisOnLineMode(bool isOnline) { storage::Settings::isOnLineMode = isOnline; }
bool MatchSettings::isDisconnet() const { return storage::Settings::isDisconnet; }
void MatchSettings::SetisDisconnet(bool isLost) { storage::Settings::isDisconnet = isLost; }
int MatchSettings::PlayerBetAmounts() const { return storage::Settings::PlayerBetAmounts; }
int MatchSettings::MaxOnLinePlayers() const { return storage::Settings::MaxOnLinePlayers; }

std::string MatchSettings::RedPlayerName() const { return S().RedPlayerName(); }
std::string MatchSettings::YellowPlayerName() const { return S().YellowPlayerName(); }
std::string MatchSettings::GreenPlayerName() const { return S().GreenPlayerName(); }
std::string MatchSettings::BluePlayerName() const { return S().BluePlayerName(); }

}  // namespace match
