#include "menus/MenuFixture.h"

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
    EXPECT_EQ(storage::Settings::get().arrOfPlayers, (std::vector<std::string>{"RedPlayer", "YellowPlayer", "BluePlayer"}));
    EXPECT_TRUE(storage::Settings::get().IsAiMode);

    harness.Advance(2.0);
    ASSERT_TRUE(TapDeep("m_PauseButton"));
    harness.Advance(0.5);
    ASSERT_TRUE(TapDeep("m_MainMenuButton"));
    harness.Frames(3);
    ASSERT_EQ(harness.CurrentScene(), "MainMenu");
    EXPECT_TRUE(Shown("MainMenu"));
    EXPECT_FALSE(Shown("AvatarNickNameScreen"));
    // Back from a match the menu does not offer the rate prompt: the online results do, after a win.
    harness.Frames(2);
    EXPECT_FALSE(Shown("RateUs/m_Container"));
}

}  // namespace
}  // namespace menus::testing
