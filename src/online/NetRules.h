// What a peer may send in an online match, checked where it enters: die values, token names,
// stakes, emoji names and the published player properties. Plain rules, no engine or network.
#pragma once

#include <optional>
#include <string>

#include "core/IMultiplayerService.h"

namespace online {

class NetRules {
public:
    static constexpr int BET_VALUES = 70;  // the first stake and the stake step
    // The highest stake a profile can hold: the winner's 1.8 times the stake must still fit a
    // balance, so the cap is the largest step below half the int range.
    static constexpr int MAX_STAKE = (0x7fffffff / 2) / BET_VALUES * BET_VALUES;
    static constexpr int AVATAR_COUNT = 16;

    // 1 to 6; 0 too where it stands for a turn lost to the timer (the end-of-turn message).
    enum class ZeroDie { Refused, Allowed };
    static bool IsValidDie(int iValue, ZeroDie zero);
    static bool IsValidGotuName(const std::string& name);  // "0" to "3"
    static bool IsValidStake(long long lStake);             // a positive step within MAX_STAKE
    static bool IsValidEmojiName(const std::string& name);  // a short printable name

    // The single argument of a call as an int or a string, when it is exactly that.
    static std::optional<int> IntArg(const core::NetArgs& args);
    static std::optional<std::string> StringArg(const core::NetArgs& args);

    // What the lobby shows of a player, from the published properties; bad or missing values
    // fall back to a blank name, the first stake and the first avatar.
    struct PlayerCard {
        std::string name;
        int iStake = BET_VALUES;
        int iAvatarIndex = 1;
    };
    static PlayerCard CardOf(const core::PropertyMap& properties);
};

}  // namespace online
