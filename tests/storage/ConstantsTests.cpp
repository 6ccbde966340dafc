// Constants: the Snakes and Ladders tables as the boards are drawn, letter buttons, scene
// loading on game time and the installed-app check.
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "platform/headless/Harness.h"
#include "storage/Constants.h"

using storage::Constants;

// Compares the shared constants with values written out by hand, then exercises the helpers beside
// them. The table test goes through the three board types, checking both the links and the
// separate lists of their starting squares. The scene tests share a fixture that registers three
// small scenes and starts on Splash, and they then move game time past each requested delay to see
// which scene is current.
TEST(ConstantsTests, SnakeAndLadderTablesMatchTheThreeBoards) {
    using Table = std::map<int, int>;
    const Table snakes[] = {
        {{28, 6}, {40, 3}, {43, 25}, {55, 32}, {87, 64}, {90, 54}, {99, 60}},
        {{11, 9}, {36, 14}, {43, 22}, {57, 17}, {66, 47}, {81, 63}, {90, 49}, {94, 53}, {96, 65}, {99, 78}},
        {{27, 5}, {43, 17}, {52, 34}, {62, 60}, {65, 47}, {90, 70}, {93, 67}, {95, 75}, {97, 58}, {99, 81}},
    };
    // Each ladder is keyed by its foot, the lower square, although the constant's name speaks of
    // its head: 4 leads up to 25.
    const Table ladders[] = {
        {{4, 25}, {12, 31}, {15, 56}, {22, 58}, {50, 69}, {62, 81}, {67, 93}, {77, 96}},
        {{2, 23}, {4, 26}, {8, 51}, {28, 47}, {39, 60}, {42, 80}, {45, 95}, {52, 68}, {69, 93}},
        {{2, 23}, {9, 28}, {25, 47}, {30, 50}, {39, 41}, {45, 57}, {51, 73}, {64, 85}, {79, 98}, {89, 91}},
    };
    ASSERT_EQ(Constants::listDicSnakeHeadToTailIndex.size(), 3u);
    ASSERT_EQ(Constants::listSnakeHeadTileIndex.size(), 3u);
    for (int iType = 0; iType < Constants::MAX_TYPE_OF_SL; ++iType) {
        SCOPED_TRACE(iType);
        const size_t t = static_cast<size_t>(iType);
        EXPECT_EQ(Constants::listDicSnakeHeadToTailIndex[t], snakes[t]);
        EXPECT_EQ(Constants::listDicLadderHeadToTailIndex[t], ladders[t]);
        // The head lists hold exactly the tables' keys.
        std::vector<int> snakeHeads = Constants::listSnakeHeadTileIndex[t];
        std::vector<int> ladderFeet = Constants::listLadderHeadTileIndex[t];
        // The order within the head lists is left free. They are sorted because the keys taken
        // from a std::map come out in ascending order.
        std::sort(snakeHeads.begin(), snakeHeads.end());
        std::sort(ladderFeet.begin(), ladderFeet.end());
        std::vector<int> snakeKeys, ladderKeys;
        for (auto [from, to] : snakes[t]) snakeKeys.push_back(from);
        for (auto [from, to] : ladders[t]) ladderKeys.push_back(from);
        EXPECT_EQ(snakeHeads, snakeKeys);
        EXPECT_EQ(ladderFeet, ladderKeys);
    }
}

// The letter's place in the alphabet is counted round in sixes, ignoring case: f is sixth, g
// starts again at 1, and z, the 26th, gives 2 because 26 is 4 * 6 + 2. An empty text or a digit
// falls back to the first background.
TEST(ConstantsTests, LetterButtonsCycleThroughSixBackgrounds) {
    const std::pair<const char*, const char*> rows[] = {
        {"a", "Letter_Button_Bg_1"}, {"f", "Letter_Button_Bg_6"}, {"g", "Letter_Button_Bg_1"},
        {"z", "Letter_Button_Bg_2"}, {"Z", "Letter_Button_Bg_2"}, {"m", "Letter_Button_Bg_1"},
        {"", "Letter_Button_Bg_1"},  {"7", "Letter_Button_Bg_1"},
    };
    for (const auto& [letter, sprite] : rows) {
        SCOPED_TRACE(letter);
        EXPECT_EQ(Constants::GetButtonBgFromLetter(letter), sprite);
    }
    platform::Harness harness;
    std::set<std::string> seen;
    // With even draws, 200 tries miss one of six backgrounds less than once in a trillion runs.
    // The set also shows that no seventh name turns up.
    for (int i = 0; i < 200; ++i) seen.insert(Constants::GetButtonBgByRandom());
    EXPECT_EQ(seen.size(), 6u);
}

TEST(ConstantsTests, NoOtherAppIsInstalledOnThisPlatform) {
    EXPECT_FALSE(Constants::IsAppInstalled("com.example.other"));  // no device service at all
    platform::Harness harness;
    EXPECT_FALSE(Constants::IsAppInstalled("com.example.other"));
}

namespace {

class LoadSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Scenes are registered before the first load, since a load goes by name. Each one holds a
        // single Screen node, which gives a test something to hide.
        for (const char* name : {"Splash", Constants::MAIN_MENU_SCENE, Constants::LUDO_IN_GAME_SCENE}) {
            engine::Scenes::Register(name, [](engine::Node& root) { root.Add("Screen"); });
        }
        harness.LoadScene("Splash");
    }
    platform::Harness harness;
};

}  // namespace

TEST_F(LoadSceneTest, ZeroDelayLoadsOnTheNextFrame) {
    Constants::LoadScene(0, Constants::MAIN_MENU_SCENE);
    // Even with no delay the scene does not change inside the call, so the caller can finish its
    // work on the old screen.
    EXPECT_EQ(harness.CurrentScene(), "Splash");
    harness.Frame();
    EXPECT_EQ(harness.CurrentScene(), Constants::MAIN_MENU_SCENE);
}

TEST_F(LoadSceneTest, ADelayedLoadWaitsOnGameTime) {
    Constants::LoadScene(0.5f, Constants::LUDO_IN_GAME_SCENE);
    harness.Advance(0.49);
    EXPECT_EQ(harness.CurrentScene(), "Splash");
    // From 0.49 s to 0.51 s, across the requested half second.
    harness.Advance(0.02);
    EXPECT_EQ(harness.CurrentScene(), Constants::LUDO_IN_GAME_SCENE);
}

TEST_F(LoadSceneTest, HidingTheCallerDoesNotStopTheLoad) {
    engine::Node* screen = harness.Find("Screen");
    ASSERT_NE(screen, nullptr);
    Constants::LoadScene(0.2f, Constants::MAIN_MENU_SCENE);
    // The request is not tied to the screen being active, so hiding the node during the delay
    // leaves it pending.
    screen->SetActive(false);
    harness.Advance(0.3);
    EXPECT_EQ(harness.CurrentScene(), Constants::MAIN_MENU_SCENE);
}

TEST_F(LoadSceneTest, ARequestFromAScreenThatIsGoneIsDropped) {
    Constants::LoadScene(1.0f, Constants::LUDO_IN_GAME_SCENE);
    // The second request is due first and replaces Splash, from which the one-second request was
    // made.
    Constants::LoadScene(0, Constants::MAIN_MENU_SCENE);
    // Runs past the moment when the first request would have come due, to show that it went with
    // its scene.
    harness.Advance(2.0);
    EXPECT_EQ(harness.CurrentScene(), Constants::MAIN_MENU_SCENE);
    EXPECT_EQ(harness.Engine().SceneHistory().back(), Constants::MAIN_MENU_SCENE);
}
