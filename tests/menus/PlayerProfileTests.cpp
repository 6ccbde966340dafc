/*
 * Checks how the stored player profile reads back: defaults, avatar names, flags and damaged coin
 * values. The fixture gives a test its own harness and resets storage before and after it. The
 * tests write through PlayerProfile or straight into the harness preferences and read from the
 * other side, so the stored key is covered as well as the returned value.
 */
#include <gtest/gtest.h>

#include "platform/headless/Harness.h"
#include "storage/LocalStorage.h"
#include "storage/PlayerProfile.h"

namespace {

using storage::PlayerProfile;

class PlayerProfileTests : public ::testing::Test {
protected:
    PlayerProfileTests() { storage::LocalStorage::ResetInstance(); }
    ~PlayerProfileTests() override { storage::LocalStorage::ResetInstance(); }
    platform::Harness harness;
};

TEST_F(PlayerProfileTests, AFreshDeviceReadsTheDefaultsAndKeepsThem) {
    EXPECT_EQ(PlayerProfile::Coins(), 700);
    // The fallback here is 0, so getting 700 proves that the read above stored the default.
    EXPECT_EQ(harness.Prefs().GetInt("COINS", 0), 700);
    EXPECT_EQ(PlayerProfile::PlayerName(), "Ludo Parvel");
    EXPECT_EQ(PlayerProfile::AvatarName(), "UserIcon_01");
    EXPECT_EQ(harness.Prefs().GetInt("AVATAR_INDEX", 0), 1);
    EXPECT_TRUE(PlayerProfile::IsShowRateUS());
    EXPECT_EQ(PlayerProfile::RateUsShowAt(), 1);
    EXPECT_EQ(PlayerProfile::RateUsCout(), 0);
    EXPECT_TRUE(PlayerProfile::IsShowPrivacy());
    EXPECT_FALSE(PlayerProfile::isProfileInit());
    // Reading this flag must not store its default, unlike the coin balance.
    EXPECT_FALSE(harness.Prefs().HasKey("IS_PROFILE_INIT"));
}

TEST_F(PlayerProfileTests, AvatarNamesPadBelowTen) {
    struct Row { int iIndex; const char* name; };
    for (Row row : {Row{1, "UserIcon_01"}, Row{9, "UserIcon_09"}, Row{10, "UserIcon_10"}, Row{23, "UserIcon_23"}}) {
        SCOPED_TRACE(row.iIndex);
        PlayerProfile::SetAvatarIndex(row.iIndex);
        EXPECT_EQ(PlayerProfile::AvatarName(), row.name);
    }
}

TEST_F(PlayerProfileTests, TheDefaultAppliesOnlyWhileTheKeyIsAbsent) {
    EXPECT_TRUE(PlayerProfile::SetCoins(0));
    // A stored 0 is a real balance and must not turn back into 700.
    EXPECT_EQ(PlayerProfile::Coins(), 0);
    EXPECT_TRUE(PlayerProfile::SetCoins(1250));
    EXPECT_EQ(PlayerProfile::Coins(), 1250);
}

TEST_F(PlayerProfileTests, OnlyAStoredOneIsTrue) {
    harness.Prefs().SetInt("IS_RATEUS", 2);
    // A plain nonzero check would take 2 as true.
    EXPECT_FALSE(PlayerProfile::IsShowRateUS());
    harness.Prefs().SetInt("IS_PROFILE_INIT", 1);
    EXPECT_TRUE(PlayerProfile::isProfileInit());
}

TEST_F(PlayerProfileTests, ACoinBalanceStoredAsTextNeverBecomesZero) {
    struct Row { const char* stored; int iCoins; };
    // The text must be a number as a whole: "850" gives 850, while "12abc" and "-5" fall back to
    // 700.
    for (Row row : {Row{"not a number", 700}, Row{"850", 850}, Row{"12abc", 700}, Row{"", 700}, Row{"-5", 700}}) {
        SCOPED_TRACE(row.stored);
        harness.Prefs().DeleteKey("COINS");
        harness.Prefs().SetString("COINS", row.stored);
        EXPECT_EQ(PlayerProfile::Coins(), row.iCoins);
        EXPECT_EQ(PlayerProfile::Coins(), row.iCoins);  // and it stays repaired
    }
}

}  // namespace
