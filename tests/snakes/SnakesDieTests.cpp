// The biased die: the shrinking free-1 range, its reset, and the guarantee of a 1 by the
// thirteenth roll of a waiting token, over scripted and over many seeded draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>

#include "engine/Random.h"
#include "snakes/SnakesDie.h"

namespace snakes {
namespace {

// Draws that never give a 1 of their own accord: the largest r, then a six.
int Stingy(int a, int b) { return a == 1 ? 6 : b - 1; }

TEST(SnakesDieTests, WaitingRangeShrinksByFiveUntilTheThirteenthRollForcesAOne) {
    SnakesDie die;
    for (int roll = 1; roll <= 12; ++roll) {
        SCOPED_TRACE(roll);
        EXPECT_EQ(die.iRandomMaxRank, 70 - 5 * (roll - 1));
        EXPECT_EQ(die.BuildUpChaalNumber(1, Stingy), 6);
    }
    EXPECT_EQ(die.iRandomMaxRank, 10);
    EXPECT_EQ(die.BuildUpChaalNumber(1, Stingy), 1) << "no draw in a range of 10 can exceed 10";
    EXPECT_EQ(die.iRandomMaxRank, 70) << "a 1 restores the full range";
}

TEST(SnakesDieTests, ScriptedDrawsPickTheBranch) {
    struct Row {
        const char* what;
        std::deque<int> draws;
        int iValue;
        int iRankAfter;
    };
    Row rows[] = {
        {"a small r is a free 1", {10}, 1, 70},
        {"a large r then a 1 is a 1", {11, 1}, 1, 70},
        {"a large r then a 4 is a 4", {69, 4}, 4, 65},
    };
    for (Row& row : rows) {
        SCOPED_TRACE(row.what);
        SnakesDie die;
        auto scripted = [&row](int, int) {
            int v = row.draws.front();
            row.draws.pop_front();
            return v;
        };
        EXPECT_EQ(die.BuildUpChaalNumber(1, scripted), row.iValue);
        EXPECT_EQ(die.iRandomMaxRank, row.iRankAfter);
        EXPECT_TRUE(row.draws.empty());
    }
}

TEST(SnakesDieTests, ATokenOnTheBoardRollsFairAndLeavesTheRangeAlone) {
    engine::RandomGenerator generator(99);
    auto random = [&generator](int a, int b) { return generator.Range(a, b); };
    SnakesDie die;
    die.iRandomMaxRank = 35;
    std::map<int, int> counts;
    constexpr int ROLLS = 60000;
    for (int i = 0; i < ROLLS; ++i) counts[die.BuildUpChaalNumber(0, random)] += 1;
    EXPECT_EQ(die.iRandomMaxRank, 35);
    ASSERT_EQ(counts.size(), 6u);
    for (auto [value, count] : counts) {
        EXPECT_GE(value, 1);
        EXPECT_LE(value, 6);
        EXPECT_NEAR(count, ROLLS / 6, ROLLS / 60) << value;  // within 10 % of fair
    }
}

TEST(SnakesDieTests, OverManySeedsAWaitingTokenNeverWaitsMoreThanThirteenRolls) {
    int iLongest = 0;
    int iOnes = 0;
    int iRolls = 0;
    for (uint64_t seed = 1; seed <= 2000; ++seed) {
        engine::RandomGenerator generator(seed);
        auto random = [&generator](int a, int b) { return generator.Range(a, b); };
        SnakesDie die;
        // Twenty entries in a row, as if the token were sent back to wait each time.
        for (int entry = 0; entry < 20; ++entry) {
            int iWait = 0;
            int v = 0;
            do {
                v = die.BuildUpChaalNumber(1, random);
                ASSERT_GE(v, 1);
                ASSERT_LE(v, 6);
                ++iWait;
                ++iRolls;
            } while (v != 1 && iWait < 100);
            ++iOnes;
            iLongest = std::max(iLongest, iWait);
            EXPECT_EQ(die.iRandomMaxRank, 70);
        }
    }
    EXPECT_LE(iLongest, 13);
    EXPECT_EQ(iLongest, 13) << "over 40000 entries the longest wait reaches the bound";
    // A 1 comes far more often than a fair die's one in six while the token waits.
    EXPECT_GT(static_cast<double>(iOnes) / iRolls, 0.25);
}

}  // namespace
}  // namespace snakes
