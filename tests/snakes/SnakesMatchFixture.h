// A Snakes and Ladders screen on the headless harness, opened through the quick start, with
// helpers that play the people's turns by taps or by the space key.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "match/PodiumRow.h"
#include "match/PodiumScreen.h"
#include "engine/Scenes.h"
#include "harness/MatchTest.h"
#include "scenes/SnakesLaddersInGameScene.h"
#include "snakes/QuickStart.h"
#include "snakes/SL_GotuScript.h"
#include "snakes/SL_PlayerScript.h"
#include "snakes/SL_TileScript.h"
#include "snakes/SnakesAndLadderGameScript.h"
#include "storage/Settings.h"

namespace snakes {

class SnakesMatchTest : public testkit::MatchTest {
protected:
    static constexpr double MATCH_LIMIT = 3 * 3600.0;  // game seconds

    SnakesMatchTest() : MatchTest(MATCH_LIMIT) {}

    // isLookFramesSkipped: nothing is drawn, as in the simulator.
    void Open(const std::vector<std::string>& args, uint64_t seed = 7, bool isLookFramesSkipped = false) {
        harness.reset();  // the old engine goes before the settings start afresh
        storage::Settings::ResetForFreshRun();
        NewHarness(seed, isLookFramesSkipped);
        scenes::RegisterSnakesLaddersInGameScene();
        engine::Scenes::Register("MainMenu", [](engine::Node&) {});
        std::string error;
        ASSERT_TRUE(ApplyQuickStart(args, &error)) << error;
        harness->LoadScene("SnakesLaddersInGame");
        harness->Frame();
        game = SnakesAndLadderGameScript::Instance;
        ASSERT_NE(game, nullptr);
    }

    storage::Settings& Settings() { return storage::Settings::get(); }
    bool IsPodiumUp() const override { return game->podiumScreen->ActiveSelf(); }

    // The next thing a person must tap: an interstitial's close button, a die waiting for its
    // roll, or a ringed token.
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
        for (const SL_PlayerScript* seat : game->Players) {
            state += "; " + seat->Name() + " rolled " + std::to_string(seat->iChaalNumber) + " at";
            for (const SL_GotuScript* gotu : seat->arrGotu) state += " " + std::to_string(gotu->iPos);
            if (seat->m_Button->IsEnabled()) state += ", die offered";
            if (seat->bIsFullFinish) state += ", finished";
        }
        return state;
    }

    std::vector<std::string> RowTexts(bool isStatus) const {
        std::vector<std::string> texts;
        for (match::PodiumRow* row : game->podiumScreen->arrRows) {
            if (row->ActiveSelf()) texts.push_back(isStatus ? row->lbl_Status->Text() : row->lbl_Name->Text());
        }
        return texts;
    }

    SL_PlayerScript* SeatNamed(const std::string& objectName) const {
        for (SL_PlayerScript* seat : game->Players) {
            if (seat->Name() == objectName) return seat;
        }
        return nullptr;
    }

    SL_TileScript* Tile(int iSquare) const {
        return dynamic_cast<SL_TileScript*>(game->listPath[static_cast<size_t>(iSquare - 1)]);
    }

    SnakesAndLadderGameScript* game = nullptr;
};

}  // namespace snakes
