/*
 * Converts, looks up and checks the values that travel between players. The conversion helpers
 * test which alternative a value holds and fall back to a conversion, so a number that changed
 * between int and float in transit still reads correctly. The validity checks build on each other:
 * lists and maps pass each value to the single-value check, and both text limits rest on one
 * character count.
 */
#include "core/IMultiplayerService.h"

#include <cmath>
#include <limits>

namespace core {

namespace {

// Characters as the server counts them: UTF-16 units (a character beyond the basic plane,
// four bytes in UTF-8, counts twice).
size_t CodePoints(std::string_view text) {
    size_t count = 0;
    for (unsigned char c : text) {
        // Continuation bytes (10xxxxxx) are skipped, so only lead bytes count: a two-byte letter
        // adds 1, a four-byte emoji 2, and 32 such emoji fill the 64 of a string value.
        if ((c & 0xC0) != 0x80) count += c >= 0xF0 ? 2 : 1;
    }
    return count;
}

}  // namespace

int NetValueAsInt(const NetValue& value, int fallback) {
    if (const int* i = std::get_if<int>(&value)) return *i;
    if (const float* f = std::get_if<float>(&value)) {
        // Casting a NaN or an out-of-range float to int is undefined, so those give the fallback,
        // as does a magnitude above about 1.07 billion. The cast drops the fraction: 2.9 gives 2.
        if (!std::isfinite(*f) || std::fabs(*f) > static_cast<float>(std::numeric_limits<int>::max() / 2)) return fallback;
        return static_cast<int>(*f);
    }
    return fallback;
}

float NetValueAsFloat(const NetValue& value, float fallback) {
    if (const float* f = std::get_if<float>(&value)) return *f;
    if (const int* i = std::get_if<int>(&value)) return static_cast<float>(*i);
    return fallback;
}

std::string NetValueAsString(const NetValue& value) {
    if (const std::string* s = std::get_if<std::string>(&value)) return *s;
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    std::string text = std::to_string(std::get<float>(value));
    // to_string writes six decimals; trim the zeros a player should not see.
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        // The point goes only after the zeros: 2.5 ends as "2.5", 3.0 as "3".
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    return text;
}

const NetPlayer* RoomInfo::FindPlayer(int actorNumber) const {
    for (const NetPlayer& player : listPlayers) {
        // The pointer refers into listPlayers, so it dangles once that vector changes or the room
        // is gone.
        if (player.iActorNumber == actorNumber) return &player;
    }
    return nullptr;
}

const char* NetConnectionStateName(NetConnectionState state) {
    switch (state) {
        case NetConnectionState::Disconnected: return "Disconnected";
        case NetConnectionState::Connecting: return "Connecting";
        case NetConnectionState::ConnectedToMaster: return "ConnectedToMaster";
        case NetConnectionState::JoinedLobby: return "JoinedLobby";
        case NetConnectionState::Joining: return "Joining";
        case NetConnectionState::Joined: return "Joined";
    }
    return "Unknown";
}

bool IsValidNetName(std::string_view name) {
    return !name.empty() && CodePoints(name) <= static_cast<size_t>(NET_MAX_NAME_CHARS);
}

bool IsValidNetValue(const NetValue& value) {
    if (const std::string* s = std::get_if<std::string>(&value)) {
        return CodePoints(*s) <= static_cast<size_t>(NET_MAX_STRING_CHARS);
    }
    if (const float* f = std::get_if<float>(&value)) return std::isfinite(*f);
    return true;
}

bool IsValidNetArgs(const NetArgs& args) {
    if (args.size() > static_cast<size_t>(NET_MAX_ARGS)) return false;
    for (const NetValue& value : args) {
        if (!IsValidNetValue(value)) return false;
    }
    return true;
}

bool IsValidPropertyMap(const PropertyMap& properties) {
    if (properties.size() > static_cast<size_t>(NET_MAX_PROPERTIES)) return false;
    for (const auto& [key, value] : properties) {
        if (!IsValidNetName(key) || !IsValidNetValue(value)) return false;
    }
    return true;
}

}  // namespace core
