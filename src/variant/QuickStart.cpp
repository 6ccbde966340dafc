/*
 * Turns command-line options into match settings and remembers that a match should start.
 * ApplyQuickStart looks for --players first, then --computer-only, then --human with --computer,
 * and the first one found decides the mode. Only a Ready result raises the pending flag, which
 * TakeQuickStartMatch reads and clears. ApplyComputerOnlyMatch can also be called directly; it
 * then fills the settings without raising the flag.
 */
#include "variant/QuickStart.h"

#include <algorithm>
#include <utility>

#include "match/SeatColours.h"
#include "match/VsComputerSeats.h"
#include "storage/Settings.h"
#include "variant/Orv_ChoosePlayerScript.h"

namespace variant {

namespace {

// The first occurrence wins, and an option standing last has no value and counts as absent. The
// pointer refers into args, so it is good only while args lives unchanged.
const std::string* ValueOf(const std::vector<std::string>& args, const std::string& option) {
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == option) return &args[i + 1];
    }
    return nullptr;
}

// A whole number in [iMin, iMax], or -1.
int SmallNumber(const std::string& text, int iMin, int iMax) {
    // Exactly one digit is accepted, so "12", "-1" and an empty text all give -1.
    if (text.size() != 1 || text[0] < '0' || text[0] > '9') return -1;
    const int i = text[0] - '0';
    return i >= iMin && i <= iMax ? i : -1;
}

bool& PendingMatch() {
    static bool isPending = false;
    return isPending;
}

// Clears the winners and the place counter as well as the mode flags, so results of an earlier
// match do not carry into the new one.
void StartOffline(storage::Settings& settings) {
    storage::Settings::isOnLineMode = false;
    settings.arrWinnerList.clear();
    settings.iWinnerPos = 0;
    settings.IsSnakeAndLadderMode = false;
}

QuickStartResult Fail(std::string& error, std::string message) {
    error = std::move(message);
    return QuickStartResult::Malformed;
}

QuickStartResult ApplyPlayers(const std::string& list, std::string& error) {
    std::vector<std::string> keys;
    size_t start = 0;
    while (true) {
        // For "Red,Yellow" the comma is at 3, giving "Red" and a new start of 4; the next search
        // finds no comma, so the rest, "Yellow", is the last part.
        const size_t comma = list.find(',', start);
        const std::string part = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const match::SeatColour* colour = match::SeatColours::ByDisplayName(part);
        if (colour == nullptr || std::find(keys.begin(), keys.end(), colour->key) != keys.end()) {
            return Fail(error, "--players: unknown or repeated colour '" + part + "'");
        }
        keys.emplace_back(colour->key);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (keys.size() < 2) return Fail(error, "--players: name two to four colours");
    // Settings are touched only after the whole list has passed, so a bad list leaves them as they
    // were.
    storage::Settings& settings = storage::Settings::get();
    StartOffline(settings);
    settings.IsAiMode = false;
    settings.iAiCounrt = 0;
    settings.arrOfPlayers = keys;
    return QuickStartResult::Ready;
}

}  // namespace

QuickStartResult ApplyQuickStart(const std::vector<std::string>& args, std::string& error) {
    const std::string* game = ValueOf(args, "--match");
    if (game == nullptr || *game != "variant") return QuickStartResult::NotAsked;
    QuickStartResult result = QuickStartResult::Malformed;
    if (const std::string* players = ValueOf(args, "--players")) {
        result = ApplyPlayers(*players, error);
    } else if (const std::string* only = ValueOf(args, "--computer-only")) {
        const int iSeats = SmallNumber(*only, 2, 4);
        if (iSeats < 0) return Fail(error, "--computer-only takes 2, 3 or 4 seats");
        ApplyComputerOnlyMatch(iSeats);
        result = QuickStartResult::Ready;
    } else if (const std::string* human = ValueOf(args, "--human"); human != nullptr && ValueOf(args, "--computer")) {
        const match::SeatColour* colour = match::SeatColours::ByDisplayName(*human);
        const int iComputers = SmallNumber(*ValueOf(args, "--computer"), 1, 3);
        if (colour == nullptr || iComputers < 0) return Fail(error, "--human takes a colour and --computer 1, 2 or 3");
        storage::Settings& settings = storage::Settings::get();
        StartOffline(settings);
        settings.IsAiMode = true;
        settings.iAiCounrt = iComputers;
        settings.PlayerNameInAiMode = std::string(colour->key);
        settings.arrOfPlayers = match::VsComputerSeats::For(settings.PlayerNameInAiMode, iComputers);
        result = QuickStartResult::Ready;
    } else {
        return Fail(error, "--match variant needs --players, --human with --computer, or --computer-only");
    }
    // ApplyPlayers hands its failure back through result, so Malformed can still arrive here and
    // must not mark a match.
    if (result == QuickStartResult::Ready) PendingMatch() = true;
    return result;
}

void ApplyComputerOnlyMatch(int iSeats) {
    // This runs first so that the computer settings below have the last word over whatever the
    // chooser writes.
    Orv_ChoosePlayerScript::WritePassAndPlay(iSeats);
    storage::Settings& settings = storage::Settings::get();
    StartOffline(settings);
    // No seat is the person's colour, so every seat is a computer.
    settings.IsAiMode = true;
    // The count equals the number of seats, not one less as in a match with a person.
    settings.iAiCounrt = std::clamp(iSeats, 2, 4);
    settings.PlayerNameInAiMode.clear();
}

bool TakeQuickStartMatch() { return std::exchange(PendingMatch(), false); }

}  // namespace variant
