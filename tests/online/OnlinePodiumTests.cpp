// The online results screen in a match: reached when the last opponent leaves, the payout
// into the profile exactly once, closing and leaving the room, the rate prompt after a win,
// and the home button.

#include <gtest/gtest.h>

#include "menus/RateUsScript.h"
#include "OnlineMatchFixture.h"
#include "online/OnlinePodiumScreen.h"

namespace onlinetest {
namespace {

class OnlinePodiumTest : public OnlineMatchTest {
protected:
    online::OnlinePodiumScreen* Podium() const { return dynamic_cast<online::OnlinePodiumScreen*>(game->onlinePodiumScreen); }
    bool IsRateShown() const { return Podium()->rateUsScript->IsPromptShowing(); }

    // The only opponent leaves: the local player is the last one in, and wins.
    void OpponentLeaves() {
        Seat(1)->RemodeOnlinePlayer(2);
        harness->Frame();
    }
};

TEST_F(OnlinePodiumTest, TheLastOpponentLeavingWinsTheMatchAndPaysOnce) {
    OpenMatch(1);
    int iCoins = storage::PlayerProfile::Coins();
    OpponentLeaves();
    harness->Advance(2.9);
    EXPECT_FALSE(Podium()->ActiveSelf());
    harness->Advance(0.2);
    ASSERT_TRUE(Podium()->ActiveSelf());
    EXPECT_EQ(Podium()->lbl_Pos->Text(), "1st : winner");
    EXPECT_EQ(Podium()->lbl_PosMsg->Text(), "You won 126's Coins.");
    EXPECT_FALSE(Seat(0)->ActiveInHierarchy()) << "the seats do not cover the lowered board";
    EXPECT_EQ(storage::PlayerProfile::Coins(), iCoins + 126);

    // Shown again, or the end of the match reported twice: nothing more is paid.
    Podium()->UpdatePodiumRank(storage::Settings::get().arrWinnerList);
    game->RemodePlayer(LOCAL_NAME);
    harness->Advance(4.0);
    EXPECT_EQ(storage::PlayerProfile::Coins(), iCoins + 126);
}

TEST_F(OnlinePodiumTest, TheRoomClosesAtOnceAndIsLeftAfterFourSecondsWithTheRatePromptOnAWin) {
    OpenMatch(1);
    OpponentLeaves();
    harness->Advance(3.05);
    ASSERT_TRUE(Podium()->ActiveSelf());
    harness->Frames(2);
    ASSERT_NE(service->CurrentRoom(), nullptr);
    EXPECT_FALSE(service->CurrentRoom()->isOpen);
    EXPECT_FALSE(service->CurrentRoom()->isVisible);
    harness->Advance(3.85);
    EXPECT_TRUE(service->InRoom());
    EXPECT_FALSE(IsRateShown());
    harness->Advance(0.2);
    EXPECT_FALSE(service->InRoom());
    EXPECT_TRUE(IsRateShown());  // the first offer of a fresh profile shows
}

TEST_F(OnlinePodiumTest, NoRatePromptAndNoCoinsForALoss) {
    OpenMatch(2);
    ASSERT_NE(Podium(), nullptr);
    int iCoins = storage::PlayerProfile::Coins();
    Podium()->SetActive(true);
    Podium()->UpdatePodiumRank({"Bruno", "Chen", LOCAL_NAME});
    EXPECT_EQ(Podium()->lbl_Pos->Text(), "3th : winner");
    EXPECT_EQ(Podium()->lbl_PosMsg->Text(), "You won 0's coins.");
    harness->Advance(5.0);
    EXPECT_EQ(storage::PlayerProfile::Coins(), iCoins);
    EXPECT_FALSE(IsRateShown());
    EXPECT_EQ(harness->FindDeep("FlyingCoin"), nullptr);
}

TEST_F(OnlinePodiumTest, SevenCoinsFlyToTheBalanceAndAreGoneWhenTheLastArrives) {
    OpenMatch(1);
    Podium()->SetActive(true);
    Podium()->UpdatePodiumRank({LOCAL_NAME, "Bruno"});
    auto coins = [&] { return static_cast<int>(Podium()->m_CoinEndPoint->Children().size()); };
    harness->Advance(0.95);
    EXPECT_EQ(coins(), 0);
    harness->Advance(0.1);
    EXPECT_EQ(coins(), 7);
    harness->Advance(0.46);  // 1.51 s: the quickest coin landed and went at 1.45 s
    EXPECT_EQ(coins(), 6);
    harness->Advance(1.1);  // 2.61 s: the slowest is still on its way until 2.65 s
    EXPECT_EQ(coins(), 1);
    harness->Advance(0.1);
    EXPECT_EQ(coins(), 0);
}

TEST_F(OnlinePodiumTest, HomeTappedTwiceLeavesTheRoomAndLoadsTheMainMenuOnce) {
    OpenMatch(1);
    OpponentLeaves();
    harness->Advance(3.1);
    ASSERT_TRUE(Podium()->ActiveSelf());
    ASSERT_TRUE(harness->Tap(Podium()->m_HomeButton));
    EXPECT_FALSE(service->InRoom());
    Podium()->HomeButtonTap(nullptr);
    harness->Frames(3);
    EXPECT_TRUE(AtMainMenu());
    EXPECT_EQ(MainMenuLoads(), 1);
}

}  // namespace
}  // namespace onlinetest
