/*
 * Turns command-line options into filled match settings, so that a match can open without the
 * set-up screens. ApplyQuickStart has ApplyQuickStartSeats write the seats, then reads --show and
 * keeps that panel name in a static until TakeQuickStartPanel collects it. Among the seat options
 * --computer-only goes before --players, and --players before --human with --computer. Each of
 * these paths clears an earlier match through StartOffline and rebuilds the seat list.
 */
#include "classic/QuickStart.h"

#include <algorithm>
#include <utility>

#include "match/MatchSettings.h"
#include "match/SeatColours.h"
#include "match/VsComputerSeats.h"

namespace classic {

using match::MatchSettings;

namespace {

// Set-up screens list the seats in this order.
const std::vector<std::string> SETUP_ORDER = {"RedPlayer", "GreenPlayer", "YellowPlayer", "BluePlayer"};
// Only membership counts where this list is used: ApplyComputerOnlyMatch writes the seats out in
// SETUP_ORDER.
const std::vector<std::string> TURN_ORDER = {"BluePlayer", "RedPlayer", "GreenPlayer", "YellowPlayer"};

std::string ColourKey(const std::string& colour) {
    const match::SeatColour* row = match::SeatColours::ByDisplayName(colour);
    return row != nullptr ? std::string(row->key) : std::string();
}

// The first match wins, and an option in last place has no value and gives nullptr. The value may
// itself look like an option: in "--human --computer 3" the human is "--computer". The pointer
// reaches into args and must not outlive it.
const std::string* ValueOf(const std::vector<std::string>& args, const std::string& option) {
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == option) return &args[i + 1];
    }
    return nullptr;
}

// Winners and places are cleared because the settings object is shared and may still hold those of
// an earlier match.
void StartOffline(MatchSettings& settings) {
    settings.SetisOnLineMode(false);
    settings.arrWinnerList().clear();
    settings.SetiWinnerPos(0);
    settings.SetIsSnakeAndLadderMode(false);
}

std::string& PendingPanel() {
    static std::string panel;
    return panel;
}

QuickStartResult ApplyQuickStartSeats(const std::vector<std::string>& args, std::string& error);

}  // namespace

// The seats are written before --show is checked, so a bad --show gives Malformed with the
// settings already changed: go by the result, not by the settings.
QuickStartResult ApplyQuickStart(const std::vector<std::string>& args, std::string& error) {
    const std::string* match = ValueOf(args, "--match");
    if (match == nullptr || *match != "classic") return QuickStartResult::NotAsked;
    QuickStartResult result = ApplyQuickStartSeats(args, error);
    if (result != QuickStartResult::Ready) return result;
    if (const std::string* show = ValueOf(args, "--show")) {
        if (*show != "pause" && *show != "dice") {
            error = "--show takes pause or dice";
            return QuickStartResult::Malformed;
        }
        PendingPanel() = *show;
    }
    return result;
}

// The exchange empties the stored name as it returns it, so a later match does not open the panel
// again.
std::string TakeQuickStartPanel() { return std::exchange(PendingPanel(), std::string{}); }

namespace {

QuickStartResult ApplyQuickStartSeats(const std::vector<std::string>& args, std::string& error) {
    MatchSettings& settings = MatchSettings::Get();
    const std::string* players = ValueOf(args, "--players");
    const std::string* human = ValueOf(args, "--human");
    const std::string* computer = ValueOf(args, "--computer");
    const std::string* computerOnly = ValueOf(args, "--computer-only");

    if (computerOnly != nullptr) {
        int iSeats = 0;
        // stoi throws on text without a leading number and on overflow; both become 0, which the
        // range check below refuses. Text after the digits is ignored, so "3x" counts as 3.
        try {
            iSeats = std::stoi(*computerOnly);
        } catch (...) {
            iSeats = 0;
        }
        if (iSeats < 2 || iSeats > 4) {
            error = "--computer-only takes 2, 3 or 4 seats";
            return QuickStartResult::Malformed;
        }
        ApplyComputerOnlyMatch(iSeats);
        return QuickStartResult::Ready;
    }

    if (players != nullptr) {
        std::vector<std::string> keys;
        size_t start = 0;
        // For "Blue,Red" the comma at 4 gives "Blue" and start 5; finding no further comma gives
        // "Red" and ends the loop. With <= a trailing comma still yields a last, empty part, which
        // is looked up like the others instead of being dropped.
        while (start <= players->size()) {
            size_t comma = players->find(',', start);
            std::string part = players->substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            std::string key = ColourKey(part);
            if (key.empty() || std::find(keys.begin(), keys.end(), key) != keys.end()) {
                error = "--players: unknown or repeated colour '" + part + "'";
                return QuickStartResult::Malformed;
            }
            keys.push_back(key);
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        if (keys.size() < 2) {
            error = "--players: name two to four colours";
            return QuickStartResult::Malformed;
        }
        StartOffline(settings);
        settings.SetIsAiMode(false);
        settings.arrOfPlayers().clear();
        settings.arrOfPlayerName().clear();
        // The typed order does not matter: "Blue,Red" seats RedPlayer, then BluePlayer. Key and
        // name are added together so that both lists share their indexes.
        for (const std::string& key : SETUP_ORDER) {
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) continue;
            settings.arrOfPlayers().push_back(key);
            settings.arrOfPlayerName().push_back(match::SeatColours::OfflineName(key));
        }
        return QuickStartResult::Ready;
    }

    if (human != nullptr && computer != nullptr) {
        std::string humanKey = ColourKey(*human);
        int iComputers = 0;
        try {
            iComputers = std::stoi(*computer);
        } catch (...) {
            iComputers = 0;
        }
        if (humanKey.empty() || iComputers < 1 || iComputers > 3) {
            error = "--human takes a colour and --computer 1, 2 or 3";
            return QuickStartResult::Malformed;
        }
        StartOffline(settings);
        settings.SetIsAiMode(true);
        settings.SetiAiCounrt(iComputers);
        settings.SetPlayerNameInAiMode(humanKey);
        // The seats the vs-computer set-up screen gives: the partner colour first, then the other pair.
        settings.arrOfPlayers() = match::VsComputerSeats::For(humanKey, iComputers);
        settings.arrOfPlayerName().clear();
        return QuickStartResult::Ready;
    }
    error = "--match classic needs --players, --human with --computer, or --computer-only";
    return QuickStartResult::Malformed;
}

}  // namespace

void ApplyComputerOnlyMatch(int iSeats) {
    MatchSettings& settings = MatchSettings::Get();
    StartOffline(settings);
    // Every seat differs from the human colour, so every seat is a computer. Two seats use the
    // four-seat layout with opposite corners, which the two-seat layout cannot show without a human.
    settings.SetIsAiMode(true);
    // Here the count covers every seat; in a match with a human it leaves the human's seat out.
    settings.SetiAiCounrt(std::max(2, iSeats));
    settings.SetPlayerNameInAiMode("");
    settings.arrOfPlayers().clear();
    std::vector<std::string> seats = iSeats == 2   ? std::vector<std::string>{"BluePlayer", "GreenPlayer"}
                                     : iSeats == 3 ? std::vector<std::string>{"BluePlayer", "RedPlayer", "GreenPlayer"}
                                                   : TURN_ORDER;
    for (const std::string& key : SETUP_ORDER) {
        if (std::find(seats.begin(), seats.end(), key) != seats.end()) settings.arrOfPlayers().push_back(key);
    }
    settings.arrOfPlayerName().clear();
}

}  // namespace classic
