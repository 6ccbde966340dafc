// The app's shared blackboard: what the menus decide and the match screens read (seats, names,
// computer opponents, the next Snakes and Ladders board, the finishing order), the online
// hand-over in static fields, the persisted switches and the tournament records. Persisted
// values are read from LocalStorage::Instance() each time, except the sound-effects switch, read
// before every effect played: it is kept, process-wide, until the preference store is written
// (by anyone) or replaced. Engine and core only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace engine { class Node; }

namespace storage {

class Settings {
public:
    // Tournament points per player name, in insertion order (the order the records keep).
    using PointsTable = std::vector<std::pair<std::string, int32_t>>;

    // The instance, created on the first call (which writes the switch defaults to the store).
    // A new key-value store instance (a new test harness) gives a new instance.
    static Settings& get();
    // The process-lifetime state as a fresh app run has it: the instance and the static fields
    // (tests).
    static void ResetForFreshRun();

    // [SECTION] Static fields (process lifetime)
    static inline bool isDisconnet = false;       // the connection was lost during this run
    static inline bool isForTestingMode = false;  // the lobby's test widgets; nothing sets it
    static inline bool isOnLineMode = false;      // the current or next classic match is online
    static inline int32_t PlayerIndex = 0;        // reset when entering online play; unread
    static inline std::vector<int32_t> listPosX{-600, -200, 200, 600};  // UI units; unread
    static inline bool isUpdateOnlinePlayerList = false;  // the lobby's list must be rebuilt
    // Network player id -> that player's relay object in the room (owned by the scene).
    static inline std::map<int32_t, engine::Node*> dicOnlinePlayers;
    static inline int32_t PlayerBetAmounts = 0;   // coins staked by the local player
    static inline int32_t MaxOnLinePlayers = 0;   // players in the running online match

    // [SECTION] Instance fields (process lifetime)
    // Default names; the first four are the offline names of Red, Yellow, Green and Blue.
    std::vector<std::string> listDefaultName{"H1N1",    "CORONA",  "COVID-19", "COCKROACH", "BIRD FLU",
                                             "TB",      "CHIKENPOX", "MALARIA", "TYPHOID",  "POLIO",
                                             "DENGUE",  "CHIKUNGUNYA", "SWINE FLU", "HEZA"};
    std::vector<std::string> arrOfPlayers;     // colour keys of the seats in play
    std::vector<std::string> arrOfPlayerName;  // pass-and-play names, same order
    int32_t iAiCounrt = 1;                     // computer opponents (1-3; 0 for pass-and-play)
    bool IsAiMode = false;
    bool IsSnakeAndLadderMode = false;
    std::string PlayerNameInAiMode;            // colour key of the human seat; empty for none
    int32_t iWinnerPos = 0;                    // seats finished in the running match
    std::vector<std::string> arrWinnerList;    // names in finishing order
    int32_t iAdShowCounter = 0;                // alternates 0, 1, 0 ... on results screens
    int32_t iTextureBgindex = 0;               // next Snakes and Ladders background
    int32_t iTypeOFSLIndex = 0;                // next Snakes and Ladders board type
    std::vector<engine::Color> arrColors;      // 25 palette colours
    std::vector<std::string> arrTrnPlayers;    // tournament players
    std::vector<std::string> FinalMatchPlayer; // tournament final's players
    PointsTable dicPlayerpoints;               // tournament points
    // The learning-content catalogue's process-lifetime fields.
    int32_t iMaxPointInAlph = 8;
    int32_t iCollectPointCountInAlph = 0;
    bool isCapLockOn = false;
    bool isShowDotsLine = false;

    // [SECTION] Persisted switches
    bool isGameMusic() const;
    void SetisGameMusic(bool isOn);
    bool isGameSoundFX() const;
    void SetisGameSoundFX(bool isOn);
    // isGameSoundFX() for the effect players, which ask before every effect: the switch as last
    // read, without get(), for as long as the preference store is neither written nor replaced.
    static bool IsGameSoundFXOn();
    bool bAutoPlay() const;
    void SetbAutoPlay(bool isOn);
    // Shape marks on each colour's tokens, badges and home squares; off until switched on.
    bool isPatterns() const;
    void SetisPatterns(bool isOn);

    // [SECTION] Offline names: the getters give entries 0-3 of listDefaultName (Red, Yellow,
    // Green, Blue); the setters store under the colour key, which nothing reads back.
    std::string RedPlayerName() const;
    std::string YellowPlayerName() const;
    std::string GreenPlayerName() const;
    std::string BluePlayerName() const;
    void SetRedPlayerName(const std::string& name);
    void SetYellowPlayerName(const std::string& name);
    void SetGreenPlayerName(const std::string& name);
    void SetBluePlayerName(const std::string& name);

    // The avatar number recorded under a display name; -1 when never recorded.
    void SetTextureId(const std::string& avatarName, int32_t AvtarIndex);
    int32_t GetTextureId(const std::string& avatarName) const;

    // [SECTION] Persisted tournament state (false / 0 when absent)
    bool IsTournamentModeOn() const;
    void SetIsTournamentModeOn(bool isOn);
    bool IsTournamentCompleted() const;
    void SetIsTournamentCompleted(bool isOn);
    bool IsTournamentProgresSaved() const;
    void SetIsTournamentProgresSaved(bool isOn);
    bool IsTournament3PlayerOn() const;
    void SetIsTournament3PlayerOn(bool isOn);
    bool IsTournament4PlayerOn() const;
    void SetIsTournament4PlayerOn(bool isOn);
    int32_t iCurrLevel() const;
    void SetiCurrLevel(int32_t iLevel);
    int32_t iCurrMatch() const;
    void SetiCurrMatch(int32_t iMatch);

    // [SECTION] Tournament records
    void UpdateArrTrnPlayers();  // stores arrTrnPlayers unless it is empty
    std::vector<std::string> GetArrTrnPlayers() const;
    void DeleteArrTrnPlayers();
    void UpdateFinalMatchPlayer();
    std::vector<std::string> GetFinalMatchPlayer() const;
    void DeleteFinalMatchPlayer();
    // Adds values to key's points (a new key starts at 0) and stores the whole table.
    void iSetPointForKey(const std::string& key, int32_t values);
    // The table ordered by points, highest first (ties keep their order); it also becomes
    // dicPlayerpoints. None when there are no points.
    std::optional<PointsTable> DicOfPont();
    void DicClear();
    void SetDicPlayerpointsFromSave();
    // Match records under "L" level "M" match.
    void SetMatchInfo(const std::vector<std::string>& arrInfo, int32_t level, int32_t match);
    std::vector<std::string> GetMatchInfo(int32_t level, int32_t match) const;
    void DeletedKey(int32_t level, int32_t match);

    // [SECTION] The learning-content catalogue's persisted values
    bool isGotThreeStars() const;
    void SetisGotThreeStars(bool isOn);
    int32_t iActiveReadLetter() const;
    void SetiActiveReadLetter(int32_t iValue);
    int32_t iActiveWriteLetter() const;
    void SetiActiveWriteLetter(int32_t iValue);
    int32_t iActiveSpellLetter() const;
    void SetiActiveSpellLetter(int32_t iValue);
    int32_t iCardPerPlayer() const;
    void SetiCardPerPlayer(int32_t iValue);
    int32_t iNoUserPlayed() const;
    void SetiNoUserPlayed(int32_t iValue);
    int32_t iDiffiCutltyLevel() const;
    void SetiDiffiCutltyLevel(int32_t iValue);
    bool isDebugOn() const { return true; }  // the setter stores; the getter is always on
    void SetisDebugOn(bool isOn);

    // [SECTION] Set-up and match helpers
    void initSettings() { retrieveSettings(); }
    void retrieveSettings();
    std::vector<engine::Color> GetColorArray() const { return arrColors; }
    // The next Snakes and Ladders background and board type, each wrapping to 0.
    void NextSnakesAndLadderBoard();
    // Entering online play: online on, PlayerIndex 0, list rebuild off, no relay objects.
    static void EnterOnlinePlay();
    // A match scene starts: no finishers yet.
    void ResetMatchResults();

    Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

private:
    static std::string MatchKey(int32_t level, int32_t match);
    static std::vector<std::string> StoredList(const char* key);
    void StorePoints();
};

namespace detail {
// The palette of arrColors: red, blue, green, yellow, gray, black four times, then red.
std::vector<engine::Color> DefaultColorArray();
}  // namespace detail

}  // namespace storage

namespace Util {
// Resets the whole tournament state: flags, players, finalists, points, current level and match,
// and the match records (0,0) (0,1) (0,2) (0,100) (1,0) (2,0) (1,1) (1,100).
void ResetAllParameterForTournament();
}  // namespace Util
