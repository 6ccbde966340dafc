// The match screens against the banners: for every seat count and both banner positions,
// nothing a player needs (pause button, seat panels, board) lies under the banner, the pause
// button takes its tap, and the two-seat turn bar never crosses a badge or a die.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenLayout.h"
#include "classic/LudoInGameScript.h"
#include "classic/PlayerScript.h"
#include "classic/QuickStart.h"
#include "engine/Scenes.h"
#include "engine/Sprite.h"
#include "match/PauseScreenScript.h"
#include "scenes/LudoInGameScene.h"
#include "scenes/SnakesLaddersInGameScene.h"
#include "snakes/QuickStart.h"
#include "snakes/SL_PlayerScript.h"
#include "snakes/SnakesAndLadderGameScript.h"
#include "scenes/OrvinScene.h"
#include "variant/OrvinLudoInGameScript.h"
#include "variant/OrvinManagerScript.h"
#include "variant/OrvinPlayerScript.h"
#include "variant/QuickStart.h"

namespace scenes::testing {
namespace {

constexpr double BANNER_LOADED = 2.0;  // game seconds: the house banners load in 1.5

// One row of the table shared by the classic and snakes tests. Both name the row in failure traces
// by args[1], so a row needs at least two entries.
struct Layout {
    std::vector<std::string> args;  // the quick start after "--match GAME"
    bool isTopBanner;
};

// The seat count alone does not decide the edge: Blue against one computer expects the top banner,
// while two people sharing the device ("Blue,Red") expect the bottom one.
const std::vector<Layout> LAYOUTS = {
    {{"--players", "Blue,Red"}, false},
    {{"--players", "Blue,Red,Green"}, false},
    {{"--players", "Blue,Red,Green,Yellow"}, false},
    {{"--human", "Blue", "--computer", "1"}, true},
    {{"--human", "Red", "--computer", "2"}, false},
    {{"--human", "Yellow", "--computer", "3"}, false},
};

// The harness is null until Start() runs. The looping tests call it once per layout, so each row
// gets a new engine with settings and ads reset.
class MatchLayoutTest : public ::testing::Test, public FreshApp {
protected:
    // The banner's rectangle, which must be showing at the expected edge.
    engine::Rect Banner(bool isTop) {
        // Both edges are checked, so a banner at the wrong edge, or at both edges at once, fails
        // here before its rectangle is used.
        platform::HouseAdsService& ads = harness->Ads();
        EXPECT_TRUE(ads.IsBannerShowing(isTop ? core::AdPosition::TopRight : core::AdPosition::Bottom));
        EXPECT_FALSE(ads.IsBannerShowing(isTop ? core::AdPosition::Bottom : core::AdPosition::TopRight));
        auto* bg = harness->FindAs<engine::Sprite>(isTop ? "HouseAds/BannerTop/Bg" : "HouseAds/BannerBottom/Bg");
        if (bg == nullptr) return {};
        return WorldRect(*bg, bg->Size());
    }

    // What a player needs is clear of the banner, and the pause button takes its tap.
    template <class Game>
    void ExpectClearOfBanner(Game* game, const engine::Rect& banner) {
        // The template works on any match controller that has these member names, so classic,
        // snakes and Orvin share one set of checks.
        EXPECT_FALSE(Overlaps(WorldRect(*game->m_PauseButton, game->m_PauseButton->Size()), banner)) << "pause button";
        EXPECT_FALSE(Overlaps(WorldRect(*game->LudoBoard, game->LudoBoard->Size()), banner)) << "board";
        for (auto* seat : game->Players) {
            auto* panel = seat->template FindAs<engine::Sprite>("m_Bg");
            // A fatal assertion leaves this helper only; the calling test carries on with its next
            // statement.
            ASSERT_NE(panel, nullptr);
            EXPECT_FALSE(Overlaps(WorldRect(*panel, panel->Size()), banner)) << seat->Name();
        }
        // The tap comes after the rectangle checks because it opens the pause panel. It also
        // catches covers other than the banner, which the rectangles above would miss.
        EXPECT_TRUE(harness->Tap(game->m_PauseButton)) << "something covers the pause button";
        EXPECT_TRUE(game->pauseScreenScript->ActiveSelf());
        // The panel is hidden again so that the turn bar check, which may follow, runs on the open
        // board.
        game->pauseScreenScript->SetActive(false);
    }

    // Wherever the bar stands after each of the first turns, it crosses no badge and no die.
    template <class Game>
    void ExpectTurnBarClearOfTheSeats(Game* game) {
        // The bar is taken from the first seat and followed through all the turns, so this check
        // relies on the seats sharing one bar node.
        engine::Node* bar = game->Players.front()->ActiveUser;
        ASSERT_NE(bar, nullptr);
        auto* sprite = dynamic_cast<engine::Sprite*>(bar);
        ASSERT_NE(sprite, nullptr);
        for (int iTurn = 0; iTurn < 6; ++iTurn) {
            // The seat in turn is remembered before running, so the wait ends at the next change
            // of turn, with 60 as its limit. With two seats, six changes bring the bar to each
            // seat three times.
            auto* inTurn = game->SelectedPlayer;
            harness->RunUntil([&] { return game->SelectedPlayer != inTurn; }, 60.0);
            harness->Advance(0.4);  // the bar's slide ends
            // Measured anew each turn, since the bar moves, and after the slide, so that its
            // resting place is what gets compared.
            const engine::Rect rect = WorldRect(*bar, sprite->Size());
            for (auto* seat : game->Players) {
                SCOPED_TRACE(seat->Name());
                EXPECT_FALSE(Overlaps(rect, WorldRect(*seat->m_Gotu, seat->m_Gotu->Size()))) << "badge, turn " << iTurn;
                EXPECT_FALSE(Overlaps(rect, WorldRect(*seat->m_SprtDice, seat->m_SprtDice->Size()))) << "die, turn " << iTurn;
            }
        }
    }
};

TEST_F(MatchLayoutTest, ClassicScreensKeepWhatPlayersNeedClearOfTheBanner) {
    for (const Layout& layout : LAYOUTS) {
        std::vector<std::string> args{"--match", "classic"};
        args.insert(args.end(), layout.args.begin(), layout.args.end());
        SCOPED_TRACE(layout.args[1]);
        Start();
        std::string error;
        // The match is set up after Start(), which resets the settings, and before the scene is
        // loaded.
        ASSERT_EQ(classic::ApplyQuickStart(args, error), classic::QuickStartResult::Ready) << error;
        RegisterLudoInGameScene();
        harness->LoadScene("LudoInGame");
        harness->Advance(BANNER_LOADED);
        classic::LudoInGameScript* game = classic::LudoInGameScript::Instance;
        ASSERT_NE(game, nullptr);
        ExpectClearOfBanner(game, Banner(layout.isTopBanner));
        // The seats' own two-seat flag decides here, so "Blue,Red" can get the turn bar check as
        // well as the rows against one computer.
        if (game->Players.front()->isTwoSeatLayout) ExpectTurnBarClearOfTheSeats(game);
    }
}

TEST_F(MatchLayoutTest, SnakesScreensKeepWhatPlayersNeedClearOfTheBanner) {
    for (const Layout& layout : LAYOUTS) {
        std::vector<std::string> args{"--match", "snakes"};
        args.insert(args.end(), layout.args.begin(), layout.args.end());
        SCOPED_TRACE(layout.args[1]);
        Start();
        std::string error;
        ASSERT_TRUE(snakes::ApplyQuickStart(args, &error)) << error;
        RegisterSnakesLaddersInGameScene();
        harness->LoadScene("SnakesLaddersInGame");
        harness->Advance(BANNER_LOADED);
        snakes::SnakesAndLadderGameScript* game = snakes::SnakesAndLadderGameScript::Instance;
        ASSERT_NE(game, nullptr);
        ExpectClearOfBanner(game, Banner(layout.isTopBanner));
        // Here the table's flag decides instead: of the six rows, Blue against one computer is the
        // one whose turn bar is followed.
        if (layout.isTopBanner) ExpectTurnBarClearOfTheSeats(game);
    }
}

// The Orvin screen keeps its menus' bottom banner through the match.
TEST_F(MatchLayoutTest, OrvinScreensKeepWhatPlayersNeedClearOfTheBanner) {
    // This screen has its own rows, without a banner edge, because the bottom banner is expected
    // for all of them.
    const std::vector<std::vector<std::string>> seats = {
        {"--players", "Red,Yellow"}, {"--players", "Red,Blue,Yellow"}, {"--players", "Red,Blue,Green,Yellow"},
        {"--human", "Yellow", "--computer", "1"}, {"--human", "Green", "--computer", "3"}};
    for (const std::vector<std::string>& layout : seats) {
        std::vector<std::string> args{"--match", "variant"};
        args.insert(args.end(), layout.begin(), layout.end());
        // The last argument tells the computer rows apart: the fourth row is traced as "Yellow 1",
        // the fifth as "Green 3".
        SCOPED_TRACE(layout[1] + " " + layout.back());
        Start();
        std::string error;
        ASSERT_EQ(variant::ApplyQuickStart(args, error), variant::QuickStartResult::Ready) << error;
        RegisterOrvinScene();
        harness->LoadScene(variant::OrvinManagerScript::SCENE);
        harness->Advance(BANNER_LOADED);
        variant::OrvinLudoInGameScript* game = variant::OrvinLudoInGameScript::Instance;
        ASSERT_NE(game, nullptr);
        // With no seats, the panel loop in ExpectClearOfBanner would check nothing and still pass.
        ASSERT_FALSE(game->Players.empty());
        ExpectClearOfBanner(game, Banner(false));
    }
}

TEST_F(MatchLayoutTest, LeavingAMatchTakesItsTopBannerAlong) {
    Start();
    std::string error;
    ASSERT_EQ(classic::ApplyQuickStart({"--match", "classic", "--human", "Blue", "--computer", "1"}, error),
              classic::QuickStartResult::Ready);
    RegisterLudoInGameScene();
    engine::Scenes::Register("MainMenu", [](engine::Node&) {});
    harness->LoadScene("LudoInGame");
    harness->Advance(BANNER_LOADED);
    // The banner has to be up first, or its absence at the end would prove nothing.
    ASSERT_TRUE(harness->Ads().IsBannerShowing(core::AdPosition::TopRight));
    // Pause comes first, because the main menu button belongs to the pause screen.
    ASSERT_TRUE(harness->Tap(classic::LudoInGameScript::Instance->m_PauseButton));
    ASSERT_TRUE(harness->Tap(classic::LudoInGameScript::Instance->pauseScreenScript->m_MainMenuButton));
    harness->Frames(2);
    // The scene is confirmed before the banner, so a tap that failed to leave the match is
    // reported as that and not as a leftover banner.
    ASSERT_EQ(harness->CurrentScene(), "MainMenu");
    EXPECT_FALSE(harness->Ads().IsBannerShowing(core::AdPosition::TopRight));
}

}  // namespace
}  // namespace scenes::testing
