// The die's counts: faces, sixes and the longest wait for a six, their stored form, and stored
// totals that survive a damaged record by starting again.
#include <gtest/gtest.h>

#include <vector>

#include "match/DiceStats.h"
#include "platform/headless/Harness.h"
#include "storage/LocalStorage.h"

namespace match {
namespace {

// Each row gives the rolls and the sixes, longest wait and current wait they must leave. For 1, 2,
// 6, 3 the wait climbs to 2, the six sets it back to 0 while the longest stays 2, and the 3 starts
// a new wait of 1.
TEST(DiceTallyTests, CountsFacesSixesAndTheLongestWaitForASix) {
    struct Row { std::vector<int> rolls; int iSixes, iLongestWait, iWait; };
    for (const Row& row : {Row{{}, 0, 0, 0}, Row{{6, 6}, 2, 0, 0}, Row{{1, 2, 6, 3}, 1, 2, 1},
                           Row{{3, 3, 3, 6, 1, 6}, 2, 3, 0}, Row{{6, 2, 2, 2, 2}, 1, 4, 4},
                           Row{{0, 9, -1, 2}, 0, 1, 1}}) {
        SCOPED_TRACE(::testing::PrintToString(row.rolls));
        DiceTally tally;
        for (int face : row.rolls) tally.Add(face);
        EXPECT_EQ(tally.iSixes, row.iSixes);
        // With the default die the waited-for count and the count of face 6 are the same number;
        // the next test shows a die where they part.
        EXPECT_EQ(tally.arrFaces[6], row.iSixes);
        EXPECT_EQ(tally.iLongestWait, row.iLongestWait);
        EXPECT_EQ(tally.iWait, row.iWait);
        int iCounted = 0;
        for (int face : row.rolls) iCounted += face >= 1 && face <= DiceTally::MAX_FACE ? 1 : 0;
        // In the last row only the 2 is on the die, so iRolls and the wait are both 1: a refused
        // face must not lengthen the wait either.
        EXPECT_EQ(tally.iRolls, iCounted) << "faces off the die are not counted";
    }
}

// On the 5 x 5 board's die a waiting token is brought in by a 1, a 4 or an 8: those are counted
// and waited for, and a stored record is checked against them.
TEST(DiceTallyTests, TheFiveByFiveDieWaitsForAOneFourOrEight) {
    struct Row { std::vector<int> rolls; int iWaitedFor, iLongestWait, iWait; };
    // In the last row the 8 ends the wait and the 2, 3, 3 and 6 then build it up to 4, as a 6
    // means nothing special on this die.
    for (const Row& row : {Row{{2, 3, 2, 1}, 1, 3, 0}, Row{{4, 8, 1}, 3, 0, 0}, Row{{8, 2, 3, 3, 6}, 1, 4, 4}}) {
        SCOPED_TRACE(::testing::PrintToString(row.rolls));
        DiceTally tally;
        for (int face : row.rolls) tally.Add(face, DieFaces::Orvin());
        // Despite its name, iSixes counts the faces this die waits for, so 4, 8, 1 gives 3.
        EXPECT_EQ(tally.iSixes, row.iWaitedFor);
        EXPECT_EQ(tally.iLongestWait, row.iLongestWait);
        EXPECT_EQ(tally.iWait, row.iWait);
        EXPECT_EQ(DiceTally::FromText(tally.ToText(), DieFaces::Orvin()), tally);
        // The last row is left out here: it has one 8 and one 6, so its waited-for count happens
        // to equal its count of face 6.
        if (row.iWaitedFor != tally.arrFaces[6]) {
            EXPECT_FALSE(DiceTally::FromText(tally.ToText()).has_value()) << "read as a six-sided die's record";
        }
    }
}

TEST(DiceTallyTests, StoredFormRoundTripsAndDamageIsRefused) {
    DiceTally tally;
    for (int face : {1, 6, 4, 4, 8, 2, 5, 3}) tally.Add(face);
    EXPECT_EQ(DiceTally::FromText(tally.ToText()), tally);
    // An empty tally has a text of its own, while the empty string below is refused, so "no rolls
    // yet" and "nothing stored" stay apart.
    EXPECT_EQ(DiceTally::FromText(DiceTally{}.ToText()), DiceTally{});
    // Rows vary the leading number, the count of values (eleven is right), the sign and stray
    // characters. The last two hold eleven plain numbers and are refused for how those fit
    // together.
    for (const char* damaged : {"", "1:", "2:1,0,0,0,0,0,0,0,0,0,0", "1:1,0,0,0,0,0,0,0,0,0",
                                "1:1,0,0,0,0,0,0,0,0,0,0,0", "1:1,0,0,0,0,0,0,0,1,1,0", "1:-1,0,0,0,0,0,0,0,0,0,0",
                                "1:1,0,0,0,0,0,0,0,0,0,x", "1:1,,0,0,0,0,0,0,0,0,0", "1:1,0,0,0,0,1,0,0,0,0,0 ",
                                "1:1,0,0,0,0,0,0,0,0,5,0", "1:3,0,0,0,0,0,0,0,0,1,2"}) {
        SCOPED_TRACE(damaged);
        EXPECT_FALSE(DiceTally::FromText(damaged).has_value());
    }
}

TEST(DiceStatsTests, OwnPlayersRollsAddUpInTheStoreAndADamagedRecordStartsAgain) {
    platform::Harness harness;
    DiceStats first;
    first.Record("red", 6, true);
    first.Record("red", 2, true);
    first.Record("green", 6, false);  // a computer seat: this match only
    DiceStats second;
    second.Record("red", 3, true);
    EXPECT_EQ(DiceStats::StoredTotals().iRolls, 3);
    EXPECT_EQ(DiceStats::StoredTotals().iSixes, 1);
    // The longest wait runs on across objects: the 2 came from the first DiceStats and the 3 from
    // the second, which alone would give only 1.
    EXPECT_EQ(DiceStats::StoredTotals().iLongestWait, 2);
    ASSERT_NE(first.Find("green"), nullptr);
    EXPECT_EQ(first.Find("green")->iSixes, 1);
    EXPECT_EQ(second.Find("green"), nullptr);
    EXPECT_EQ(second.Seats().size(), 1u);

    storage::LocalStorage::Instance().SetString(DiceStats::STORE_KEY, "1:7,7,7");
    EXPECT_EQ(DiceStats::StoredTotals(), DiceTally{});
    second.Record("red", 5, true);
    EXPECT_EQ(DiceStats::StoredTotals().iRolls, 1) << "counting starts again over the damaged record";
    storage::LocalStorage::Instance().SetInt(DiceStats::STORE_KEY, 12);  // a value of another kind
    EXPECT_EQ(DiceStats::StoredTotals(), DiceTally{});

    // Each kind of die keeps its own totals.
    DiceStats orvin(DieFaces::Orvin());
    orvin.Record("red", 8, true);
    orvin.Record("red", 2, true);
    EXPECT_EQ(DiceStats::StoredTotals(DieFaces::Orvin()).iRolls, 2);
    EXPECT_EQ(DiceStats::StoredTotals(DieFaces::Orvin()).iSixes, 1);
    // The default die's key still holds the number 12, so its totals read as empty; the two Orvin
    // rolls went elsewhere.
    EXPECT_EQ(DiceStats::StoredTotals(), DiceTally{});
}

}  // namespace
}  // namespace match
