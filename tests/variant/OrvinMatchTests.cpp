// Whole Orvin matches on the headless harness: through the quick start to the results for two
// people and for four seats with computers, and through the screen's own menu and chooser
// into a match against the computer and back home.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scenes.h"
#include "harness/MatchTest.h"
#include "match/PauseScreenScript.h"
#include "match/PodiumRow.h"
#include "match/PodiumScreen.h"
#include "menus/ExitScreenScript.h"
#include "scenes/OrvinScene.h"
#include "storage/Settings.h"
#include "variant/OrvinGotuScript.h"
#include "variant/OrvinLudoInGameScript.h"
#include "variant/OrvinLudoTileScript.h"
#include "variant/OrvinManagerScript.h"
#include "variant/OrvinPlayerScript.h"
#include "variant/Orv_ChoosePlayerScript.h"
#include "variant/QuickStart.h"

namespace variant {
namespace {

class OrvinMatchTest : public testkit::MatchTest {
protected:
    OrvinMatchTest() : MatchTest(3 * 3600.0) {}

    // args empty: the screen opens on its own main menu.
    void Open(const std::vector<std::string>& args, uint64_t seed = 5) {
        harness.reset();
        storage::Settings::ResetForFreshRun();
        NewHarness(seed);
        scenes::RegisterOrvinScene();
        if (!args.empty()) {
            std::string error;
            ASSERT_EQ(ApplyQuickStart(args, error), QuickStartResult::Ready) << error;
        }
        harness->LoadScene(OrvinManagerScript::SCENE);
        harness->Frame();
        manager = harness->FindAs<OrvinManagerScript>(OrvinManagerScript::SCENE);
        game = manager != nullptr ? manager->orvinLudoInGameScript : nullptr;
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(game, nullptr);
    }

    bool IsPodiumUp() const override { return manager->podiumScreen->ActiveSelf(); }

    engine::TapArea* HumanTapTarget() const override {
        if (auto* close = harness->FindAs<engine::TapArea>("HouseAds/Interstitial/Card/CloseButton");
            close != nullptr && close->ActiveInHierarchy()) {
            return close;
        }
        return SeatTapTarget(game->Players);
    }

    std::string MatchState() const override {
        std::string state = "turn " + (game->SelectedPlayer != nullptr ? game->SelectedPlayer->Name() : "none");
        if (game->isGameOver) state += ", over";
        for (const OrvinPlayerScript* seat : game->Players) {
            state += "; " + seat->Name() + " threw " + std::to_string(seat->iChaalNumber) + " at";
            for (const OrvinGotuScript* gotu : seat->arrGotu) state += " " + std::to_string(gotu->iPos);
            if (seat->m_Button->IsEnabled()) state += ", die offered";
            if (seat->bIsFullFinish) state += ", finished";
        }
        return state;
    }

    std::vector<std::string> Rows(bool isStatus) const {
        std::vector<std::string> texts;
        for (match::PodiumRow* row : manager->podiumScreen->arrRows) {
            if (row->ActiveSelf()) texts.push_back(isStatus ? row->lbl_Status->Text() : row->lbl_Name->Text());
        }
        return texts;
    }

    OrvinManagerScript* manager = nullptr;
    OrvinLudoInGameScript* game = nullptr;
};

TEST_F(OrvinMatchTest, TwoPeopleRedAndYellowToTheResults) {
    Open({"--match", "variant", "--players", "Red,Yellow"});
    ASSERT_EQ(game->Players.size(), 2u);
    EXPECT_EQ(game->listTiles.size(), 25u);
    EXPECT_GT(PlayToResults(), 0);
    const std::vector<std::string>& winners = storage::Settings::get().arrWinnerList;
    ASSERT_EQ(winners.size(), 2u);
    EXPECT_EQ(Rows(false), winners);
    EXPECT_EQ(Rows(true), (std::vector<std::string>{"Winner", "Looser"}));
    // The winner brought all four tokens to the centre; the other did not.
    const OrvinPlayerScript* first = game->Players[0]->PlayerName == winners[0] ? game->Players[0] : game->Players[1];
    EXPECT_TRUE(first->bIsFullFinish);
    EXPECT_EQ(first->iFinishGotuCount, 4);
}

TEST_F(OrvinMatchTest, FourSeatsWithThreeComputersToTheResultsInReverseSeatOrder) {
    Open({"--match", "variant", "--human", "Blue", "--computer", "3"}, 11);
    ASSERT_EQ(game->Players.size(), 4u);
    // Turn order is the reverse of the seat list (Red, Blue, Green, Yellow).
    std::vector<std::string> order;
    for (const OrvinPlayerScript* seat : game->Players) order.push_back(seat->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"YellowPlayer", "GreenPlayer", "BluePlayer", "RedPlayer"}));
    PlayToResults();
    EXPECT_EQ(Rows(false).size(), 4u);
    EXPECT_EQ(Rows(true), (std::vector<std::string>{"Winner", "Winner", "Winner", "Looser"}));
}

TEST_F(OrvinMatchTest, TheChooserStartsAComputerMatchAndHomeReturnsToTheMenuForTheNext) {
    Open({});
    ASSERT_TRUE(manager->m_MaiMenuScreen->ActiveSelf());
    EXPECT_FALSE(game->ActiveSelf());
    ASSERT_TRUE(harness->Tap(harness->FindAs<engine::TapArea>("Orvin/Orv_MainMenu/m_PlayButton")));
    harness->Advance(0.5);
    ASSERT_TRUE(manager->orv_ChoosePlayerScript->ActiveSelf());
    ASSERT_TRUE(harness->Tap(manager->orv_ChoosePlayerScript->m_VsComButton));
    harness->Frame();
    const storage::Settings& settings = storage::Settings::get();
    EXPECT_TRUE(settings.IsAiMode);
    EXPECT_EQ(settings.iAiCounrt, 1);
    EXPECT_EQ(settings.PlayerNameInAiMode, "YellowPlayer");
    EXPECT_FALSE(manager->m_MaiMenuScreen->ActiveSelf());
    ASSERT_EQ(game->Players.size(), 2u);
    for (const OrvinPlayerScript* seat : game->Players) {
        EXPECT_EQ(seat->PlayerName, seat->isAI ? "Computer" : "You");
        EXPECT_EQ(seat->ColourKey(), seat->isAI ? "RedPlayer" : "YellowPlayer");
    }
    // The back key opens the pause panel and closes it; Main Menu goes home.
    harness->PressBack();
    harness->Frame();
    EXPECT_TRUE(manager->pauseScreenScript->ActiveSelf());
    harness->PressBack();
    harness->Frame();
    EXPECT_FALSE(manager->pauseScreenScript->ActiveSelf());
    const std::vector<OrvinLudoTileScript*> tiles = game->listTiles;
    harness->Advance(3.0);
    harness->Tap(game->m_PauseButton);
    harness->Frame();
    ASSERT_TRUE(harness->Tap(manager->pauseScreenScript->m_MainMenuButton));
    harness->Frame();
    EXPECT_TRUE(manager->m_MaiMenuScreen->ActiveSelf());
    EXPECT_FALSE(game->ActiveSelf());
    EXPECT_EQ(game->iLastChaalNumber, 1);
    // A pass-and-play match after it: no computer, the board as it was, the die showing 1.
    Orv_ChoosePlayerScript::WritePassAndPlay(3);
    manager->StartInGame();
    harness->Frame();
    EXPECT_FALSE(settings.IsAiMode);
    EXPECT_EQ(settings.iAiCounrt, 0);
    EXPECT_EQ(game->listTiles, tiles);
    ASSERT_EQ(game->Players.size(), 3u);
    EXPECT_EQ(game->SelectedPlayer->m_SprtDice->SpriteName(), "Dice_1");
    for (const OrvinPlayerScript* seat : game->Players) EXPECT_EQ(seat->arrGotu.size(), 4u);
    // On the menu the back key asks whether to quit.
    manager->GoToMainMenu();
    harness->PressBack();
    harness->Frame();
    EXPECT_TRUE(manager->exitScreenScript->ActiveSelf());
}

}  // namespace
}  // namespace variant
