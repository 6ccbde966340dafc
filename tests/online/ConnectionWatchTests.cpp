// The connection watch of an online match: the indicator's colours by ping, the countdown of
// bad checks, the alert and the automatic way home, the disconnected screen when the link
// drops, and the lost-connection flag that each new online game starts clear.

#include <gtest/gtest.h>

#include "OnlineMatchFixture.h"
#include "online/DisconnectedScript.h"
#include "online/LowWifiNotificationScript.h"

namespace onlinetest {
namespace {

using online::LowWifiNotificationScript;

TEST(SignalColourTests, ColoursByPing) {
    struct Row { int iPing; engine::Color colour; };
    for (Row row : {Row{0, {0, 1, 0, 1}}, Row{149, {0, 1, 0, 1}}, Row{150, {1, 0.125f, 0, 1}},
                    Row{500, {1, 1, 0, 1}}, Row{699, {1, 1.4975f, 0, 1}}, Row{700, {1, 0, 0, 1}},
                    Row{5000, {1, 0, 0, 1}}}) {
        SCOPED_TRACE(row.iPing);
        engine::Color c = LowWifiNotificationScript::SignalColour(row.iPing);
        EXPECT_FLOAT_EQ(c.r, row.colour.r);
        EXPECT_FLOAT_EQ(c.g, row.colour.g);
        EXPECT_FLOAT_EQ(c.b, row.colour.b);
    }
}

class ConnectionWatchTest : public OnlineMatchTest {
protected:
    LowWifiNotificationScript* Watch() const {
        return dynamic_cast<LowWifiNotificationScript*>(LocalSeat()->m_LowWifiContainer);
    }
    // One check of the watch at that ping: the label it shows afterwards.
    std::string Check(int iPing) {
        service->SetPing(iPing);
        harness->Advance(1.0);
        return Watch()->lbl_Count->Text();
    }
    int DisconnectAlerts() const {
        int n = 0;
        for (const auto& alert : harness->Alerts().All()) n += alert.message == "Disconnected from Server!" ? 1 : 0;
        return n;
    }
    online::DisconnectedScript* DisconnectedScreen() const {
        return harness->FindDeepAs<online::DisconnectedScript>("disconnectedScreen");
    }
};

TEST_F(ConnectionWatchTest, OnlyTheLocalSeatWatchesAndItsIndicatorFollowsThePing) {
    OpenMatch(1);
    ASSERT_NE(Watch(), nullptr);
    EXPECT_TRUE(Watch()->ActiveInHierarchy());
    EXPECT_FALSE(Seat(1)->m_LowWifiContainer->ActiveInHierarchy());
    harness->Advance(0.6);  // lines the checks up with whole seconds of the test
    Check(300);
    EXPECT_EQ(Watch()->spr_LowWifiNotification->Tint(), (engine::Color{1, 0.5f, 0, 1}));
    Check(40);
    EXPECT_EQ(Watch()->spr_LowWifiNotification->Tint(), (engine::Color{0, 1, 0, 1}));
}

TEST_F(ConnectionWatchTest, ABetterCheckRestartsTheCountdown) {
    OpenMatch(1);
    harness->Advance(0.6);
    std::vector<std::string> labels;
    for (int iPing : {800, 800, 800, 800, 800, 100, 800}) labels.push_back(Check(iPing));
    EXPECT_EQ(labels, (std::vector<std::string>{"5", "4", "3", "2", "1", "", "5"}));
    EXPECT_EQ(DisconnectAlerts(), 0);
}

TEST_F(ConnectionWatchTest, SixBadChecksAlertAndGoHomeThreeSecondsLaterUnanswered) {
    OpenMatch(1);
    harness->Advance(0.6);
    for (int i = 0; i < 5; ++i) Check(700);
    EXPECT_EQ(DisconnectAlerts(), 0);
    service->SetPing(900);
    ASSERT_TRUE(harness->RunUntil([&] { return DisconnectAlerts() == 1; }, 1.1));  // the sixth check
    EXPECT_EQ(Watch()->lbl_Count->Text(), "");
    EXPECT_TRUE(storage::Settings::isDisconnet);
    harness->Advance(2.9);
    EXPECT_FALSE(AtMainMenu());
    harness->Advance(0.2);
    harness->Frame();
    EXPECT_TRUE(AtMainMenu());
    EXPECT_FALSE(service->InRoom());  // the others see the player leave
}

TEST_F(ConnectionWatchTest, ADroppedLinkShowsTheDisconnectedScreenAndTheWatchTakesThePlayerHome) {
    OpenMatch(1);
    ASSERT_FALSE(DisconnectedScreen()->IsShowing());
    service->SimulateConnectionLost();
    harness->Frame();
    EXPECT_TRUE(DisconnectedScreen()->IsShowing());
    // Nobody answers: a link that is gone counts as bad checks, and the watch ends the game.
    ASSERT_TRUE(harness->RunUntil([&] { return AtMainMenu(); }, 10.0));
}

TEST_F(ConnectionWatchTest, TooLongInTheBackgroundLosesTheLinkAndShowsTheDisconnectedScreen) {
    OpenMatch(1);
    service->SetBackgroundTimeout(5.0f);
    harness->SpendInBackground(4.0);
    harness->Frame();
    EXPECT_TRUE(service->IsConnected());
    harness->SpendInBackground(6.0);
    harness->Frame();
    EXPECT_FALSE(service->IsConnected());
    EXPECT_TRUE(DisconnectedScreen()->IsShowing());
}

TEST_F(ConnectionWatchTest, TheDisconnectedScreensOkGoesHome) {
    OpenMatch(1);
    service->SimulateConnectionLost();
    harness->Frame();
    ASSERT_TRUE(harness->Tap(DisconnectedScreen()->m_OkButton));
    harness->Frames(2);
    EXPECT_TRUE(AtMainMenu());
}

TEST_F(ConnectionWatchTest, ASecondLostConnectionInTheSameRunIsAnnouncedToo) {
    OpenMatch(1);
    harness->Advance(0.6);
    for (int i = 0; i < 6; ++i) Check(800);
    ASSERT_EQ(DisconnectAlerts(), 1);
    ASSERT_TRUE(harness->AnswerAlert("Ok"));
    harness->Frames(2);
    ASSERT_TRUE(AtMainMenu());

    // Back online in the same run: the flag from the first loss is cleared on the way in, so
    // the next loss is announced again.
    ReopenScene();
    EXPECT_FALSE(storage::Settings::isDisconnet);
    StartMatch(1);
    service->SetPing(800);
    ASSERT_TRUE(harness->RunUntil([&] { return DisconnectAlerts() == 2; }, 6.5));
}

}  // namespace
}  // namespace onlinetest
