/*
 * Checks single values and call arguments against fixed ranges, and turns published properties
 * into a card on which a field that fails its check keeps its default.
 */
#include "online/NetRules.h"

#include <cmath>

namespace online {

bool NetRules::IsValidDie(int iValue, ZeroDie zero) {
    if (iValue == 0) return zero == ZeroDie::Allowed;
    return iValue >= 1 && iValue <= 6;
}

bool NetRules::IsValidGotuName(const std::string& name) {
    // The length is tested first, so an empty name is never indexed and "03" is refused.
    return name.size() == 1 && name[0] >= '0' && name[0] <= '3';
}

bool NetRules::IsValidStake(long long lStake) {
    // With a step of 70, 140 passes and 100 fails. The lower bound is needed for 0 and -70, which
    // the remainder test alone would accept.
    return lStake >= BET_VALUES && lStake <= MAX_STAKE && lStake % BET_VALUES == 0;
}

bool NetRules::IsValidEmojiName(const std::string& name) {
    if (name.empty() || name.size() > 32) return false;
    for (char c : name) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and names
        // with UTF-8 letters would be refused.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    }
    return true;
}

std::optional<int> NetRules::IntArg(const core::NetArgs& args) {
    if (args.size() != 1) return std::nullopt;
    if (const int* value = std::get_if<int>(&args[0])) return *value;
    // An integral number may come as a float; anything else is not an int.
    if (const float* value = std::get_if<float>(&args[0])) {
        // 3.0 becomes 3, while 3.5 and NaN are refused. The size limit keeps the cast inside the
        // int range, beyond which its result is undefined.
        if (std::isfinite(*value) && std::floor(*value) == *value && std::fabs(*value) < 2.0e9f) {
            return static_cast<int>(*value);
        }
    }
    return std::nullopt;
}

std::optional<std::string> NetRules::StringArg(const core::NetArgs& args) {
    if (args.size() != 1) return std::nullopt;
    if (const std::string* value = std::get_if<std::string>(&args[0])) return *value;
    return std::nullopt;
}

NetRules::PlayerCard NetRules::CardOf(const core::PropertyMap& properties) {
    PlayerCard card;
    if (auto it = properties.find("name"); it != properties.end()) {
        if (const std::string* name = std::get_if<std::string>(&it->second)) card.name = *name;
    }
    if (auto it = properties.find("coinValues"); it != properties.end()) {
        // Wrapping the value as a one-element argument list reuses IntArg, so 140.0 is read as
        // 140. A stake of 100 fails the check and leaves the default of 70.
        std::optional<int> stake = IntArg({it->second});
        if (stake && IsValidStake(*stake)) card.iStake = *stake;
    }
    if (auto it = properties.find("avatarIndex"); it != properties.end()) {
        std::optional<int> avatar = IntArg({it->second});
        if (avatar && *avatar >= 1 && *avatar <= AVATAR_COUNT) card.iAvatarIndex = *avatar;
    }
    return card;
}

}  // namespace online
