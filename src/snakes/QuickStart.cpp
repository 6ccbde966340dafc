#include "snakes/QuickStart.h"

#include <algorithm>
#include <cctype>

#include "core/Util.h"
#include "storage/Constants.h"
#include "storage/Settings.h"

namespace snakes {

namespace {

using storage::Constants;
using storage::Settings;

// The set-up screens list their seats in this order.
const std::vector<std::string> SEAT_ORDER = {"RedPlayer", "YellowPlayer", "GreenPlayer", "BluePlayer"};

// The vs-computer screen's seats: the human first, then its partner colour, then the rest.
std::vector<std::string> ComputerTable(const std::string& human) {
    if (human == "RedPlayer") return {"RedPlayer", "YellowPlayer", "BluePlayer", "GreenPlayer"};
    if (human == "YellowPlayer") return {"YellowPlayer", "RedPlayer", "BluePlayer", "GreenPlayer"};
    if (human == "GreenPlayer") return {"GreenPlayer", "BluePlayer", "RedPlayer", "YellowPlayer"};
    return {"BluePlayer", "GreenPlayer", "RedPlayer", "YellowPlayer"};
}

std::string ColourKey(std::string colour) {
    std::transform(colour.begin(), colour.end(), colour.begin(), [](unsigned char c) { return std::tolower(c); });
    if (colour == "red") return "RedPlayer";
    if (colour == "yellow") return "YellowPlayer";
    if (colour == "green") return "GreenPlayer";
    if (colour == "blue") return "BluePlayer";
    return "";
}

std::string DisplayName(const Settings& settings, const std::string& key) {
    if (key == "RedPlayer") return settings.RedPlayerName();
    if (key == "YellowPlayer") return settings.YellowPlayerName();
    if (key == "GreenPlayer") return settings.GreenPlayerName();
    return settings.BluePlayerName();
}

const std::string* ValueOf(const std::vector<std::string>& args, const std::string& option) {
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == option) return &args[i + 1];
    }
    return nullptr;
}

bool Fail(std::string* error, const std::string& message) {
    Util::LogError("quick start: " + message);
    if (error != nullptr) *error = message;
    return false;
}

// A whole number in [0, iLimit), or -1.
int SmallIndex(const std::string& text, int iLimit) {
    if (text.size() != 1 || !std::isdigit(static_cast<unsigned char>(text[0]))) return -1;
    int i = text[0] - '0';
    return i < iLimit ? i : -1;
}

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

void StartOffline(Settings& settings) {
    Settings::isOnLineMode = false;
    settings.arrWinnerList.clear();
    settings.iWinnerPos = 0;
}

// The board and background: as asked, else the next in the rotation as a set-up screen does.
bool ChooseBoard(const std::vector<std::string>& args, Settings& settings, std::string* error) {
    const std::string* board = ValueOf(args, "--board");
    const std::string* background = ValueOf(args, "--background");
    int iBoard = board ? SmallIndex(*board, Constants::MAX_TYPE_OF_SL) : 0;
    int iBackground = background ? SmallIndex(*background, Constants::MAX_TYPE_OF_BG) : 0;
    if (iBoard < 0) return Fail(error, "--board takes 0, 1 or 2");
    if (iBackground < 0) return Fail(error, "--background takes 0 or 1");
    settings.NextSnakesAndLadderBoard();
    if (board) settings.iTypeOFSLIndex = iBoard;
    if (background) settings.iTextureBgindex = iBackground;
    return true;
}

}  // namespace

bool ApplyQuickStart(const std::vector<std::string>& args, std::string* error) {
    const std::string* match = ValueOf(args, "--match");
    if (match == nullptr || *match != "snakes") return false;
    Settings& settings = Settings::get();
    const std::string* players = ValueOf(args, "--players");
    const std::string* human = ValueOf(args, "--human");
    const std::string* computer = ValueOf(args, "--computer");

    if (players != nullptr) {
        std::vector<std::string> keys;
        if (!ParseColours(*players, keys, error)) return false;
        if (!ChooseBoard(args, settings, error)) return false;
        StartOffline(settings);
        settings.IsAiMode = false;
        settings.arrOfPlayers.clear();
        settings.arrOfPlayerName.clear();
        for (const std::string& key : SEAT_ORDER) {
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) continue;
            settings.arrOfPlayers.push_back(key);
            settings.arrOfPlayerName.push_back(DisplayName(settings, key));
        }
        return true;
    }
    if (human != nullptr && computer != nullptr) {
        std::string humanKey = ColourKey(*human);
        int iComputers = SmallIndex(*computer, 4);
        if (humanKey.empty() || iComputers < 1) return Fail(error, "--human takes a colour and --computer 1, 2 or 3");
        if (!ChooseBoard(args, settings, error)) return false;
        StartOffline(settings);
        settings.IsAiMode = true;
        settings.iAiCounrt = iComputers;
        settings.PlayerNameInAiMode = humanKey;
        std::vector<std::string> table = ComputerTable(humanKey);
        settings.arrOfPlayers.assign(table.begin(), table.begin() + 1 + iComputers);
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
    settings.iAiCounrt = std::max(2, iSeats);
    settings.PlayerNameInAiMode.clear();
    std::vector<std::string> table = ComputerTable("BluePlayer");
    iSeats = std::clamp(iSeats, 2, 4);
    settings.arrOfPlayers.assign(table.begin(), table.begin() + iSeats);
    settings.arrOfPlayerName.clear();
}

}  // namespace snakes
