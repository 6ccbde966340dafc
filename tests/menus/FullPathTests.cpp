/*
 * Walks whole routes through the game as a player would, once by taps and once by keys alone. Both
 * go from the main menu through the colour screen into a classic match, and then check the
 * settings that the match was given. The steps build on each other, so most are asserted and the
 * first that fails ends the test.
 */
#include "menus/MenuFixture.h"

#include <set>

#include "engine/TextInput.h"

namespace menus::testing {
namespace {

class FullPathTests : public MenuFixture {};

TEST_F(FullPathTests, SplashToMenusToAClassicMatchAndBack) {
    harness.LoadScene(scenes::SPLASH_SCENE);
    harness.Frames(2);
    ASSERT_TRUE(Tap("m_PrivacyContainer/Card/m_PrivacyOkButton"));
    ASSERT_TRUE(Tap("LudoSplash/PlayHolder/m_PlayButton"));
    harness.Frames(2);
    ASSERT_EQ(harness.CurrentScene(), "MainMenu");
    // The nickname screen is used only after a little time has passed in the menu.
    harness.Advance(0.1);
    harness.FindAs<engine::TextInput>("AvatarNickNameScreen/m_NameInput")->SetValue("Mira");
    ASSERT_TRUE(Tap("AvatarNickNameScreen/m_ConfirmButton"));

    ASSERT_TRUE(Tap("MainMenu/m_PlayWithCompButton"));
    ASSERT_TRUE(Tap("SelectYourColorScreen/m_RedButton"));
    ASSERT_TRUE(Tap("SelectYourColorScreen/m_Bot2Button"));
    ASSERT_TRUE(Tap("SelectYourColorScreen/m_PlayButton"));
    EXPECT_TRUE(Shown("LoadingScreen"));
    harness.Frames(3);
    ASSERT_EQ(harness.CurrentScene(), "LudoInGame");
    // Red against two computers: the partner colour Yellow comes first, then Blue.
    EXPECT_EQ(storage::Settings::get().arrOfPlayers, (std::vector<std::string>{"RedPlayer", "YellowPlayer", "BluePlayer"}));
    EXPECT_TRUE(storage::Settings::get().IsAiMode);

    harness.Advance(2.0);
    ASSERT_TRUE(TapDeep("m_PauseButton"));
    harness.Advance(0.5);
    ASSERT_TRUE(TapDeep("m_MainMenuButton"));
    harness.Frames(3);
    ASSERT_EQ(harness.CurrentScene(), "MainMenu");
    EXPECT_TRUE(Shown("MainMenu"));
    // The name confirmed on the first visit is remembered, so the menu does not ask again.
    EXPECT_FALSE(Shown("AvatarNickNameScreen"));
    // Back from a match the menu does not offer the rate prompt: the online results do, after a win.
    harness.Frames(2);
    EXPECT_FALSE(Shown("RateUs/m_Container"));
}

}  // namespace
}  // namespace menus::testing

namespace menus::testing {
namespace {

class KeyboardPathTest : public MenuFixture {
protected:
    // Presses Tab until the button has the key focus; at most once round every button.
    void FocusWithTab(const std::string& path) {
        auto* button = harness.FindAs<engine::Button>(path);
        ASSERT_NE(button, nullptr) << path;
        // The limit of 40 presses keeps a button that never gets the focus from looping forever;
        // the check after it then reports the path.
        for (int i = 0; i < 40 && !button->IsKeyFocused(); ++i) harness.PressKey(engine::Key::Tab);
        ASSERT_TRUE(button->IsKeyFocused()) << path;
    }
};

TEST_F(KeyboardPathTest, TabReachesEveryMenuButtonAndReturnStartsAMatchWithoutAPointer) {
    ReturningPlayer();
    OpenMainMenu();
    std::vector<engine::Button*> buttons;
    harness.Find("MainMenu")->FindAll<engine::Button>(buttons);
    // Hidden and disabled buttons are taken out, since Tab is not expected to stop at them.
    std::erase_if(buttons, [](const engine::Button* b) { return !b->ActiveInHierarchy() || !b->IsEnabled(); });
    // Guards the comparison below, which an empty list would pass with nothing reached.
    ASSERT_GT(buttons.size(), 5u);
    std::set<engine::Button*> reached;
    // There are exactly as many presses as buttons, so each press must frame a new one; a repeat
    // or a stop elsewhere leaves the set short.
    for (size_t i = 0; i < buttons.size(); ++i) {
        harness.PressKey(engine::Key::Tab);
        for (engine::Button* b : buttons) {
            if (b->IsKeyFocused()) reached.insert(b);
        }
    }
    EXPECT_EQ(reached.size(), buttons.size()) << "once round reaches every button";

    FocusWithTab("MainMenu/m_PlayWithCompButton");
    harness.PressReturn();
    ASSERT_TRUE(Shown("SelectYourColorScreen"));
    FocusWithTab("SelectYourColorScreen/m_GreenButton");
    harness.PressReturn();
    FocusWithTab("SelectYourColorScreen/m_Bot3Button");
    harness.PressReturn();
    FocusWithTab("SelectYourColorScreen/m_PlayButton");
    harness.PressReturn();
    harness.Frames(3);
    ASSERT_EQ(harness.CurrentScene(), "LudoInGame");
    // Three computers and the person make four seats.
    EXPECT_EQ(storage::Settings::get().arrOfPlayers.size(), 4u);
    EXPECT_EQ(storage::Settings::get().PlayerNameInAiMode, "GreenPlayer");
}

}  // namespace
}  // namespace menus::testing
