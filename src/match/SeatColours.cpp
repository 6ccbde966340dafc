/*
 * Looks up seat colours in one constant table and works out the name to show for a seat. Both
 * lookups scan the table's rows and return pointers into it, so these stay valid for the whole run
 * and must not be freed. SeatName tries the names listed in the settings first and falls back on
 * OfflineName; both read the shared settings at every call, so a changed name shows at the next
 * one.
 */
#include "match/SeatColours.h"

#include <algorithm>
#include <cctype>

#include "storage/Settings.h"

namespace match {

namespace {

constexpr std::array<SeatColour, 4> TABLE = {{
    {"RedPlayer", "Red", "red", "RedGotu", "RedHud", "Color-Red", "Orvin_HomeTile-Red", 0xE53935, 0xEF2C2C},
    {"GreenPlayer", "Green", "green", "GreenGotu", "GreenHud", "Color-Green", "Orvin_HomeTile-Green", 0x43A047, 0x60CC08},
    {"YellowPlayer", "Yellow", "yellow", "YellowGotu", "YellowHud", "Color-Yellow", "Orvin_HomeTile-Yellow", 0xFDD835, 0xFFE30C},
    {"BluePlayer", "Blue", "blue", "BlueGotu", "BlueHud", "Color-Blue", "Orvin_HomeTile-Blue", 0x1E88E5, 0x22D6CF},
}};

bool SameLetters(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal reads as many characters from b as a has. The
    // casts are needed because std::tolower is undefined for negative values, which a plain char
    // above 127 can be.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

const std::array<SeatColour, 4>& SeatColours::All() { return TABLE; }

const SeatColour* SeatColours::ByKey(std::string_view key) {
    for (const SeatColour& colour : TABLE) {
        if (colour.key == key) return &colour;
    }
    return nullptr;
}

const SeatColour* SeatColours::ByDisplayName(std::string_view name) {
    for (const SeatColour& colour : TABLE) {
        if (SameLetters(colour.displayName, name)) return &colour;
    }
    return nullptr;
}

std::string SeatColours::OfflineName(std::string_view key) {
    const storage::Settings& settings = storage::Settings::get();
    if (key == "RedPlayer") return settings.RedPlayerName();
    if (key == "GreenPlayer") return settings.GreenPlayerName();
    if (key == "YellowPlayer") return settings.YellowPlayerName();
    if (key == "BluePlayer") return settings.BluePlayerName();
    return "";
}

std::string SeatColours::SeatName(std::string_view key) {
    const storage::Settings& settings = storage::Settings::get();
    const std::vector<std::string>& keys = settings.arrOfPlayers;
    const std::vector<std::string>& names = settings.arrOfPlayerName;
    // The lists are paired by index, so they are used only when their lengths agree: four keys
    // beside three names send every seat to OfflineName.
    if (keys.size() == names.size()) {
        for (size_t i = 0; i < keys.size(); ++i) {
            // An empty name does not end the search; when no later entry has the same key and a
            // name, the loop runs out to OfflineName.
            if (keys[i] == key && !names[i].empty()) return names[i];
        }
    }
    return OfflineName(key);
}

}  // namespace match
