/*
 * Runs the rate prompt and the free-coins video through the real main menu scene. The video tests
 * open the menu, wait until the house video has loaded, tap the button and move the harness clock
 * through the video. They then compare three things that can differ: the stored balance, the
 * number on the coin label and the alert on screen. Opening the menu has to come before the
 * helpers, because these look objects up by their scene path.
 */
#include "menus/MenuFixture.h"

#include "menus/PlayerProfileiConScript.h"
#include "menus/RateUsScript.h"

namespace menus::testing {
namespace {

class RateAndRewardTests : public MenuFixture {
protected:
    // Until the house video has loaded and the free-coins button has noticed.
    void WaitForVideo() {
        // A failed ASSERT leaves this helper but not the test that called it. The limit is 10
        // seconds of harness time.
        ASSERT_TRUE(harness.RunUntil(
            [this] { return harness.FindAs<engine::TapArea>("MainMenu/PlayerProfileiCon/m_FreeCoinButton")->IsEnabled(); },
            10.0));
    }
    // This is the number on screen, which trails the stored balance while a reward is being shown.
    engine::CountingLabel* Coins() {
        return harness.FindAs<engine::CountingLabel>("MainMenu/PlayerProfileiCon/m_CoinDisplay/lbl_Coins");
    }
};

TEST_F(RateAndRewardTests, RatePromptShowsAtOffersOneFourNineFourteen) {
    ReturningPlayer();
    OpenMainMenu();
    auto* rate = harness.FindAs<RateUsScript>("RateUs");
    std::vector<int> shownAt;
    // The prompt is not closed between offers, so ShowRateUs itself has to hide it on the offers
    // in between. The gaps after offer 1 are 3, 5, 5 and 5, which gives 1, 4, 9, 14 and 19.
    for (int iOffer = 1; iOffer <= 19; ++iOffer) {
        rate->ShowRateUs();
        if (rate->IsPromptShowing()) shownAt.push_back(iOffer);
    }
    // Offer 19 leaves the prompt open, and the tap on the rate button below depends on that.
    EXPECT_EQ(shownAt, (std::vector<int>{1, 4, 9, 14, 19}));

    // Rated once: never again.
    EXPECT_TRUE(Tap("RateUs/m_Container/m_RateButton"));
    EXPECT_FALSE(rate->IsPromptShowing());
    EXPECT_EQ(harness.Device().OpenedURLs().size(), 1u);
    for (int iOffer = 0; iOffer < 10; ++iOffer) {
        rate->ShowRateUs();
        EXPECT_FALSE(rate->IsPromptShowing());
    }
}

TEST_F(RateAndRewardTests, AWatchedVideoEarnsAHundredCoinsWithTheCountingShower) {
    ReturningPlayer();
    OpenMainMenu();
    EXPECT_FALSE(harness.FindAs<engine::TapArea>("MainMenu/PlayerProfileiCon/m_FreeCoinButton")->IsEnabled());
    WaitForVideo();
    EXPECT_TRUE(Tap("MainMenu/PlayerProfileiCon/m_FreeCoinButton"));
    harness.Frame();
    ASSERT_TRUE(adsService.IsRewardedVideoShowing());
    harness.Advance(14.5);
    // Watching alone pays nothing. The reward is stored after the tap on the collect button, which
    // takes it 15.5 s in.
    EXPECT_EQ(storage::PlayerProfile::Coins(), 700);
    harness.Advance(1.0);
    ASSERT_TRUE(Tap("HouseAds/RewardedVideo/Card/CollectButton"));
    harness.Frame();
    EXPECT_FALSE(adsService.IsRewardedVideoShowing());
    EXPECT_EQ(storage::PlayerProfile::Coins(), 800);
    // The balance is already 800, but the label holds the old number until the counting starts.
    EXPECT_EQ(Coins()->Value(), 700);
    // The label starts counting 1.5 s after the reward and reaches 800 1.4 s later.
    harness.Advance(1.45);
    // At 1.45 s the label is still short of its 1.5 s start, and the next 0.2 s crosses it.
    EXPECT_EQ(Coins()->Value(), 700);
    EXPECT_FALSE(Coins()->IsCounting());
    harness.Advance(0.2);
    EXPECT_TRUE(Coins()->IsCounting());
    harness.Advance(1.05);  // within a frame of the end
    EXPECT_LT(Coins()->Value(), 800);
    harness.Advance(0.2);
    EXPECT_EQ(Coins()->Value(), 800);
    EXPECT_TRUE(harness.Alerts().All().empty());
}

TEST_F(RateAndRewardTests, ARewardTheDiskCannotTakeShowsNoCoinsAndSaysSo) {
    ReturningPlayer();
    OpenMainMenu();
    WaitForVideo();
    EXPECT_TRUE(Tap("MainMenu/PlayerProfileiCon/m_FreeCoinButton"));
    harness.Advance(15.5);
    // Writes fail for just the collect tap and the frame that handles it, so the reward is what
    // cannot be stored.
    harness.Prefs().SetFailingWrites(true);  // the disk fills up while the video plays
    ASSERT_TRUE(Tap("HouseAds/RewardedVideo/Card/CollectButton"));
    harness.Frame();
    harness.Prefs().SetFailingWrites(false);
    EXPECT_EQ(storage::PlayerProfile::Coins(), 700);
    ASSERT_NE(harness.Alerts().Open(), nullptr);
    EXPECT_EQ(harness.Alerts().Open()->title, PlayerProfileiConScript::COINS_NOT_SAVED_TITLE);
    harness.AnswerAlert("Ok");
    auto* header = harness.Find("MainMenu/PlayerProfileiCon");
    // Eight steps of 0.5 s make 4 s, well past the 2.9 s at which a paid reward would have
    // finished counting.
    for (int i = 0; i < 8; ++i) {  // through the time the shower and the counting would run
        harness.Advance(0.5);
        EXPECT_EQ(header->FindDeep("FlyingCoin"), nullptr);
        EXPECT_EQ(Coins()->Value(), 700);
        EXPECT_FALSE(Coins()->IsCounting());
    }
}

TEST_F(RateAndRewardTests, AVideoClosedEarlyEarnsNothing) {
    ReturningPlayer();
    OpenMainMenu();
    WaitForVideo();
    EXPECT_TRUE(Tap("MainMenu/PlayerProfileiCon/m_FreeCoinButton"));
    harness.Advance(5.0);
    ASSERT_TRUE(Tap("HouseAds/RewardedVideo/Card/CloseButton"));
    // The alert is looked up after these frames, so the closing of the video has been handled by
    // then.
    harness.Frames(2);
    EXPECT_EQ(storage::PlayerProfile::Coins(), 700);
    ASSERT_NE(harness.Alerts().Open(), nullptr);
    EXPECT_EQ(harness.Alerts().Open()->title, "");
    EXPECT_EQ(harness.Alerts().Open()->message, "Better luck next time!");
    EXPECT_TRUE(harness.AnswerAlert("Ok"));
    // Nothing reloads on its own; the button's next check does, and it comes back.
    WaitForVideo();
}

TEST_F(RateAndRewardTests, TooFewCoinsLeadsStraightToTheVideoOffer) {
    ReturningPlayer();
    // Stored before the menu opens, so the menu works with the low balance from its first frame.
    storage::PlayerProfile::SetCoins(10);
    OpenMainMenu();
    WaitForVideo();
    EXPECT_TRUE(Tap("MainMenu/m_OnLineButton"));
    // Ok on the alert opens the video directly, with no tap on the free-coins button. The video
    // had to be loaded beforehand for this.
    EXPECT_TRUE(harness.AnswerAlert("Ok"));
    harness.Frame();
    EXPECT_TRUE(adsService.IsRewardedVideoShowing());
}

TEST_F(RateAndRewardTests, CoinsNeedNoRoomServerButOnlinePlayDoes) {
    ReturningPlayer();
    OpenMainMenu();
    WaitForVideo();
    // The network goes away after the video has loaded, so this covers showing and paying, not
    // loading.
    harness.Device().SetNetworkReachable(false);
    EXPECT_TRUE(Tap("MainMenu/PlayerProfileiCon/m_FreeCoinButton"));
    harness.Frame();
    EXPECT_TRUE(harness.Alerts().All().empty()) << "no \"No Internet\" for a house video";
    ASSERT_TRUE(adsService.IsRewardedVideoShowing());
    harness.Advance(15.5);
    ASSERT_TRUE(Tap("HouseAds/RewardedVideo/Card/CollectButton"));
    harness.Frame();
    EXPECT_EQ(storage::PlayerProfile::Coins(), 800);

    EXPECT_TRUE(Tap("MainMenu/m_OnLineButton"));
    ASSERT_NE(harness.Alerts().Open(), nullptr);
    // The space at the end of the title is part of the text that is compared.
    EXPECT_EQ(harness.Alerts().Open()->title, "No Internet ") << "online play still needs the server";
}

}  // namespace
}  // namespace menus::testing
