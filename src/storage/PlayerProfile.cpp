/*
 * Gives the player's saved settings as typed values over the process-wide LocalStorage. The
 * getters for stored keys, isProfileInit aside, are not plain reads: when the key is absent they
 * store a default, so later reads find it present. Coins goes further and checks the balance,
 * converting or repairing what it finds. Nothing is cached here, so each call works on the store
 * as it is at that moment.
 */
#include "storage/PlayerProfile.h"

#include <charconv>

#include "core/Util.h"
#include "storage/LocalStorage.h"

namespace storage {

namespace {

// Fetched anew for each use, since Instance() may replace the store between calls.
LocalStorage& Store() { return LocalStorage::Instance(); }

// A decimal int32 and nothing else, or none.
std::optional<int> ParseWholeInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // "250" gives 250, while "250 ", "+250", "2.5" and "3000000000" give none.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

int IntWithDefault(const char* key, int iDefault) {
    if (!Store().HasKey(key)) Store().SetInt(key, iDefault);
    return Store().GetInt(key);
}

std::string StringWithDefault(const char* key, const char* defaultText) {
    // Only an absent key gets the default; stored empty text stays empty.
    if (!Store().HasKey(key)) Store().SetString(key, defaultText);
    return Store().GetStringOrDefault(key);
}

bool BoolWithDefault(const char* key, bool isDefault) {
    if (!Store().HasKey(key)) Store().SetBool(key, isDefault);
    return Store().GetBool(key);
}

}  // namespace

int PlayerProfile::Coins() {
    const char* key = LocalStorageKeys::COINS;
    if (!Store().HasKey(key)) {
        Store().SetInt(key, DEFAULT_COINS);
        return DEFAULT_COINS;
    }
    const auto isSound = [](int64_t coins) { return coins >= 0 && coins <= MAX_COINS; };
    // Read at full width, so that a value past 32 bits is seen for what it is, not wrapped.
    if (std::optional<int64_t> stored = Store().GetInt64(key)) {
        // An integer outside the range goes from here straight to the repair, as the text branch
        // is tried only when GetInt64 gives none.
        if (isSound(*stored)) return static_cast<int>(*stored);
    } else if (std::optional<std::string> text = Store().GetString(key); text && !text->empty()) {
        // An old build kept the balance as text: a sound number in text is taken.
        if (std::optional<int> parsed = ParseWholeInt(*text); parsed && isSound(*parsed)) {
            // Rewritten as an integer, so that the next call can take the branch above.
            Store().SetInt(key, *parsed);
            return *parsed;
        }
    }
    // Negative, fractional, past what a balance can reach, or not a number at all: damaged,
    // and repaired the same way whatever it was.
    Util::LogError("PlayerProfile: the stored coin balance is damaged; repaired to " + std::to_string(DEFAULT_COINS));
    Store().SetInt(key, DEFAULT_COINS);
    return DEFAULT_COINS;
}

// The range is not checked here: Coins does that on the next read and replaces an amount below 0
// or above MAX_COINS with DEFAULT_COINS, so callers have to pass one within it.
bool PlayerProfile::SetCoins(int iCoins) { return Store().SetInt(LocalStorageKeys::COINS, iCoins); }

std::string PlayerProfile::PlayerName() { return StringWithDefault(LocalStorageKeys::PLAYER_NAME, DEFAULT_PLAYER_NAME); }
void PlayerProfile::SetPlayerName(const std::string& name) { Store().SetString(LocalStorageKeys::PLAYER_NAME, name); }

int PlayerProfile::AvatarIndex() { return IntWithDefault(LocalStorageKeys::AVATAR_INDEX, DEFAULT_AVATAR_INDEX); }
void PlayerProfile::SetAvatarIndex(int iIndex) { Store().SetInt(LocalStorageKeys::AVATAR_INDEX, iIndex); }

bool PlayerProfile::IsShowRateUS() { return BoolWithDefault(LocalStorageKeys::IS_RATEUS, true); }
void PlayerProfile::SetIsShowRateUS(bool isShow) { Store().SetBool(LocalStorageKeys::IS_RATEUS, isShow); }

int PlayerProfile::RateUsShowAt() { return IntWithDefault(LocalStorageKeys::RATEUS_SHOW_AT, 1); }
void PlayerProfile::SetRateUsShowAt(int iAt) { Store().SetInt(LocalStorageKeys::RATEUS_SHOW_AT, iAt); }

int PlayerProfile::RateUsCout() { return IntWithDefault(LocalStorageKeys::RATEUS_COUT, 0); }
void PlayerProfile::SetRateUsCout(int iCount) { Store().SetInt(LocalStorageKeys::RATEUS_COUT, iCount); }

bool PlayerProfile::IsShowPrivacy() { return BoolWithDefault(IS_SHOW_PRIVACY_KEY, true); }
void PlayerProfile::SetIsShowPrivacy(bool isShow) { Store().SetBool(IS_SHOW_PRIVACY_KEY, isShow); }

bool PlayerProfile::isProfileInit() { return Store().GetBoolOrDefault(LocalStorageKeys::IS_PROFILE_INIT); }
void PlayerProfile::SetisProfileInit(bool isInit) { Store().SetBool(LocalStorageKeys::IS_PROFILE_INIT, isInit); }

// With no index stored, this writes DEFAULT_AVATAR_INDEX to the store as a side effect of
// AvatarIndex.
std::string PlayerProfile::AvatarName() { return AvatarNameOf(AvatarIndex()); }

std::string PlayerProfile::AvatarNameOf(int iAvatarIndex) {
    // A single digit is padded to two: 7 gives UserIcon_07 and 12 gives UserIcon_12.
    if (iAvatarIndex < 10) return "UserIcon_0" + std::to_string(iAvatarIndex);
    return "UserIcon_" + std::to_string(iAvatarIndex);
}

}  // namespace storage
