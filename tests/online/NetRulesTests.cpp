// What a peer may send: die values, token names, stakes and published player cards.

#include <gtest/gtest.h>

#include "online/NetRules.h"
#include "online/OnLineContainerScript.h"

namespace {

using online::NetRules;

TEST(NetRulesTests, DieValuesAndTokenNames) {
    // Each value is checked under both modes. isRoll is the verdict when zero is refused,
    // isEndOfTurn when it is allowed, so only the 0 row differs between them.
    struct Row { int iValue; bool isRoll; bool isEndOfTurn; };
    for (Row row : {Row{-1, false, false}, Row{0, false, true}, Row{1, true, true}, Row{6, true, true},
                    Row{7, false, false}, Row{255, false, false}}) {
        SCOPED_TRACE(row.iValue);
        EXPECT_EQ(NetRules::IsValidDie(row.iValue, NetRules::ZeroDie::Refused), row.isRoll);
        EXPECT_EQ(NetRules::IsValidDie(row.iValue, NetRules::ZeroDie::Allowed), row.isEndOfTurn);
    }
    for (const char* name : {"0", "1", "2", "3"}) EXPECT_TRUE(NetRules::IsValidGotuName(name)) << name;
    // "00" and " 1" would parse to numbers in range, so the check has to compare the exact text
    // and not a parsed value.
    for (const char* name : {"", "4", "-1", "00", "red", " 1"}) EXPECT_FALSE(NetRules::IsValidGotuName(name)) << name;
}

TEST(NetRulesTests, StakesArePositiveStepsOfSeventyWithinReach) {
    struct Row { long long lStake; bool isValid; };
    // 69 and 75 fail on the step. The last row, 2147483590, is a multiple of 70 that fits an int,
    // yet is refused because it lies above MAX_STAKE.
    for (Row row : {Row{70, true}, Row{140, true}, Row{NetRules::MAX_STAKE, true}, Row{0, false}, Row{-70, false},
                    Row{75, false}, Row{69, false}, Row{NetRules::MAX_STAKE + 70, false},
                    Row{0x7fffffffLL / 70 * 70, false}}) {
        SCOPED_TRACE(row.lStake);
        EXPECT_EQ(NetRules::IsValidStake(row.lStake), row.isValid);
    }
    // The winner's payout of a highest stake still fits an int.
    EXPECT_LT(static_cast<double>(NetRules::MAX_STAKE) * 1.8, 2147483647.0);
}

TEST(NetRulesTests, ArgumentsMustBeExactlyOneValueOfTheRightKind) {
    EXPECT_EQ(NetRules::IntArg({4}), 4);
    EXPECT_EQ(NetRules::IntArg({4.0f}), 4);  // integral numbers may travel as floats
    EXPECT_FALSE(NetRules::IntArg({4.5f}));
    // Text is not converted, even when it spells a number, and the refusal is an empty result,
    // distinct from a valid 0.
    EXPECT_FALSE(NetRules::IntArg({std::string("4")}));
    EXPECT_FALSE(NetRules::IntArg({}));
    EXPECT_FALSE(NetRules::IntArg({4, 5}));
    EXPECT_EQ(NetRules::StringArg({std::string("2")}), "2");
    EXPECT_FALSE(NetRules::StringArg({2}));
}

TEST(NetRulesTests, PlayerCardsFallBackOnBadProperties) {
    NetRules::PlayerCard good = NetRules::CardOf({{"name", std::string("Ann")}, {"coinValues", 210}, {"avatarIndex", 16}});
    EXPECT_EQ(good.name, "Ann");
    EXPECT_EQ(good.iStake, 210);
    EXPECT_EQ(good.iAvatarIndex, 16);
    // Every property here is unusable: a number as the name, a stake off the step of 70, an avatar
    // one past the accepted 16. Each gets its default and the card is still returned.
    NetRules::PlayerCard bad = NetRules::CardOf({{"name", 5}, {"coinValues", 71}, {"avatarIndex", 17}});
    EXPECT_EQ(bad.name, "");
    EXPECT_EQ(bad.iStake, 70);
    EXPECT_EQ(bad.iAvatarIndex, 1);
}

TEST(NetRulesTests, RewardLabelTruncatesEachPrize) {
    using online::OnLineContainerScript;
    EXPECT_EQ(OnLineContainerScript::RewardText(2, 70), "1st : 126 , 2nd : 0 ");
    EXPECT_EQ(OnLineContainerScript::RewardText(3, 70), "1st : 119 , 2nd : 35 , 3th : 0 ");
    // Second place is 1.05 times the stake: 73.5 is cut to 73.
    EXPECT_EQ(OnLineContainerScript::RewardText(4, 70), "1st : 112 , 2nd : 73 , 3th : 35 , 4th : 0 ");
    // Here 1.05 * 420 is 441 on paper, but the expected 440 pins a floating-point product just
    // below it, then truncated. Rounding or integer arithmetic would change this label.
    EXPECT_EQ(OnLineContainerScript::RewardText(4, 420), "1st : 672 , 2nd : 440 , 3th : 210 , 4th : 0 ");
    // A player count without a prize table gives an empty label.
    EXPECT_EQ(OnLineContainerScript::RewardText(5, 70), "");
}

}  // namespace
