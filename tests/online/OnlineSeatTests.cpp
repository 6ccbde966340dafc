// The seats of an online match on the device that plays them and on the others: the turn
// timer and its ring, the lost turn and lives, the way out when lives or patience run out,
// time in the background, and emoji from the picker to the burst in the middle of the board.

#include <gtest/gtest.h>

#include "OnlineMatchFixture.h"
#include "classic/EmojiScreenScript.h"
#include "classic/QuickStart.h"
#include "content/EmojiManager.h"
#include "engine/Resources.h"

namespace onlinetest {
namespace {

using classic::PlayerScript;

class OnlineSeatTest : public OnlineMatchTest {
protected:
    void SetUp() override {
        OpenMatch(1);
        fTurnStart = harness->Now() - 1.0 / 60.0;  // the first turn was given before the last frame
        ASSERT_EQ(game->SelectedPlayer, LocalSeat());
    }
    PlayerScript* Remote() const { return Seat(1); }
    TestRelay& RemoteRelay() { return *relays[1]; }
    void AdvanceTo(double fSinceTurn) { harness->Advance(fTurnStart + fSinceTurn - harness->Now()); }
    // The remote seat has the turn and waits for its owner's decision.
    bool RemoteWaits() const { return game->SelectedPlayer == Remote() && static_cast<bool>(Remote()->_CallBack); }
    void RemoteLosesTurn() {
        ASSERT_TRUE(harness->RunUntil([&] { return RemoteWaits(); }, 5.0));
        RemoteRelay()._CallbackTimeOver(0);
    }
    void LocalLosesTurn() {
        int iBefore = LocalRelay().Count("timeover");
        ASSERT_TRUE(harness->RunUntil([&] { return LocalRelay().Count("timeover") > iBefore; }, 15.0));
        harness->Frame();  // the message comes back to this device too
    }
    int OpenAlertsTitled(const std::string& title) const {
        int n = 0;
        for (const auto& alert : harness->Alerts().All()) n += alert.title == title && !alert.isAnswered ? 1 : 0;
        return n;
    }

    double fTurnStart = 0;
};

TEST_F(OnlineSeatTest, TheRingFillsForTenSecondsAndTheLostTurnLeavesAtEleven) {
    PlayerScript* local = LocalSeat();
    ASSERT_TRUE(local->spr_TimerBg->ActiveSelf());
    AdvanceTo(5.02);
    EXPECT_NEAR(local->spr_TimerBg->FillAmount(), 0.5f, 0.011f);
    EXPECT_FALSE(Remote()->spr_TimerBg->ActiveSelf());  // only this device counts its own seat

    // Run out: from here until the message the die refuses taps.
    AdvanceTo(10.5);
    EXPECT_TRUE(local->isTimeOut);
    harness->Tap(local->m_Button);
    AdvanceTo(10.95);
    EXPECT_EQ(LocalRelay().Count("timeover"), 0);
    AdvanceTo(11.05);
    EXPECT_EQ(LocalRelay().Count("timeover"), 1);
    EXPECT_EQ(LocalRelay().Count("roll:1") + LocalRelay().Count("roll:6"), 0);
    EXPECT_TRUE(std::none_of(LocalRelay().listSent.begin(), LocalRelay().listSent.end(),
                             [](const std::string& m) { return m.rfind("roll:", 0) == 0; }));

    harness->Frame();
    EXPECT_EQ(local->iLife, 4);
    EXPECT_TRUE(local->m_TimeOutBg->ActiveSelf());
    EXPECT_FALSE(local->spr_TimerBg->ActiveSelf());
    harness->Advance(2.05);
    EXPECT_FALSE(local->m_TimeOutBg->ActiveSelf());
    // The lost turn passes on, and this device waits for the other player.
    ASSERT_TRUE(harness->RunUntil([&] { return RemoteWaits(); }, 3.0));
    EXPECT_TRUE(Remote()->m_WaitnigTimer_g->ActiveSelf());
}

TEST_F(OnlineSeatTest, TheLostTurnOfAnotherDeviceTakesALifeThereToo) {
    LocalLosesTurn();
    RemoteLosesTurn();
    harness->Frame();
    EXPECT_EQ(Remote()->iLife, 4);
    EXPECT_TRUE(Remote()->m_TimeOutBg->ActiveSelf());
    // The life icon of the lost life turns black and stays so; the others stay lit.
    harness->Advance(1.1);
    EXPECT_EQ(Remote()->arrPlayerLife[4]->Tint(), engine::Color::Black());
    EXPECT_NE(Remote()->arrPlayerLife[3]->Tint(), engine::Color::Black());
    ASSERT_TRUE(harness->RunUntil([&] { return game->SelectedPlayer == LocalSeat(); }, 3.0));
}

TEST_F(OnlineSeatTest, TheFifthLostTurnSendsThePlayerHomeAndTheRoomIsLeft) {
    for (int i = 0; i < 4; ++i) {
        LocalLosesTurn();
        RemoteLosesTurn();
    }
    EXPECT_EQ(OpenAlertsTitled("Out of lives"), 0);
    LocalLosesTurn();
    EXPECT_EQ(LocalSeat()->iLife, 0);
    harness->Advance(1.95);
    EXPECT_EQ(OpenAlertsTitled("Out of lives"), 0);
    harness->Advance(0.1);
    ASSERT_EQ(OpenAlertsTitled("Out of lives"), 1);
    EXPECT_EQ(harness->Alerts().Open()->message, "You miss maximum chance\nto\nplay game.");
    harness->Advance(2.9);
    EXPECT_FALSE(AtMainMenu());
    harness->Advance(0.2);
    harness->Frame();
    EXPECT_TRUE(AtMainMenu());
    EXPECT_FALSE(service->InRoom());  // what the others see as this player leaving
}

TEST_F(OnlineSeatTest, OkOnTheOutOfLivesAlertGoesAtOnce) {
    for (int i = 0; i < 4; ++i) {
        LocalLosesTurn();
        RemoteLosesTurn();
    }
    LocalLosesTurn();
    ASSERT_TRUE(harness->RunUntil([&] { return OpenAlertsTitled("Out of lives") == 1; }, 2.5));
    ASSERT_TRUE(harness->AnswerAlert("Ok"));
    harness->Frames(2);
    EXPECT_TRUE(AtMainMenu());
    harness->Advance(4.0);
    EXPECT_EQ(MainMenuLoads(), 1);
}

TEST_F(OnlineSeatTest, ATurnLeftUntouchedForFortySecondsSendsThePlayerHome) {
    // A timer that stopped ticking must not hold the match: the idle guard still ends it.
    LocalSeat()->CancelInvoke("UpdateTimer");
    AdvanceTo(39.9);
    EXPECT_EQ(OpenAlertsTitled("Alert"), 0);
    AdvanceTo(40.1);
    ASSERT_EQ(OpenAlertsTitled("Alert"), 1);
    EXPECT_EQ(harness->Alerts().Open()->message, "You did not play game from long time");
    harness->Advance(3.1);
    harness->Frame();
    EXPECT_TRUE(AtMainMenu());
}

TEST_F(OnlineSeatTest, TimeInTheBackgroundEndsAnExhaustedTurnOnReturn) {
    AdvanceTo(4.0);
    harness->SpendInBackground(20.0);
    EXPECT_TRUE(LocalSeat()->isTimeOut);
    harness->Advance(1.05);
    EXPECT_EQ(LocalRelay().Count("timeover"), 1);
}

TEST_F(OnlineSeatTest, AWindowThatKeptRunningUnfocusedIsNotChargedTwice) {
    AdvanceTo(2.0);
    harness->LoseFocus();
    harness->Advance(3.0);
    harness->GainFocus();
    EXPECT_NEAR(LocalSeat()->fTimerTime, 5.0f, 0.15f);
    EXPECT_FALSE(LocalSeat()->isTimeOut);
}

TEST_F(OnlineSeatTest, APlayerLeavingDuringTheirTurnIsRemovedAndTheTurnGoesOn) {
    // A third player, so the match goes on after one leaves.
    OpenMatch(2);
    PlayerScript* leaver = Seat(1);
    LocalLosesTurn();
    ASSERT_TRUE(harness->RunUntil([&] { return game->SelectedPlayer == leaver && leaver->_CallBack; }, 5.0));
    leaver->RemodeOnlinePlayer(2);
    EXPECT_TRUE(leaver->m_RemovedMsgBg->ActiveSelf());
    EXPECT_EQ(leaver->m_RemovedMsgBg->FindFirst<engine::Label>()->Text(), "\"Bruno\"\nis\nrun out");
    EXPECT_EQ(game->Players.size(), 2u);
    EXPECT_FALSE(game->isGameOver);
    // Nobody waits on the seat that left: the next seat gets the turn.
    ASSERT_TRUE(harness->RunUntil([&] { return game->SelectedPlayer == Seat(1) && Seat(1)->_CallBack; }, 3.0));
    EXPECT_EQ(Seat(1)->OnLinePlayerName, "Chen");
}

// [SECTION] Emoji

TEST_F(OnlineSeatTest, OnlyTheLocalSeatHasAnEmojiButton) {
    EXPECT_TRUE(LocalSeat()->m_EmojiButton->ActiveInHierarchy());
    EXPECT_FALSE(Remote()->m_EmojiButton->ActiveInHierarchy());
}

TEST_F(OnlineSeatTest, ThePickerOffersTheVisibleEmojiInTheirOrder) {
    engine::Resources::RegisterText("Emoji", R"({"emojiitems":[
        {"id":"a","nm":"Wink","img":"Emoji_Wink","isv":true,"sort":3},
        {"id":"b","nm":"Cry","img":"Emoji_Cry","isv":false,"sort":1},
        {"id":"c","nm":"Smile","img":"Emoji_Smile","isv":true,"sort":2}]})");
    content::EmojiManager::Instance().Clear();
    harness->Advance(3.1);  // the loading panel is gone
    auto* button = dynamic_cast<engine::TapArea*>(LocalSeat()->m_EmojiButton);
    ASSERT_TRUE(harness->Tap(button));
    harness->Frame();
    classic::EmojiScreenScript* picker = LocalSeat()->emojiScreenScript;
    ASSERT_TRUE(picker->ActiveSelf());
    std::vector<std::string> names;
    for (engine::Button* entry : picker->listEmojis) names.push_back(entry->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Smile", "Wink"}));
    EXPECT_EQ(picker->listEmojis[0]->Background()->SpriteName(), "Emoji_Smile");

    ASSERT_TRUE(harness->Tap(picker->listEmojis[1]));
    EXPECT_FALSE(picker->ActiveSelf());
    EXPECT_EQ(LocalRelay().listSent.back(), "emoji:Wink");
    EXPECT_EQ(LocalSeat()->m_EmojiiCon->SpriteName(), "Emoji_Wink");
}

TEST_F(OnlineSeatTest, AnEmojiWalksTheSeatsPathLeavingFootprintsAndBurstsInTheMiddle) {
    // The sender's own message comes back to it: the flight is seen on the sending device too.
    LocalSeat()->EmojiCallBack("Smile");
    harness->Frame();  // the message arrives
    harness->Frame();  // the flight starts one frame later
    engine::Node* emoji = harness->FindDeep("FlyingEmoji");
    ASSERT_NE(emoji, nullptr);
    double fStart = harness->Now();
    EXPECT_EQ(emoji->Parent(), LocalSeat()->m_BlueEmojiStartPoint);
    const std::vector<engine::Node*>& path = LocalSeat()->EmojiPath();
    ASSERT_EQ(path.size(), 9u);

    int iFootprints = 0;
    std::vector<engine::Node*> visited;
    while (harness->Now() - fStart < 1.2) {
        harness->Frame();
        if (emoji->Parent() != nullptr && (visited.empty() || visited.back() != emoji->Parent())) {
            visited.push_back(emoji->Parent());
        }
    }
    visited.erase(visited.begin());  // the start point
    EXPECT_EQ(visited, path);
    EXPECT_EQ(path.back()->Name(), "113");
    for (engine::Node* square : path) {
        for (const auto& child : square->Children()) iFootprints += child->Name() == "EmojiFootPrint" ? 1 : 0;
    }
    EXPECT_EQ(iFootprints, 6);  // squares 1 to 6 of the nine

    // About 3.8 s from the message to the end of the burst (each wait ends on a frame).
    harness->Advance(fStart + 3.75 - harness->Now());
    EXPECT_NE(harness->FindDeep("FlyingEmoji"), nullptr);
    harness->Advance(0.35);
    EXPECT_EQ(harness->FindDeep("FlyingEmoji"), nullptr);
}

TEST_F(OnlineSeatTest, AnotherPlayersEmojiFliesFromThatPlayersSeatAndAnUnknownNameFliesBlank) {
    RemoteRelay()._PlayEmojiCallBackRPC("NoSuchFace");
    harness->Frames(2);
    auto* emoji = harness->FindDeepAs<engine::Sprite>("FlyingEmoji");
    ASSERT_NE(emoji, nullptr);
    EXPECT_EQ(emoji->Parent(), Remote()->m_GreenEmojiStartPoint);
    EXPECT_EQ(emoji->SpriteName(), "");
}

TEST(OfflineSeatTest, OfflineMatchesHaveNoEmojiButtonNorLives) {
    platform::Harness harness;
    std::string error;
    ASSERT_EQ(classic::ApplyQuickStart({"--match", "classic", "--players", "Blue,Red"}, error),
              classic::QuickStartResult::Ready) << error;
    scenes::RegisterLudoInGameScene();
    harness.LoadScene("LudoInGame");
    harness.Frames(2);
    classic::LudoInGameScript* game = classic::LudoInGameScript::Instance;
    ASSERT_NE(game, nullptr);
    // Offline the seats do not even build them.
    auto isShown = [](const engine::Node* node) { return node != nullptr && node->ActiveInHierarchy(); };
    for (classic::PlayerScript* seat : game->Players) {
        EXPECT_FALSE(isShown(seat->m_EmojiButton));
        EXPECT_FALSE(isShown(seat->m_Life_Container));
        EXPECT_FALSE(isShown(seat->m_LowWifiContainer));
    }
    ads::VM_AdMobAd::Reset();
}

}  // namespace
}  // namespace onlinetest
