// The player's persistent identity and wallet: coins, nickname, avatar, the rate-prompt pacing,
// the privacy-notice flag and the set-up flag, read from and written to LocalStorage on every
// access, plus three hand-over fields of the play-with-friends choice. Storage and core only.
#pragma once

#include <cstdint>

#include <optional>
#include <string>

namespace storage {

// The store keys of the profile; each text equals its own name.
struct LocalStorageKeys {
    static constexpr const char* COINS = "COINS";
    static constexpr const char* PLAYER_NAME = "PLAYER_NAME";
    static constexpr const char* IS_RATEUS = "IS_RATEUS";
    static constexpr const char* RATEUS_SHOW_AT = "RATEUS_SHOW_AT";
    static constexpr const char* RATEUS_COUT = "RATEUS_COUT";
    static constexpr const char* AVATAR_INDEX = "AVATAR_INDEX";
    static constexpr const char* IS_PROFILE_INIT = "IS_PROFILE_INIT";
};

// Static only. A property with a default writes it into the store the first time it is read
// on a device, so from then on its key always exists. Nothing is cached and nothing is
// validated here: callers check balances and names.
class PlayerProfile {
public:
    PlayerProfile() = delete;

    static constexpr int DEFAULT_COINS = 700;
    // The largest balance there can be: the balance is a 32-bit int.
    static constexpr int64_t MAX_COINS = INT32_MAX;
    static constexpr const char* DEFAULT_PLAYER_NAME = "Ludo Parvel";
    static constexpr int DEFAULT_AVATAR_INDEX = 1;
    static constexpr const char* IS_SHOW_PRIVACY_KEY = "IsShowPrivacy";

    // [SECTION] Persisted properties
    // A stored balance that is negative, not a whole number or over MAX_COINS is damaged: it is
    // logged and repaired to DEFAULT_COINS, whatever it was.
    static int Coins();
    // False when the balance could not be stored (the stored balance stays as it was).
    static bool SetCoins(int iCoins);
    static std::string PlayerName();
    static void SetPlayerName(const std::string& name);
    static int AvatarIndex();
    static void SetAvatarIndex(int iIndex);
    static bool IsShowRateUS();
    static void SetIsShowRateUS(bool isShow);
    static int RateUsShowAt();
    static void SetRateUsShowAt(int iAt);
    static int RateUsCout();
    static void SetRateUsCout(int iCount);
    static bool IsShowPrivacy();
    static void SetIsShowPrivacy(bool isShow);
    // False while the key is absent; reading writes nothing.
    static bool isProfileInit();
    static void SetisProfileInit(bool isInit);

    // "UserIcon_" and the avatar index, padded to two digits below 10 (UserIcon_07, UserIcon_23).
    static std::string AvatarName();
    static std::string AvatarNameOf(int iAvatarIndex);

    // [SECTION] Process-lifetime hand-over to the online lobby (never stored)
    static inline std::optional<std::string> RoomCode;  // none until a friends screen sets one
    static inline bool IsFriendMode = true;
    static inline bool IsCreateRoom = true;
};

}  // namespace storage
