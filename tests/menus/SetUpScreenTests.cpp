/*
 * Drives the pass-and-play screen, its name keyboard and the play-against-computer screen by taps
 * and key presses, as a player would. The choices made there are followed into the shared
 * Settings, and in one test further into running matches of both games, where the typed names must
 * reach the seats, the removal list and the results. Steps within a test build on each other,
 * since the screens and Settings keep their state between taps. Waits after opening or closing the
 * keyboard let the change finish before the next check.
 */
#include "menus/MenuFixture.h"

#include "menus/GameModeScript.h"
#include "menus/KeyBoardCreen.h"
#include "menus/UserSelectScript.h"
#include "classic/LudoInGameScript.h"
#include "classic/PlayerScript.h"
#include "engine/Input.h"
#include "match/PauseScreenScript.h"
#include "match/PodiumRow.h"
#include "match/PodiumScreen.h"
#include "scenes/SnakesLaddersInGameScene.h"
#include "snakes/SL_PlayerScript.h"
#include "snakes/SnakesAndLadderGameScript.h"

namespace menus::testing {
namespace {

class SetUpScreenTests : public MenuFixture {
protected:
    // The profile flags are set before the menu opens, so the nickname screen does not get in the
    // way of the tap.
    void OpenPassAndPlay() {
        ReturningPlayer();
        OpenMainMenu();
        ASSERT_TRUE(Tap("MainMenu/m_LocalMulButton"));
    }
    // Gives the selection as four characters in the order Red, Yellow, Green, Blue: the colour's
    // first letter if the seat is selected, otherwise a dash. Red, Green and Blue read as "R-GB".
    std::string Selected() {
        std::string out;
        for (const char* key : {"RedPlayer", "YellowPlayer", "GreenPlayer", "BluePlayer"}) {
            auto* seat = harness.FindAs<UserSelectScript>(std::string("GameModeScreen/") + key);
            out += seat->bStats ? key[0] : '-';
        }
        return out;
    }
    // Finds keys by their caption, so letters must be given as capitals. It checks that the key
    // took the tap, not that the name grew, so a letter beyond the length limit still passes here.
    // The ASSERT ends this helper, not the calling test.
    void TypeOnKeyboard(const std::string& letters) {
        for (char c : letters) {
            bool isFound = false;
            for (const char* row : {"Row1", "Row2", "Row3"}) {
                for (const auto& key : harness.Find(std::string("KeyBoardCreen/") + row)->Children()) {
                    auto* button = dynamic_cast<engine::Button*>(key.get());
                    if (button != nullptr && button->Caption()->Text() == std::string(1, c)) {
                        isFound = harness.Tap(button);
                    }
                }
            }
            ASSERT_TRUE(isFound) << c;
        }
    }
};

TEST_F(SetUpScreenTests, CheckBoxRulesOnThePassAndPlayScreen) {
    OpenPassAndPlay();
    EXPECT_EQ(Selected(), "RY--");
    // Two players: the check boxes do not react; pair button 2 gives Green and Blue.
    EXPECT_FALSE(Tap("GameModeScreen/GreenPlayer/CheckBox"));
    EXPECT_EQ(Selected(), "RY--");
    EXPECT_TRUE(Tap("GameModeScreen/PlayerBgButton2"));
    EXPECT_EQ(Selected(), "--GB");

    struct Step { const char* tap; const char* after; };
    // Every step starts from the selection the one before it left, so the order matters. The
    // second tap on the three-player button brings "R-GB" back to "RYG-", whatever was chosen
    // before.
    const Step steps[] = {
        {"GameModeScreen/m_P3_Button_Holder/m_P3_Button", "RYG-"},
        {"GameModeScreen/BluePlayer/CheckBox", "-YGB"},    // Red, the first selected, drops out
        {"GameModeScreen/RedPlayer/CheckBox", "R-GB"},     // Red takes Yellow's place
        {"GameModeScreen/m_P3_Button_Holder/m_P3_Button", "RYG-"},
        {"GameModeScreen/YellowPlayer/CheckBox", "R-GB"},  // Blue, the first free seat, steps in
        {"GameModeScreen/m_P4_Button_Holder/m_P4_Button", "RYGB"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tap);
        EXPECT_TRUE(Tap(step.tap));
        EXPECT_EQ(Selected(), step.after);
    }
    // Four players: a check box changes nothing and plays no sound.
    const size_t iTaps = TapSounds();
    EXPECT_TRUE(Tap("GameModeScreen/GreenPlayer/CheckBox"));
    EXPECT_EQ(Selected(), "RYGB");
    EXPECT_EQ(TapSounds(), iTaps);
    // The holder of the chosen player count stands at full size, and the two-player one is drawn
    // slightly smaller.
    EXPECT_EQ(harness.Find("GameModeScreen/m_P2_Button_Holder")->Scale().x, 0.95f);
    EXPECT_EQ(harness.Find("GameModeScreen/m_P4_Button_Holder")->Scale().x, 1.0f);
}

TEST_F(SetUpScreenTests, NameKeyboardLimitsAndClose) {
    OpenPassAndPlay();
    auto* keyboard = harness.FindAs<KeyBoardCreen>("KeyBoardCreen");
    auto* redName = harness.FindAs<engine::Label>("GameModeScreen/RedPlayer/lbl_Name");
    EXPECT_EQ(redName->Text(), "H1N1");
    EXPECT_TRUE(Tap("GameModeScreen/RedPlayer/EditButton"));
    harness.Advance(0.6);
    EXPECT_EQ(keyboard->Name(), "H1N1");
    // Four clears empty "H1N1", so the space that follows meets an empty name.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Tap("KeyBoardCreen/ClearKey1"));
    EXPECT_TRUE(Tap("KeyBoardCreen/SpaceKey"));
    EXPECT_EQ(keyboard->Name(), "");  // never a leading space
    TypeOnKeyboard("AB");
    EXPECT_TRUE(Tap("KeyBoardCreen/DoneKey2"));
    harness.Advance(0.5);
    EXPECT_TRUE(Shown("KeyBoardCreen"));  // two characters are not enough
    // "AB" is still in the name, so these eleven letters would make thirteen, and the M is
    // dropped.
    TypeOnKeyboard("CDEFGHIJKLM");
    EXPECT_EQ(keyboard->Name(), "ABCDEFGHIJKL");  // the 13th is ignored
    EXPECT_TRUE(Tap("KeyBoardCreen/CloseKey"));
    harness.Advance(0.5);
    EXPECT_FALSE(Shown("KeyBoardCreen"));
    // Closing throws the typed letters away. Only Done hands the name to the seat.
    EXPECT_EQ(redName->Text(), "H1N1");

    EXPECT_TRUE(Tap("GameModeScreen/RedPlayer/EditButton"));
    harness.Advance(0.6);
    // The keyboard opens on the seat's name again, not on the discarded one: "H1N1" loses its last
    // character and X makes it "H1NX". This part also uses the second clear key and the first done
    // key.
    EXPECT_TRUE(Tap("KeyBoardCreen/ClearKey2"));
    TypeOnKeyboard("X");
    EXPECT_TRUE(Tap("KeyBoardCreen/DoneKey1"));
    harness.Advance(0.5);
    EXPECT_FALSE(Shown("KeyBoardCreen"));
    EXPECT_EQ(redName->Text(), "H1NX");
}

TEST_F(SetUpScreenTests, NameKeyboardDoneTakesThreeLettersAndSpaceStopsAtTwelve) {
    OpenPassAndPlay();
    auto* keyboard = harness.FindAs<KeyBoardCreen>("KeyBoardCreen");
    auto* redName = harness.FindAs<engine::Label>("GameModeScreen/RedPlayer/lbl_Name");
    EXPECT_TRUE(Tap("GameModeScreen/RedPlayer/EditButton"));
    harness.Advance(0.6);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Tap("KeyBoardCreen/ClearKey1"));
    TypeOnKeyboard("ABCDEFGHIJKL");
    EXPECT_TRUE(Tap("KeyBoardCreen/SpaceKey"));
    EXPECT_EQ(keyboard->Name(), "ABCDEFGHIJKL") << "the space makes no thirteenth character";
    // With one letter gone the name has eleven characters, so this time the space fits as the
    // twelfth.
    EXPECT_TRUE(Tap("KeyBoardCreen/ClearKey1"));
    EXPECT_TRUE(Tap("KeyBoardCreen/SpaceKey"));
    EXPECT_EQ(keyboard->Name(), "ABCDEFGHIJK ");
    // Nine clears take the twelve characters down to three, the shortest name that Done accepts.
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(Tap("KeyBoardCreen/ClearKey1"));
    ASSERT_EQ(keyboard->Name(), "ABC");
    EXPECT_TRUE(Tap("KeyBoardCreen/DoneKey2"));
    harness.Advance(0.5);
    EXPECT_FALSE(Shown("KeyBoardCreen")) << "three letters are a name";
    EXPECT_EQ(redName->Text(), "ABC");
}

TEST_F(SetUpScreenTests, ThePhysicalKeyboardTypesIntoTheNameKeyboard) {
    OpenPassAndPlay();
    auto* keyboard = harness.FindAs<KeyBoardCreen>("KeyBoardCreen");
    EXPECT_TRUE(Tap("GameModeScreen/RedPlayer/EditButton"));
    harness.Advance(0.6);
    for (int i = 0; i < 4; ++i) {
        harness.Engine().KeyDown(engine::Key::Backspace);
        // A frame after each press lets it be handled before the next one comes.
        harness.Frame();
    }
    harness.Type("an");
    harness.Type(" 7n!");  // no key for a digit or a mark: left out
    // Small letters arrive as capitals. "an" gives "AN", and from " 7n!" only the space and the N
    // remain.
    EXPECT_EQ(keyboard->Name(), "AN N");
    harness.Engine().KeyDown(engine::Key::Return);
    harness.Advance(0.5);
    EXPECT_FALSE(Shown("KeyBoardCreen")) << "return is Done";
    EXPECT_EQ(harness.FindAs<engine::Label>("GameModeScreen/RedPlayer/lbl_Name")->Text(), "AN N");
}

// The names typed on the set-up screen are the seats' names in the match, on the removal list
// and on the results, in both games.
template <class Controller>
void CheckTypedNamesInTheMatch(platform::Harness& harness) {
    // Both controllers offer the same member names, so one template serves both games. The match
    // scene must have been loaded before this is called, or Instance is not the running game.
    Controller* game = Controller::Instance;
    ASSERT_NE(game, nullptr);
    std::vector<std::string> seatNames, shownNames;
    for (auto* seat : game->Players) {
        seatNames.push_back(seat->PlayerName);
        shownNames.push_back(seat->lbl_PlayerName->Text());
    }
    // Compared before sorting, because only one of the two lists is sorted below and the seats
    // must match one by one.
    EXPECT_EQ(seatNames, shownNames);
    std::sort(seatNames.begin(), seatNames.end());
    // The third name is the Green seat's own default, which the test does not edit. Sorting keeps
    // the check free of the seating order.
    EXPECT_EQ(seatNames, (std::vector<std::string>{"ANN", "BOB", "COVID-19"}));

    ASSERT_TRUE(harness.Tap(game->m_PauseButton));
    std::vector<std::string> listed;
    match::PodiumRow* bob = nullptr;
    for (match::PodiumRow* row : game->pauseScreenScript->arrRows) {
        // Rows that are not in use stay in the array but inactive, so they are skipped.
        if (!row->ActiveSelf()) continue;
        listed.push_back(row->lbl_Name->Text());
        if (row->lbl_Name->Text() == "BOB") bob = row;
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"ANN", "BOB", "COVID-19"}));
    ASSERT_NE(bob, nullptr);
    ASSERT_TRUE(harness.Tap(bob->m_RemoveButton));
    EXPECT_EQ(game->Players.size(), 2u) << "the typed name removes its seat";
    // Removing the second of three seats leaves one player, which ends the match. The wait gives
    // the results screen time to appear, with the remaining player in the first row.
    game->RemodePlayer("COVID-19");
    harness.Advance(3.5);
    ASSERT_TRUE(game->podiumScreen->ActiveSelf());
    EXPECT_EQ(game->podiumScreen->arrRows.front()->lbl_Name->Text(), "ANN");
}

TEST_F(SetUpScreenTests, TypedNamesAreTheSeatsNamesInBothGames) {
    // The fixture registers only the classic match, so this scene has to be added before the
    // second pass starts it.
    scenes::RegisterSnakesLaddersInGameScene();
    struct Game {
        const char* button;
        bool isSnakes;
    };
    for (Game game : {Game{"GameModeScreen/m_PlayButton", false}, Game{"GameModeScreen/m_SnakesLaddersButton", true}}) {
        SCOPED_TRACE(game.button);
        OpenPassAndPlay();
        EXPECT_TRUE(Tap("GameModeScreen/m_P3_Button_Holder/m_P3_Button"));
        for (auto [seat, name] : {std::pair{"RedPlayer", "ANN"}, std::pair{"YellowPlayer", "BOB"}}) {
            EXPECT_TRUE(Tap(std::string("GameModeScreen/") + seat + "/EditButton"));
            harness.Advance(0.6);
            // Twelve is the longest name, so this many clears empty the field whatever the seat
            // was called. Clears on an empty name still count as taps.
            for (int i = 0; i < 12; ++i) EXPECT_TRUE(Tap("KeyBoardCreen/ClearKey1"));
            harness.Type(name);
            EXPECT_TRUE(Tap("KeyBoardCreen/DoneKey1"));
            harness.Advance(0.5);
        }
        EXPECT_TRUE(Tap(game.button));
        // The match scene loads after the tap, and the checks need its controller.
        harness.Advance(1.0);
        // The two games have unrelated controller types, so the template argument is picked by a
        // branch and not by a value.
        if (game.isSnakes) {
            CheckTypedNamesInTheMatch<snakes::SnakesAndLadderGameScript>(harness);
        } else {
            CheckTypedNamesInTheMatch<classic::LudoInGameScript>(harness);
        }
    }
}

TEST_F(SetUpScreenTests, PassAndPlayStartWritesTheSeatsAndRotatesSnakesBoards) {
    OpenPassAndPlay();
    EXPECT_TRUE(Tap("GameModeScreen/m_P3_Button_Holder/m_P3_Button"));
    EXPECT_TRUE(Tap("GameModeScreen/m_SnakesLaddersButton"));
    storage::Settings& settings = storage::Settings::get();
    // The two lists run in parallel: index 0 is the Red seat in this one and its name "H1N1" in
    // the next. The unselected Blue seat is in neither.
    EXPECT_EQ(settings.arrOfPlayers, (std::vector<std::string>{"RedPlayer", "YellowPlayer", "GreenPlayer"}));
    EXPECT_EQ(settings.arrOfPlayerName, (std::vector<std::string>{"H1N1", "CORONA", "COVID-19"}));
    EXPECT_FALSE(settings.IsAiMode);
    EXPECT_EQ(settings.GetTextureId("COCKROACH"), 4);
    // No time has passed since the tap, so the seats are already in Settings before the match
    // scene loads.
    EXPECT_TRUE(Shown("LoadingScreen"));
    EXPECT_EQ(settings.iTypeOFSLIndex, 1);
    EXPECT_EQ(settings.iTextureBgindex, 1);
}

TEST_F(SetUpScreenTests, VsComputerAlwaysOpensOnBlueWithOneComputer) {
    ReturningPlayer();
    OpenMainMenu();
    storage::Settings& settings = storage::Settings::get();
    EXPECT_TRUE(Tap("MainMenu/m_PlayWithCompButton"));
    // Opening the screen writes these values by itself, before any colour or computer button is
    // tapped.
    EXPECT_EQ(settings.PlayerNameInAiMode, "BluePlayer");
    EXPECT_EQ(settings.iAiCounrt, 1);
    EXPECT_EQ(settings.arrOfPlayers, (std::vector<std::string>{"BluePlayer", "GreenPlayer"}));
    EXPECT_TRUE(Tap("SelectYourColorScreen/m_GreenButton"));
    EXPECT_TRUE(Tap("SelectYourColorScreen/m_Bot3Button"));
    // Each choice rewrites the seat list at once, without waiting for the start. Green against
    // three gives the same order as the seat table for that colour.
    EXPECT_EQ(settings.arrOfPlayers, (std::vector<std::string>{"GreenPlayer", "BluePlayer", "RedPlayer", "YellowPlayer"}));
    EXPECT_EQ(settings.iAiCounrt, 3);
    EXPECT_TRUE(harness.IsShown("SelectYourColorScreen/m_GreenButton/Mark"));
    EXPECT_FALSE(harness.IsShown("SelectYourColorScreen/m_BlueButton/Mark"));
    // Closed and opened again: Blue against one computer.
    EXPECT_TRUE(Tap("SelectYourColorScreen/m_CloseButton"));
    EXPECT_TRUE(Tap("MainMenu/m_PlayWithCompButton"));
    EXPECT_EQ(settings.arrOfPlayers, (std::vector<std::string>{"BluePlayer", "GreenPlayer"}));
    EXPECT_TRUE(harness.IsShown("SelectYourColorScreen/m_Bot1Button/Mark"));
}

TEST_F(SetUpScreenTests, SnakesAndLaddersStartsCycleTheBoards) {
    ReturningPlayer();
    storage::Settings& settings = storage::Settings::get();
    std::vector<std::pair<int, int>> seen;
    // The menu is opened afresh on each pass, but Settings lives on, so the board indexes move
    // forward from start to start.
    for (int i = 0; i < 3; ++i) {
        OpenMainMenu();
        EXPECT_TRUE(Tap("MainMenu/m_PlayWithCompButton"));
        EXPECT_TRUE(Tap("SelectYourColorScreen/m_SnakesLaddersButton"));
        seen.emplace_back(settings.iTypeOFSLIndex, settings.iTextureBgindex);
    }
    // The first index goes 1, 2 and back to 0, while the second goes 1, 0, 1. They wrap at
    // different points, so the pairs do not simply repeat together.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 1}, {2, 0}, {0, 1}}));
    EXPECT_TRUE(settings.IsAiMode);
    EXPECT_FALSE(storage::Settings::isOnLineMode);
}

}  // namespace
}  // namespace menus::testing
