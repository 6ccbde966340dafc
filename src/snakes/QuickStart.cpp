/*
 * Turns command-line arguments, or a seat count, into the Settings a Snakes and Ladders match
 * starts from. ApplyQuickStart picks pass-and-play or person against computer, and the helpers
 * above it parse colours, small numbers and the board choice. Arguments are checked before
 * Settings is written, so a malformed request leaves the earlier settings as they were.
 * ApplyComputerOnlyMatch skips the parsing and fills the same fields directly.
 */
#include "snakes/QuickStart.h"

#include <algorithm>
#include <cctype>

#include "core/Util.h"
#include "match/SeatColours.h"
#include "match/VsComputerSeats.h"
#include "storage/Constants.h"
#include "storage/Settings.h"

namespace snakes {

namespace {

using storage::Constants;
using storage::Settings;

// The set-up screens list their seats in this order.
const std::vector<std::string> SEAT_ORDER = {"RedPlayer", "YellowPlayer", "GreenPlayer", "BluePlayer"};

// An empty result means the colour is unknown; callers test for that instead of a null row.
std::string ColourKey(const std::string& colour) {
    const match::SeatColour* row = match::SeatColours::ByDisplayName(colour);
    return row != nullptr ? std::string(row->key) : std::string();
}

// The first match wins. The loop stops one short of the end, so an option given last, with no
// value after it, counts as absent.
const std::string* ValueOf(const std::vector<std::string>& args, const std::string& option) {
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == option) return &args[i + 1];
    }
    return nullptr;
}

// Returns false in all cases, so a caller can log, fill the optional error and leave in one return
// statement.
bool Fail(std::string* error, const std::string& message) {
    Util::LogError("quick start: " + message);
    if (error != nullptr) *error = message;
    return false;
}

// A whole number in [0, iLimit), or -1.
int SmallIndex(const std::string& text, int iLimit) {
    // Exactly one digit is accepted: with a limit of 3, "2" gives 2, while "3", "12" and an empty
    // text give -1. The cast is needed because isdigit is undefined for negative char values.
    if (text.size() != 1 || !std::isdigit(static_cast<unsigned char>(text[0]))) return -1;
    int i = text[0] - '0';
    return i < iLimit ? i : -1;
}

// Cuts the list at its commas and appends one key per part, in the order typed. "Blue,Red" has its
// comma at 4, so the parts are "Blue" and then, from 5, "Red". Spaces are not trimmed.
bool ParseColours(const std::string& list, std::vector<std::string>& keys, std::string* error) {
    size_t start = 0;
    while (true) {
        size_t comma = list.find(',', start);
        std::string part = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        std::string key = ColourKey(part);
        if (key.empty() || std::find(keys.begin(), keys.end(), key) != keys.end()) {
            return Fail(error, "--players: unknown or repeated colour '" + part + "'");
        }
        keys.push_back(key);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (keys.size() < 2) return Fail(error, "--players: name two to four colours");
    return true;
}

// Winners left over from an earlier match are cleared here, so both kinds of match begin with an
// empty list and position 0.
void StartOffline(Settings& settings) {
    Settings::isOnLineMode = false;
    settings.arrWinnerList.clear();
    settings.iWinnerPos = 0;
}

// The board and background: as asked, else the next in the rotation as a set-up screen does.
bool ChooseBoard(const std::vector<std::string>& args, Settings& settings, std::string* error) {
    const std::string* board = ValueOf(args, "--board");
    const std::string* background = ValueOf(args, "--background");
    // An absent option stands in as 0 just to pass the range checks; it is not stored, since the
    // writes below test the pointers again.
    int iBoard = board ? SmallIndex(*board, Constants::MAX_TYPE_OF_SL) : 0;
    int iBackground = background ? SmallIndex(*background, Constants::MAX_TYPE_OF_BG) : 0;
    if (iBoard < 0) return Fail(error, "--board takes 0, 1 or 2");
    if (iBackground < 0) return Fail(error, "--background takes 0 or 1");
    // The rotation steps first and an asked value then replaces its result; in the other order the
    // rotation could overwrite the choice. With only one option given, the other value comes from
    // the rotation.
    settings.NextSnakesAndLadderBoard();
    if (board) settings.iTypeOFSLIndex = iBoard;
    if (background) settings.iTextureBgindex = iBackground;
    return true;
}

}  // namespace

bool ApplyQuickStart(const std::vector<std::string>& args, std::string* error) {
    const std::string* match = ValueOf(args, "--match");
    // Leaves *error untouched, so a caller that starts with an empty string can tell "not asked
    // for" from "malformed".
    if (match == nullptr || *match != "snakes") return false;
    Settings& settings = Settings::get();
    const std::string* players = ValueOf(args, "--players");
    const std::string* human = ValueOf(args, "--human");
    const std::string* computer = ValueOf(args, "--computer");

    // When --players is present it decides the mode, and --human and --computer are not looked at.
    if (players != nullptr) {
        std::vector<std::string> keys;
        if (!ParseColours(*players, keys, error)) return false;
        if (!ChooseBoard(args, settings, error)) return false;
        StartOffline(settings);
        settings.IsAiMode = false;
        settings.arrOfPlayers.clear();
        settings.arrOfPlayerName.clear();
        // Seats follow SEAT_ORDER, not the order typed: BluePlayer and RedPlayer come out as
        // RedPlayer, BluePlayer. Keys and names are pushed together, so the two lists match index
        // for index.
        for (const std::string& key : SEAT_ORDER) {
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) continue;
            settings.arrOfPlayers.push_back(key);
            settings.arrOfPlayerName.push_back(match::SeatColours::OfflineName(key));
        }
        return true;
    }
    if (human != nullptr && computer != nullptr) {
        std::string humanKey = ColourKey(*human);
        int iComputers = SmallIndex(*computer, 4);
        // SmallIndex lets 0 through and gives -1 for malformed text; the test below 1 turns both
        // away.
        if (humanKey.empty() || iComputers < 1) return Fail(error, "--human takes a colour and --computer 1, 2 or 3");
        if (!ChooseBoard(args, settings, error)) return false;
        StartOffline(settings);
        settings.IsAiMode = true;
        settings.iAiCounrt = iComputers;
        settings.PlayerNameInAiMode = humanKey;
        settings.arrOfPlayers = match::VsComputerSeats::For(humanKey, iComputers);
        settings.arrOfPlayerName.clear();
        return true;
    }
    return Fail(error, "--match snakes needs --players, or --human with --computer");
}

void ApplyComputerOnlyMatch(int iSeats) {
    Settings& settings = Settings::get();
    StartOffline(settings);
    settings.NextSnakesAndLadderBoard();
    // No seat is the human's colour, so every seat is a computer; two seats use the four-seat
    // layout, since the two-seat one is laid out for a person against the computer.
    settings.IsAiMode = true;
    // The count covers all seats, while the call below takes the number beside BluePlayer: for
    // iSeats 4 that is a count of 4 and an argument of 3.
    settings.iAiCounrt = std::max(2, iSeats);
    settings.PlayerNameInAiMode.clear();
    settings.arrOfPlayers = match::VsComputerSeats::For("BluePlayer", std::clamp(iSeats, 2, 4) - 1);
    settings.arrOfPlayerName.clear();
}

}  // namespace snakes
