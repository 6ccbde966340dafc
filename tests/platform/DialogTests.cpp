// The in-game alert panel and the share toast on the headless engine: the pressed caption
// reaches the callback once, the panel covers the scene's buttons, timers keep running under
// it, alerts queue, and a share copies the text and shows a toast that goes after two seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/TapArea.h"
#include "platform/dialogs/ModalAlertDialog.h"
#include "platform/dialogs/Toast.h"
#include "platform/headless/Harness.h"
#include "platform/sdl/SdlShare.h"

namespace {

// Drives the alert dialog through the harness: a test shows alerts, taps buttons by node path or
// presses back, runs frames, then compares the answers collected by the callbacks. The dialog
// lives on the harness's engine, so the same taps and key presses can be aimed at the panel and at
// the scene below it.
class AlertPanelTest : public ::testing::Test {
protected:
    platform::Harness harness;
    // Built from the harness's engine, so it must be declared after the harness: members are built
    // in this order and destroyed in reverse.
    platform::ModalAlertDialog dialog{harness.Engine()};
    std::vector<std::string> answers;
    void ShowAlert(const std::string& title, const std::string& negative) {
        // The title is captured by value because the callback runs frames later, when the caller's
        // string may be gone. Each answer is stored as "title:caption", which shows both which
        // alert replied and in what order.
        dialog.Show(title, "Your friend left the room.", "Ok", negative,
                    [this, title](const std::string& caption) { answers.push_back(title + ":" + caption); });
    }
};

TEST_F(AlertPanelTest, CallbackGetsThePressedCaptionOnceAndThePanelCoversTheScene) {
    int sceneTaps = 0;
    auto* play = harness.Engine().SceneRoot().Add<engine::TapArea>("Play", engine::Vec2{400, 400}, [&] { ++sceneTaps; });
    (void)play;
    ShowAlert("Leave", "Cancel");
    harness.Frame();
    EXPECT_TRUE(dialog.IsShowing());
    EXPECT_FALSE(harness.Tap("Play")) << "the scene's button must not take taps under the panel";
    EXPECT_EQ(sceneTaps, 0);
    EXPECT_TRUE(harness.Tap("AlertDialog/Panel/Negative"));
    // No frame runs between the two taps, so the button must stop answering at the first tap and
    // not only once the panel has been removed.
    EXPECT_FALSE(harness.Tap("AlertDialog/Panel/Negative"));  // gone: no second answer
    harness.Frames(2);
    EXPECT_EQ(answers, (std::vector<std::string>{"Leave:Cancel"}));
    EXPECT_FALSE(dialog.IsShowing());
    EXPECT_EQ(harness.Find("AlertDialog"), nullptr);
    EXPECT_TRUE(harness.Tap("Play"));
}

TEST_F(AlertPanelTest, ButtonFacesAndCaptionsDrawAboveThePanel) {
    ShowAlert("Leave", "Cancel");
    harness.Advance(0.5);
    std::vector<engine::DrawItem> items;
    harness.Engine().BuildDrawList(items);
    // Gives the position of the first matching draw item, or -1 if there is none. A larger
    // position is drawn later and so on top. As the panel's own position is checked to be at least
    // 0, a missing face or caption also fails the comparison.
    auto indexOf = [&](auto isIt) {
        auto it = std::find_if(items.begin(), items.end(), isIt);
        return it == items.end() ? std::ptrdiff_t{-1} : it - items.begin();
    };
    const auto panel = indexOf([](const engine::DrawItem& i) { return i.sprite == "Panel_Bg"; });
    ASSERT_GE(panel, 0);
    for (const char* face : {"Btn_Green", "Btn_Grey"}) {
        SCOPED_TRACE(face);
        EXPECT_GT(indexOf([&](const engine::DrawItem& i) { return i.sprite == face; }), panel);
    }
    for (const char* caption : {"Ok", "Cancel"}) {
        SCOPED_TRACE(caption);
        EXPECT_GT(indexOf([&](const engine::DrawItem& i) { return i.text == caption; }), panel);
    }
}

TEST_F(AlertPanelTest, TimersRunUnderTheOpenPanelAndAlertsWaitTheirTurn) {
    bool isTimerDone = false;
    // The timer is due after 1 second and the test advances 1.5 seconds with the alert open, so a
    // clock stopped by the panel would leave the flag false.
    harness.Engine().SceneRoot().Add<engine::Node>("Clock")->Invoke("tick", 1.0f, [&] { isTimerDone = true; });
    ShowAlert("First", "");
    // Shown while the first is still open. It differs by having a negative button, so finding no
    // such button below proves that the first alert is the one on screen.
    ShowAlert("Second", "No");
    harness.Advance(1.5);
    EXPECT_TRUE(isTimerDone);
    EXPECT_EQ(harness.Find("AlertDialog/Panel/Negative"), nullptr) << "the first alert has one button";
    EXPECT_TRUE(harness.Tap("AlertDialog/Panel/Positive"));
    // The next alert takes its turn within this frame, under the same node path, so the second tap
    // on the positive button answers "Second".
    harness.Frame();
    EXPECT_TRUE(dialog.IsShowing());
    EXPECT_TRUE(harness.Tap("AlertDialog/Panel/Positive"));
    harness.Frame();
    EXPECT_EQ(answers, (std::vector<std::string>{"First:Ok", "Second:Ok"}));
    EXPECT_FALSE(dialog.IsShowing());
}

TEST_F(AlertPanelTest, TheBackKeyPressesTheCancellingOrOnlyButtonAndNothingUnder) {
    bool isSceneBack = false;
    auto* screen = harness.Engine().SceneRoot().Add<engine::Node>("Screen");
    // The interval is far shorter than a frame, so the key is sampled in each one. The flag keeps
    // its value once true, so a press seen in a single frame is not lost.
    screen->InvokeRepeating("read", 0.0f, 0.001f, [&] { isSceneBack = isSceneBack || engine::Input::IsBackPressed(); });
    ShowAlert("Leave", "Cancel");
    ShowAlert("Lost", "");
    harness.Frame();
    harness.PressBack();
    // Each press answers one alert: the first picks "Cancel", the second "Ok", because that alert
    // has no negative button.
    harness.PressBack();
    harness.Frame();
    EXPECT_EQ(answers, (std::vector<std::string>{"Leave:Cancel", "Lost:Ok"}));
    EXPECT_FALSE(dialog.IsShowing());
    EXPECT_FALSE(isSceneBack) << "the screen under the alerts never saw the key";
    // With no alert left the same probe does see the key, which shows that the earlier false came
    // from the alerts and not from a probe that never ran.
    harness.PressBack();
    EXPECT_TRUE(isSceneBack);
}

TEST(ShareToastTest, ShareKeepsTheTextAndShowsAToastForTwoSeconds) {
    platform::Harness harness;
    platform::SdlShare share(harness.Engine());
    share.Share("Check out Ludo Parvel", "Install : \"Android :  link\"\n");
    EXPECT_EQ(share.LastText(), "Install : \"Android :  link\"\n");
    harness.Frame();
    ASSERT_TRUE(harness.IsShown(platform::Toast::NODE_NAME));
    // Together with the frame before it this stays just under two seconds. The next 0.6 brings the
    // total to about 2.5, past the end of the toast.
    harness.Advance(1.9);
    EXPECT_TRUE(harness.IsShown(platform::Toast::NODE_NAME));
    harness.Advance(0.6);
    EXPECT_EQ(harness.Find(platform::Toast::NODE_NAME), nullptr);
}

}  // namespace
