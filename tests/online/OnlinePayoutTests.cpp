// The results' money rules: place, factor, winnings and the texts, with the worked figures.

#include <gtest/gtest.h>

#include "online/OnlinePayout.h"

namespace online {
namespace {

using Names = std::vector<std::string>;

// Each row runs the same chain: a finishing list gives a place, and the place and player count
// then decide text, coins and flight. Paid amounts scale with the stake: 126 of 70 is 1.8 times
// for first of two, 112 of 70 is 1.6 times for first of four.
TEST(OnlinePayoutTests, WorkedFiguresOfThePayout) {
    struct Row {
        int iStake;
        Names list;
        const char* placeText;
        const char* winningsText;
        int iWinnings;
        bool isCoinFlight;
    };
    // The two second-of-four rows pin the rounding together: a factor of exactly 1.05 with the
    // fraction dropped would give 73 for a stake of 70 but 441 for 420, where 440 is expected.
    const Row rows[] = {
        {70, {"me", "b"}, "1st : winner", "You won 126's Coins.", 126, true},
        {70, {"a", "me", "c", "d"}, "2nd : winner", "You won 73's coins.", 73, true},
        {420, {"a", "me", "c", "d"}, "2nd : winner", "You won 440's coins.", 440, true},
        {70, {"a", "b", "me"}, "3th : winner", "You won 0's coins.", 0, false},
        {70, {"a", "me"}, "2nd : winner", "You won 0's coins.", 0, false},
        {70, {"a", "b", "c", "me"}, "4th: looser", "You won 0's coins.", 0, false},
        {100, {"a", "me", "c"}, "2nd : winner", "You won 50's coins.", 50, true},
        {70, {"a", "b", "me", "d"}, "3th : winner", "You won 35's coins.", 35, true},
        {70, {"me", "b", "c", "d"}, "1st : winner", "You won 112's Coins.", 112, true},
        // One name is a win whatever the name.
        {70, {"somebody"}, "1st : winner", "You won 126's Coins.", 126, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.iStake) + " " + std::to_string(row.list.size()) + " " + row.placeText);
        int iPlayers = static_cast<int>(row.list.size());
        int iPlace = OnlinePayout::Place(row.list, "me");
        // The place text depends on the place alone, so third of three, which pays 0, and third of
        // four, which pays 35, read the same.
        EXPECT_EQ(OnlinePayout::PlaceText(iPlace), row.placeText);
        EXPECT_EQ(OnlinePayout::WinningsText(row.iStake, iPlayers, iPlace), std::optional<std::string>(row.winningsText));
        EXPECT_EQ(OnlinePayout::Winnings(row.iStake, iPlayers, iPlace), row.iWinnings);
        EXPECT_EQ(OnlinePayout::IsCoinFlight(iPlayers, iPlace), row.isCoinFlight);
    }
}

// A missing name yields the list's size, which is why the lone "somebody" above counts as first
// and an empty list gives 0.
TEST(OnlinePayoutTests, PlaceTakesTheFirstMatchingNameAndTheLastPlaceWhenMissing) {
    EXPECT_EQ(OnlinePayout::Place({"a", "me", "me", "d"}, "me"), 2);
    EXPECT_EQ(OnlinePayout::Place({"a", "b", "c"}, "me"), 3);
    EXPECT_EQ(OnlinePayout::Place({}, "me"), 0);
}

TEST(OnlinePayoutTests, NoFactorPaysNothingAndLeavesTheLabel) {
    // Five names cannot come from a room of four; an empty list has no place.
    for (auto [iPlayers, iPlace] : {std::pair{5, 1}, std::pair{0, 0}, std::pair{2, 3}}) {
        SCOPED_TRACE(std::to_string(iPlayers) + "/" + std::to_string(iPlace));
        EXPECT_EQ(OnlinePayout::Winnings(420, iPlayers, iPlace), 0);
        // Winnings of 0 also occur for a valid losing place, which still has a text; only the
        // empty optional tells the two cases apart.
        EXPECT_EQ(OnlinePayout::WinningsText(420, iPlayers, iPlace), std::nullopt);
    }
}

}  // namespace
}  // namespace online
