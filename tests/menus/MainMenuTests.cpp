/*
 * Drives the main menu and the screens it opens through taps, keys and typed text, then reads the
 * outcome from the shown screens, the alerts and the stored profile and settings. Most tests first
 * set up a returning player, because a new one is met by the nickname screen. Settings that a
 * screen shows on opening are stored before the menu is opened. Alerts are answered before the
 * test goes on, and time is advanced where a screen needs it.
 */
#include "menus/MenuFixture.h"

#include <set>

#include "engine/TextInput.h"
#include "menus/AvatarNickNameItemScript.h"
#include "menus/AvatarNickNameScript.h"
#include "menus/AvatarNumber.h"

namespace menus::testing {
namespace {

class MainMenuTests : public MenuFixture {
protected:
    // The shown, enabled buttons under path; once round with Tab must frame each of them.
    void ExpectTabReachesEveryButton(const std::string& path) {
        SCOPED_TRACE(path);
        std::vector<engine::Button*> buttons;
        harness.Find(path)->FindAll<engine::Button>(buttons);
        std::erase_if(buttons, [](const engine::Button* b) { return !b->ActiveInHierarchy() || !b->IsEnabled(); });
        std::set<engine::Button*> reached;
        // Starts from wherever the focus is and presses Tab once per button. No press may go to a
        // button outside the path, or one inside is missed, so an open panel has to keep the focus
        // to itself.
        for (size_t i = 0; i < buttons.size(); ++i) {
            harness.PressKey(engine::Key::Tab);
            for (engine::Button* b : buttons) {
                if (b->IsKeyFocused()) reached.insert(b);
            }
        }
        EXPECT_EQ(reached.size(), buttons.size());
    }
};

// The first-launch screen by keys: Tab reaches every avatar as well as Let's play, Return on an
// avatar picks it, and Return on Let's play confirms the name.
TEST_F(MainMenuTests, TheNicknameScreensAvatarsAreReachedAndPickedByKeys) {
    // No returning player is set up, which is what brings up the nickname screen.
    OpenMainMenu();
    harness.Advance(0.1);
    ASSERT_TRUE(Shown("AvatarNickNameScreen"));
    auto* screen = harness.FindAs<AvatarNickNameScript>("AvatarNickNameScreen");
    // Makes sure that the third tile used below exists.
    ASSERT_GT(screen->listTiles.size(), 3u);
    std::vector<engine::Button*> buttons;
    screen->FindAll<engine::Button>(buttons);
    for (const AvatarNickNameItemScript* tile : screen->listTiles) {
        // The tile's background itself has to be among the buttons; a picture with a tap area
        // would be out of Tab's reach.
        EXPECT_NE(std::find(buttons.begin(), buttons.end(), tile->m_Background), buttons.end()) << "a tile is a button";
    }
    ExpectTabReachesEveryButton("AvatarNickNameScreen");

    const AvatarNickNameItemScript* third = screen->listTiles[2];
    // m_Background is not declared as a button, so it is cast before its key focus can be asked
    // for.
    auto* tile = dynamic_cast<engine::Button*>(third->m_Background);
    ASSERT_NE(tile, nullptr);
    for (int i = 0; i < 40 && !tile->IsKeyFocused(); ++i) harness.PressKey(engine::Key::Tab);
    ASSERT_TRUE(tile->IsKeyFocused());
    harness.PressReturn();
    // The pick is stored at once, before the name is confirmed.
    EXPECT_EQ(storage::PlayerProfile::AvatarName(), third->ImageName);
    EXPECT_TRUE(third->m_Highlight->ActiveSelf());

    harness.FindAs<engine::TextInput>("AvatarNickNameScreen/m_NameInput")->SetValue("Mira");
    auto* confirm = harness.FindAs<engine::Button>("AvatarNickNameScreen/m_ConfirmButton");
    for (int i = 0; i < 40 && !confirm->IsKeyFocused(); ++i) harness.PressKey(engine::Key::Tab);
    harness.PressReturn();
    EXPECT_FALSE(Shown("AvatarNickNameScreen"));
    EXPECT_EQ(storage::PlayerProfile::PlayerName(), "Mira");
    // Confirming the name must leave the picked avatar alone and not fall back to the first one.
    EXPECT_EQ(storage::PlayerProfile::AvatarName(), third->ImageName);
}

// The other panels whose taps were areas drawn by pictures: the header's avatar and free
// coins, the avatar picker's avatars, the friends screens.
TEST_F(MainMenuTests, TabReachesEveryButtonOfTheHeaderAndTheProfileAndFriendsPanels) {
    ReturningPlayer();
    OpenMainMenu();
    auto* icon = harness.FindAs<engine::Button>("MainMenu/PlayerProfileiCon/m_PlayerIconButton");
    // Finding the icon as a Button is part of the test: the lookup by type must not come back
    // null.
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(harness.FindAs<engine::Button>("MainMenu/PlayerProfileiCon/m_FreeCoinButton"), nullptr);
    // Gives up after 40 presses, so a missing focus fails the next check instead of hanging.
    for (int i = 0; i < 40 && !icon->IsKeyFocused(); ++i) harness.PressKey(engine::Key::Tab);
    ASSERT_TRUE(icon->IsKeyFocused());
    harness.PressReturn();
    harness.Advance(0.5);
    ASSERT_TRUE(Shown("AvatarScreen"));
    ExpectTabReachesEveryButton("AvatarScreen");
    // The picker is closed first, so that it is not open over the panels that follow.
    harness.PressBack();
    harness.Advance(0.5);
    for (const char* path : {"PlayerProfilePage", "PlayWithFriendScreen", "EnterRoomIdScreen"}) {
        // The panels are switched on directly, which bypasses the network and coin checks on the
        // way to the friends screens. Each is switched off again before the next, so only one
        // competes for the focus.
        harness.Find(path)->SetActive(true);
        harness.Advance(0.5);
        ExpectTabReachesEveryButton(path);
        harness.Find(path)->SetActive(false);
    }
}

TEST_F(MainMenuTests, FirstRunAsksForANicknameUntilOneIsConfirmed) {
    OpenMainMenu();
    harness.Advance(0.1);
    ASSERT_TRUE(Shown("AvatarNickNameScreen"));
    // The first visible avatar is the player's even before any tap.
    const std::string first = AvatarNumber::VisibleAvatarImages().front();
    EXPECT_EQ(storage::PlayerProfile::AvatarName(), first);

    // The back key stays with it: no quit prompt or ad over the screen that must be answered.
    harness.PressBack();
    harness.Frame();
    EXPECT_TRUE(Shown("AvatarNickNameScreen"));
    EXPECT_FALSE(Shown("ExitScreen"));
    EXPECT_TRUE(Shown("MainMenu"));

    auto* input = harness.FindAs<engine::TextInput>("AvatarNickNameScreen/m_NameInput");
    ASSERT_NE(input, nullptr);
    // Nothing has been typed yet, so this confirms an empty name.
    EXPECT_TRUE(Tap("AvatarNickNameScreen/m_ConfirmButton"));
    ASSERT_NE(harness.Alerts().Open(), nullptr);
    EXPECT_EQ(harness.Alerts().Open()->message, "Please enter a name!");
    EXPECT_TRUE(harness.AnswerAlert("Ok"));
    // Two characters are one too few; "Joy" below, with three, is accepted.
    input->SetValue("Jo");
    EXPECT_TRUE(Tap("AvatarNickNameScreen/m_ConfirmButton"));
    ASSERT_NE(harness.Alerts().Open(), nullptr);
    EXPECT_EQ(harness.Alerts().Open()->title, "Alert");
    EXPECT_TRUE(harness.AnswerAlert("Ok"));
    EXPECT_TRUE(Shown("AvatarNickNameScreen"));
    // A refused name must not mark the profile as set up, or the next visit would stop asking.
    EXPECT_FALSE(storage::PlayerProfile::isProfileInit());

    // A second visit of the menu still asks.
    OpenMainMenu();
    harness.Advance(0.1);
    EXPECT_TRUE(Shown("AvatarNickNameScreen"));
    // The field is looked up again because the menu has been opened anew since the first lookup.
    harness.FindAs<engine::TextInput>("AvatarNickNameScreen/m_NameInput")->SetValue("Joy");
    EXPECT_TRUE(Tap("AvatarNickNameScreen/m_ConfirmButton"));
    EXPECT_FALSE(Shown("AvatarNickNameScreen"));
    EXPECT_EQ(storage::PlayerProfile::PlayerName(), "Joy");
    EXPECT_TRUE(storage::PlayerProfile::isProfileInit());
    // The header must show the new name straight away, without the menu being opened again.
    EXPECT_EQ(harness.FindAs<engine::Label>("MainMenu/PlayerProfileiCon/lbl_PlayerName")->Text(), "Joy");

    // Once a name is stored, a further visit goes straight to the menu.
    OpenMainMenu();
    harness.Advance(0.1);
    EXPECT_FALSE(Shown("AvatarNickNameScreen"));
}

TEST_F(MainMenuTests, OnlineButtonsCheckNetworkAndCoinsFirst) {
    ReturningPlayer();
    struct Row { const char* button; bool isNetwork; int iCoins; const char* title; const char* message; };
    // Only one condition fails in each row: 700 coins without a network, or a network with 69
    // coins, one short of the 70 that the next test gets in with.
    const Row rows[] = {
        {"MainMenu/m_OnLineButton", false, 700, "No Internet ", "Please check internet connectivity!"},
        {"MainMenu/m_PlayWithFriendsButton", false, 700, "No Internet ", "Please check internet connectivity!"},
        {"MainMenu/m_OnLineButton", true, 69, "Alert", "Not enough coins.\nEarn coins by watching video."},
        {"MainMenu/m_PlayWithFriendsButton", true, 69, "Alert", "Not enough coins.\nEarn coins by watching video."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.button) + " coins " + std::to_string(row.iCoins));
        harness.Device().SetNetworkReachable(row.isNetwork);
        storage::PlayerProfile::SetCoins(row.iCoins);
        OpenMainMenu();
        // The alerts are kept as a history, so the count before the tap shows that the tap raised
        // exactly one.
        const size_t iBefore = harness.Alerts().All().size();
        EXPECT_TRUE(Tap(row.button));
        ASSERT_EQ(harness.Alerts().All().size(), iBefore + 1);
        EXPECT_EQ(harness.Alerts().All().back().title, row.title);
        EXPECT_EQ(harness.Alerts().All().back().message, row.message);
        EXPECT_EQ(harness.Alerts().All().back().positive, "Ok");
        EXPECT_TRUE(harness.AnswerAlert("Ok"));
        // A refused tap must leave the player on the menu, with no match scene loading behind the
        // alert.
        EXPECT_EQ(harness.CurrentScene(), "MainMenu");
        EXPECT_TRUE(Shown("MainMenu"));
    }
}

TEST_F(MainMenuTests, WithSeventyCoinsOnlineOpensTheMatchScreenAndFriendsTheFriendsScreen) {
    ReturningPlayer();
    harness.Device().SetNetworkReachable(true);
    // Exactly the least that is enough.
    storage::PlayerProfile::SetCoins(70);
    OpenMainMenu();
    EXPECT_TRUE(Tap("MainMenu/m_PlayWithFriendsButton"));
    EXPECT_TRUE(Shown("PlayWithFriendScreen"));
    EXPECT_EQ(harness.CurrentScene(), "MainMenu");
    EXPECT_TRUE(Tap("PlayWithFriendScreen/m_CloseButton"));
    EXPECT_FALSE(Shown("PlayWithFriendScreen"));

    // Set by hand so that the last check means something: the online button has to clear a friend
    // mode left over from before.
    storage::PlayerProfile::IsFriendMode = true;
    EXPECT_TRUE(Tap("MainMenu/m_OnLineButton"));
    harness.Advance(0.1);
    EXPECT_EQ(harness.CurrentScene(), "LudoInGame");
    EXPECT_TRUE(storage::Settings::isOnLineMode);
    EXPECT_FALSE(storage::PlayerProfile::IsFriendMode);
}

TEST_F(MainMenuTests, BackKeyClosesScreensInOrder) {
    ReturningPlayer();
    OpenMainMenu();
    // Pass-and-play with the keyboard open: the keyboard goes first.
    EXPECT_TRUE(Tap("MainMenu/m_LocalMulButton"));
    EXPECT_TRUE(Shown("GameModeScreen"));
    EXPECT_FALSE(Shown("MainMenu"));
    EXPECT_TRUE(Tap("GameModeScreen/RedPlayer/EditButton"));
    // The keyboard is given time to open, and later time to close, before its state is checked.
    harness.Advance(0.6);
    EXPECT_TRUE(Shown("KeyBoardCreen"));
    harness.PressBack();
    harness.Advance(0.5);
    EXPECT_FALSE(Shown("KeyBoardCreen"));
    EXPECT_TRUE(Shown("GameModeScreen"));
    // The same key now closes the screen under the keyboard: one press takes away one layer.
    harness.PressBack();
    EXPECT_FALSE(Shown("GameModeScreen"));
    EXPECT_TRUE(Shown("MainMenu"));

    // Vs computer closes silently back to the menu.
    EXPECT_TRUE(Tap("MainMenu/m_PlayWithCompButton"));
    harness.PressBack();
    EXPECT_FALSE(Shown("SelectYourColorScreen"));
    EXPECT_TRUE(Shown("MainMenu"));

    // Rules close before anything else under them.
    EXPECT_TRUE(Tap("MainMenu/m_RulesButton"));
    harness.Frames(2);
    EXPECT_TRUE(Shown("RulesScreen"));
    harness.PressBack();
    EXPECT_FALSE(Shown("RulesScreen"));
    EXPECT_TRUE(Shown("MainMenu"));

    // From the bare menu: the exit screen; No brings the menu back.
    harness.PressBack();
    EXPECT_TRUE(Shown("ExitScreen"));
    EXPECT_FALSE(Shown("MainMenu"));
    // The back key answers the exit screen as No would, so pressing it twice from the menu ends
    // where it began.
    harness.PressBack();
    EXPECT_FALSE(Shown("ExitScreen"));
    EXPECT_TRUE(Shown("MainMenu"));
}

TEST_F(MainMenuTests, BackKeyWaitsWhileLoading) {
    ReturningPlayer();
    OpenMainMenu();
    EXPECT_TRUE(Tap("MainMenu/m_PlayWithCompButton"));
    // The loading screen is switched on by hand over the open colour screen. Without it the same
    // key press would close that screen, as the test above shows.
    harness.Find("LoadingScreen")->SetActive(true);
    harness.Frame();
    harness.PressBack();
    EXPECT_TRUE(Shown("SelectYourColorScreen"));
    EXPECT_FALSE(Shown("ExitScreen"));
}

TEST_F(MainMenuTests, PatternsSwitchShowsTheStoredStateAndFlipsItAndTheBadges) {
    ReturningPlayer();
    // Stored before the menu opens, so the sprite checked next has to come from the setting.
    storage::Settings::get().SetisPatterns(true);
    OpenMainMenu();
    auto* patterns = harness.FindAs<engine::Button>("MainMenu/m_PatternsButton");
    ASSERT_NE(patterns, nullptr);
    EXPECT_EQ(patterns->Background()->SpriteName(), "PatternsOnButton");
    // Searched for by name alone, as the badge belongs to a set-up screen and not to the menu. The
    // same object is kept across the tap, so its sprite has to change in place.
    auto* badge = harness.FindDeepAs<engine::Sprite>("spr_Badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->SpriteName(), "RedHud_Pattern");
    EXPECT_TRUE(Tap("MainMenu/m_PatternsButton"));
    EXPECT_FALSE(storage::Settings::get().isPatterns());
    EXPECT_EQ(patterns->Background()->SpriteName(), "PatternsOffButton");
    EXPECT_EQ(badge->SpriteName(), "RedHud") << "the set-up screens' badges follow at once";
}

TEST_F(MainMenuTests, SoundSwitchFlipsTheStoredSettingAndItsSprite) {
    ReturningPlayer();
    OpenMainMenu();
    auto* sfx = harness.FindAs<engine::Button>("MainMenu/m_SFXButton");
    EXPECT_EQ(sfx->Background()->SpriteName(), "SoundOnButton");
    // The setting flips before the tap sound is decided on. The tap that switches sound off is
    // therefore silent, and the tap that switches it on again is heard.
    const size_t iTaps = TapSounds();
    EXPECT_TRUE(Tap("MainMenu/m_SFXButton"));
    EXPECT_FALSE(storage::Settings::get().isGameSoundFX());
    EXPECT_EQ(sfx->Background()->SpriteName(), "SoundOffButton");
    EXPECT_EQ(TapSounds(), iTaps);  // switched off before the tap
    EXPECT_TRUE(Tap("MainMenu/m_SFXButton"));
    EXPECT_EQ(TapSounds(), iTaps + 1);
}

TEST_F(MainMenuTests, RateButtonOpensTheStorePage) {
    ReturningPlayer();
    OpenMainMenu();
    EXPECT_TRUE(Tap("MainMenu/m_RateButton"));
    ASSERT_EQ(harness.Device().OpenedURLs().size(), 1u);
    // Only a part of the address is compared, so the rest of it may change freely.
    EXPECT_NE(harness.Device().OpenedURLs()[0].find("ludo-parvel"), std::string::npos);
}

TEST_F(MainMenuTests, HeaderRefusesBadNames) {
    ReturningPlayer();
    OpenMainMenu();
    auto* input = harness.FindAs<engine::TextInput>("MainMenu/PlayerProfileiCon/m_NameInput");
    struct Row { const char* typed; const char* message; const char* stored; bool isRefused; };
    // The order matters: the refused rows expect the returning player's name to be still stored,
    // so the accepted "Abe", which replaces it, comes last.
    const Row rows[] = {
        {"", "Please enter a name!", "Ludo Parvel", true},
        {"Ab", "Name is too short! Use at least 3 characters.", "Ludo Parvel", true},
        {"Z\xC3\xB6", "Name is too short! Use at least 3 characters.", "Ludo Parvel", true},
        {"Ludo Parvel", "Cannot use previously used name!", "Ludo Parvel", true},
        {"Abe", "", "Abe", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        const size_t iAlerts = harness.Alerts().All().size();
        EXPECT_TRUE(Tap("MainMenu/PlayerProfileiCon/m_EditNameButton"));
        // The field is hidden until the edit button is tapped, so this is checked before typing.
        EXPECT_TRUE(input->ActiveInHierarchy());
        input->SetValue(row.typed);
        input->Submit();
        harness.Frame();
        const bool isRefused = row.isRefused;
        // Exactly one alert for a refusal and none for a good name.
        EXPECT_EQ(harness.Alerts().All().size(), iAlerts + (isRefused ? 1 : 0));
        if (isRefused && row.message != nullptr) {
            EXPECT_EQ(harness.Alerts().All().back().message, row.message);
        }
        if (isRefused) {
            EXPECT_TRUE(harness.AnswerAlert("OK"));
        }
        EXPECT_EQ(storage::PlayerProfile::PlayerName(), row.stored);
        // Whether the name was taken or refused, editing ends: the field goes away and the label
        // comes back.
        EXPECT_FALSE(input->ActiveInHierarchy());
        EXPECT_TRUE(harness.IsShown("MainMenu/PlayerProfileiCon/lbl_PlayerName"));
    }
}

TEST_F(MainMenuTests, PickingAnAvatarStoresItsNumberAndClosesThePicker) {
    ReturningPlayer();
    OpenMainMenu();
    EXPECT_TRUE(Tap("MainMenu/PlayerProfileiCon/m_PlayerIconButton"));
    harness.Advance(0.5);
    ASSERT_TRUE(Shown("AvatarScreen"));
    // The tap lands on an area inside the tile, and the number in the tile's name is the index
    // that must be stored.
    EXPECT_TRUE(Tap("AvatarScreen/Card/m_Grid/UserIcon_07/TapArea"));
    EXPECT_FALSE(Shown("AvatarScreen"));
    EXPECT_EQ(storage::PlayerProfile::AvatarIndex(), 7);
    // The header's picture has to follow the pick without the menu being opened again.
    EXPECT_EQ(harness.FindAs<engine::Sprite>("MainMenu/PlayerProfileiCon/m_PlayerIconButton/spr_Avatar")->SpriteName(),
              "UserIcon_07");
}

TEST_F(MainMenuTests, ShareOpensTheShareSheetWithTheInvitation) {
    ReturningPlayer();
    OpenMainMenu();
    EXPECT_TRUE(Tap("MainMenu/PlayerProfileiCon/m_ShareButton"));
    ASSERT_EQ(harness.Shares().All().size(), 1u);
    EXPECT_EQ(harness.Shares().All()[0].subject, "Check out Ludo Parvel");
    // A result of 0 from rfind with start 0 means that the text begins with this sentence; what
    // follows may vary.
    EXPECT_EQ(harness.Shares().All()[0].text.rfind("Ludo Parvel Multiplayer : Reminds your childhood!", 0), 0u);
    EXPECT_NE(harness.Shares().All()[0].text.find("Install : \"Android :  https://"), std::string::npos);
}

TEST_F(MainMenuTests, RoomCodeScreenChecksTheCodeBeforeAnyNetworkAndUpperCasesIt) {
    ReturningPlayer();
    harness.Device().SetNetworkReachable(true);
    OpenMainMenu();
    EXPECT_TRUE(Tap("MainMenu/m_PlayWithFriendsButton"));
    EXPECT_TRUE(Tap("PlayWithFriendScreen/m_JoinRoomButton"));
    EXPECT_TRUE(Shown("EnterRoomIdScreen"));
    // The code screen takes the place of the friends screen instead of lying over it.
    EXPECT_FALSE(Shown("PlayWithFriendScreen"));
    auto* input = harness.FindAs<engine::TextInput>("EnterRoomIdScreen/m_InputField");
    ASSERT_NE(input, nullptr);
    struct Row { const char* typed; const char* message; };
    // One row has no code at all and the other four characters where five are needed, and each
    // gets its own message.
    for (Row row : {Row{"", "Please enter a Rooom Code!"}, Row{"1234", "The room code is too short: it has 5 digits."}}) {
        SCOPED_TRACE(row.typed);
        input->SetValue(row.typed);
        const size_t iBefore = harness.Alerts().All().size();
        EXPECT_TRUE(Tap("EnterRoomIdScreen/m_PlayButton"));
        ASSERT_EQ(harness.Alerts().All().size(), iBefore + 1);
        EXPECT_EQ(harness.Alerts().All().back().title, "Alert");
        EXPECT_EQ(harness.Alerts().All().back().message, row.message);
        harness.AnswerAlert("Ok");
        // A refused code stays in the field, so the player can correct it without typing it again.
        EXPECT_EQ(input->Value(), row.typed);
        // The check comes before any online step, so the online mode must still be off after a
        // refusal.
        EXPECT_FALSE(storage::Settings::isOnLineMode);
    }
    // The back key closes the room-code screen first, then the friends screen.
    harness.PressBack();
    harness.Advance(0.1);
    EXPECT_FALSE(Shown("EnterRoomIdScreen"));
    EXPECT_TRUE(Tap("MainMenu/m_PlayWithFriendsButton"));
    EXPECT_TRUE(Tap("PlayWithFriendScreen/m_JoinRoomButton"));
    // Letters are allowed as well as digits. The code is typed in lower case and must be stored as
    // AB123.
    input->SetValue("ab123");
    EXPECT_TRUE(Tap("EnterRoomIdScreen/m_PlayButton"));
    harness.Advance(0.1);
    // RoomCode may be empty; value_or turns that into an empty text, which fails the comparison
    // cleanly.
    EXPECT_EQ(storage::PlayerProfile::RoomCode.value_or(""), "AB123");
    EXPECT_TRUE(storage::PlayerProfile::IsFriendMode);
    // Joining sets friend mode but not room creation, which tells a guest from the player who
    // opens a room.
    EXPECT_FALSE(storage::PlayerProfile::IsCreateRoom);
    EXPECT_EQ(harness.CurrentScene(), "LudoInGame");
}

}  // namespace
}  // namespace menus::testing
