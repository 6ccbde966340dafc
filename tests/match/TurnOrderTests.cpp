/*
 * Checks plain rules with direct calls, so no harness or scene is needed. The turn order is worked
 * out from a list of finished flags, one per seat, and an index into it. The panel rules turn a
 * place, a number of players or a stake into the words and heights the panels show.
 */
#include "match/TurnOrder.h"

#include <gtest/gtest.h>

#include "match/PanelRules.h"

namespace match {
namespace {

TEST(TurnOrderTests, PassesAlongTheListSkippingFinishedSeats) {
    using A = TurnOrder::Advance;
    // Next starts looking after the index and Stay at the index itself. With seats 0 and 2
    // finished, moving on from 3 wraps to 0, skips it and gives 1; with nobody left the result is
    // -1.
    struct Row { std::vector<bool> finished; int iIndex; A advance; int iNext; };
    const Row rows[] = {
        {{false, false, false}, 0, A::Next, 1},
        {{false, false, false}, 2, A::Next, 0},
        {{false, true, false}, 0, A::Next, 2},
        {{false, true, true, false}, 0, A::Next, 3},
        {{true, false, true, false}, 3, A::Next, 1},
        // after a removal the seat that moved into the index plays, wrapping past the end
        {{false, false}, 1, A::Stay, 1},
        {{false, false}, 2, A::Stay, 0},
        {{true, true}, 0, A::Next, -1},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(TurnOrder::NextIndex(row.finished, row.iIndex, row.advance), row.iNext);
    }
}

TEST(TurnOrderTests, TheMatchEndsWithOneSeatLeft) {
    EXPECT_FALSE(TurnOrder::IsMatchOver({false, false, true}));
    EXPECT_TRUE(TurnOrder::IsMatchOver({true, false, true}));
    EXPECT_TRUE(TurnOrder::IsMatchOver({false}));
}

TEST(PanelRulesTests, StatusesAndHeights) {
    // Places count from 0 and only the last one loses, except that a player alone still wins.
    EXPECT_EQ(PanelRules::RowStatus(0, 1), "Winner");
    EXPECT_EQ(PanelRules::RowStatus(0, 4), "Winner");
    EXPECT_EQ(PanelRules::RowStatus(2, 4), "Winner");
    EXPECT_EQ(PanelRules::RowStatus(3, 4), "Looser");
    EXPECT_EQ(PanelRules::RowStatus(1, 2), "Looser");
    struct Row { int n; float fPodium; float fPause; bool isRows; };
    for (Row row : {Row{4, 760, 1090, true}, Row{3, 660, 990, true}, Row{2, 560, 600, false}, Row{1, 460, 600, false}}) {
        EXPECT_EQ(PanelRules::PodiumHeight(row.n), row.fPodium) << row.n;
        EXPECT_EQ(PanelRules::PauseHeight(row.n), row.fPause) << row.n;
        EXPECT_EQ(PanelRules::IsPauseListingRows(row.n), row.isRows) << row.n;
    }
}

TEST(PanelRulesTests, StakePrizesAreTruncatedShares) {
    EXPECT_EQ(PanelRules::EntryText(70), "your Entry amount : 70");
    // Texts are compared whole, line breaks and end spaces included. Two stakes of 100 pay 180 to
    // the first.
    EXPECT_EQ(PanelRules::PrizeText(100, 2), "1st : 180 , 2nd : 0 ");
    EXPECT_EQ(PanelRules::PrizeText(100, 3), "1st : 170 \n 2nd : 50 , 3th : 0 ");
    EXPECT_EQ(PanelRules::PrizeText(70, 4), "1st : 112 , 2nd : 73 \n 3th : 35 , 4th : 0 ");
}

}  // namespace
}  // namespace match
