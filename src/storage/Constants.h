// App-wide constants: build flags, the Snakes and Ladders tables, colour keys, the store's key
// names, scene loading and a few lookups. Engine and core only.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/SnakeLadderTables.h"

namespace storage {

class Constants {
public:
    Constants() = delete;

    // [SECTION] Build flags
    static constexpr bool isNewLudoParvelApp = true;
    static constexpr bool isPlayPhoneBuild = false;
    static constexpr bool isAmazonBuild = false;
    static constexpr bool isAdActive = true;
    static constexpr bool isGreyscaleActiveted = false;

    // [SECTION] Snakes and Ladders
    static constexpr int MAX_TYPE_OF_SL = core::MAX_TYPE_OF_SL;
    static constexpr int MAX_TYPE_OF_BG = 2;
    // Indexed by board type. "Head" is where a token enters a snake or ladder, "tail" where it
    // leaves; the head lists hold the keys of the matching tables. Built from the shared table
    // the board art is painted from, so rules and pictures agree.
    static const std::vector<std::vector<int>> listSnakeHeadTileIndex;
    static const std::vector<std::map<int, int>> listDicSnakeHeadToTailIndex;
    static const std::vector<std::vector<int>> listLadderHeadTileIndex;
    static const std::vector<std::map<int, int>> listDicLadderHeadToTailIndex;

    // [SECTION] Colour keys
    static constexpr const char* RedPlayer = "RedPlayer";
    static constexpr const char* YellowPlayer = "YellowPlayer";
    static constexpr const char* GreenPlayer = "GreenPlayer";
    static constexpr const char* BluePlayer = "BluePlayer";

    // [SECTION] Store keys (each text equals its name)
    static constexpr const char* IS_GAME_MUSIC = "IS_GAME_MUSIC";
    static constexpr const char* IS_GAME_SOUND_FX = "IS_GAME_SOUND_FX";
    static constexpr const char* AUTO_PLAY_MODE = "AUTO_PLAY_MODE";
    static constexpr const char* IS_PATTERNS = "IS_PATTERNS";
    static constexpr const char* IsTournamentModeOn = "IsTournamentModeOn";
    static constexpr const char* IsTournamentCompleted = "IsTournamentCompleted";
    static constexpr const char* IsTournamentProgresSaved = "IsTournamentProgresSaved";
    static constexpr const char* IsTournament3PlayerOn = "IsTournament3PlayerOn";
    static constexpr const char* IsTournament4PlayerOn = "IsTournament4PlayerOn";
    static constexpr const char* iCurrLevel = "iCurrLevel";
    static constexpr const char* iCurrMatch = "iCurrMatch";
    static constexpr const char* arrTrnPlayers = "arrTrnPlayers";
    static constexpr const char* FinalMatchPlayer = "FinalMatchPlayer";
    static constexpr const char* DicPlayerpointsKeys = "DicPlayerpointsKeys";
    static constexpr const char* DicPlayerpointsValues = "DicPlayerpointsValues";
    // Suffix of the per-name avatar number key (name followed by it).
    static constexpr const char* AvtarId = "AvtarId";
    // The learning-content catalogue's keys.
    static constexpr const char* IS_GOT_ALL_STARS = "IS_GOT_ALL_STARS";
    static constexpr const char* NUM_ACTIVE_READ_LETTER = "NUM_ACTIVE_READ_LETTER";
    static constexpr const char* NUM_ACTIVE_WRITE_LETTER = "NUM_ACTIVE_WRITE_LETTER";
    static constexpr const char* NUM_ACTIVE_SPELL_LETTER = "NUM_ACTIVE_SPELL_LETTER";
    static constexpr const char* NUM_OF_CARD_PER_PLAYER = "NUM_OF_CARD_PER_PLAYER";
    static constexpr const char* NUM_OF_USER_PLAYED = "NUM_OF_USER_PLAYED";
    static constexpr const char* DIFFICULTY_LEVEL = "DIFFICULTY_LEVEL";
    static constexpr const char* isDebugOn = "isDebugOn";

    // [SECTION] Scene names
    static constexpr const char* MAIN_MENU_SCENE = "MainMenu";
    static constexpr const char* LUDO_IN_GAME_SCENE = "LudoInGame";
    static constexpr const char* SNAKES_LADDERS_IN_GAME_SCENE = "SnakesLaddersInGame";

    // [SECTION] Learning-content catalogue
    static constexpr int MinActiveReadLetter = 1;
    static constexpr int MinActiveWriteLetter = 1;
    static constexpr int MinActiveSpellLetter = 5;
    enum class CardPos { LEFT = 0, CENTER = 1, RIGHT = 2 };

    // [SECTION] Operations

    // Replaces the current scene with sceneName after delay seconds of game time (0: on the
    // next frame). The wait runs on a persistent helper node, so it completes even when the
    // calling screen hides or goes away in the meantime; a later request replaces an earlier
    // one that has not happened yet.
    static void LoadScene(float delay, const std::string& sceneName);

    // "a" ... "z" map in turn onto "Letter_Button_Bg_1" ... "Letter_Button_Bg_6" and start again
    // at 1 ("a" and "g" give 1, "z" gives 2). Upper case counts as lower case; anything that does
    // not start with a letter gives "Letter_Button_Bg_1".
    static std::string GetButtonBgFromLetter(std::string_view letter);
    // The sprite of one of the 26 letters picked uniformly (the engine's generator).
    static std::string GetButtonBgByRandom();

    // Whether the platform can launch the app with that package id; false on the desktop and
    // whenever no device service is installed.
    static bool IsAppInstalled(const std::string& packageName);
};

}  // namespace storage
