// A Snakes and Ladders screen on the headless harness, opened through the quick start, with
// helpers that play the people's turns by taps or by the space key.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/VM_AdMobAd.h"
#include "classic/PodiumRow.h"
#include "classic/PodiumScreen.h"
#include "engine/Scenes.h"
#include "platform/headless/Harness.h"
#include "scenes/SnakesLaddersInGameScene.h"
#include "snakes/QuickStart.h"
#include "snakes/SL_GotuScript.h"
#include "snakes/SL_PlayerScript.h"
#include "snakes/SL_TileScript.h"
#include "snakes/SnakesAndLadderGameScript.h"
#include "storage/Settings.h"

namespace snakes {

class SnakesMatchTest : public ::testing::Test {
protected:
    static constexpr double MATCH_LIMIT = 3 * 3600.0;  // game seconds

    void Open(const std::vector<std::string>& args, uint64_t seed = 7) {
        platform::Harness::Options options;
        options.iSeed = seed;
        harness.reset();  // one engine at a time
        ads::VM_AdMobAd::Reset();  // banners of an earlier engine must not outlive it
        storage::Settings::ResetForFreshRun();
        harness = std::make_unique<platform::Harness>(options);
        scenes::RegisterSnakesLaddersInGameScene();
        engine::Scenes::Register("MainMenu", [](engine::Node&) {});
        std::string error;
        ASSERT_TRUE(ApplyQuickStart(args, &error)) << error;
        harness->LoadScene("SnakesLaddersInGame");
        harness->Frame();
        game = SnakesAndLadderGameScript::Instance;
        ASSERT_NE(game, nullptr);
    }

    void TearDown() override {
        harness.reset();
        ads::VM_AdMobAd::Reset();
    }

    storage::Settings& Settings() { return storage::Settings::get(); }
    bool IsPodiumUp() const { return game->podiumScreen->ActiveSelf(); }

    // The next thing a person must tap: an interstitial's close button, a die waiting for its
    // roll, or a ringed token.
    engine::TapArea* HumanTapTarget() const {
        if (auto* close = harness->FindAs<engine::TapArea>("HouseAds/Interstitial/Card/CloseButton");
            close != nullptr && close->ActiveInHierarchy()) {
            return close;
        }
        for (SL_PlayerScript* seat : game->Players) {
            if (seat->m_Button->IsEnabled() && seat->m_Button->ActiveInHierarchy()) return seat->m_Button;
            for (SL_GotuScript* gotu : seat->arrGotu) {
                if (gotu->boxCollider->IsEnabled() && gotu->isTouchEnable) return gotu->boxCollider;
            }
        }
        return nullptr;
    }

    // Plays to the results, tapping for the people. Returns the taps made.
    int PlayToResults() {
        int iTaps = 0;
        while (!IsPodiumUp()) {
            bool isReady = harness->RunUntil([&] { return IsPodiumUp() || HumanTapTarget() != nullptr; }, MATCH_LIMIT);
            if (!isReady) {
                ADD_FAILURE() << "the match did not reach the results";
                return iTaps;
            }
            if (IsPodiumUp()) break;
            EXPECT_TRUE(harness->Tap(HumanTapTarget())) << "something covers the tap target";
            ++iTaps;
        }
        return iTaps;
    }

    std::vector<std::string> RowTexts(bool isStatus) const {
        std::vector<std::string> texts;
        for (classic::PodiumRow* row : game->podiumScreen->arrRows) {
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

    std::unique_ptr<platform::Harness> harness;
    SnakesAndLadderGameScript* game = nullptr;
};

}  // namespace snakes
