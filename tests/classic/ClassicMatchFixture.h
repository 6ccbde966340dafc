// A classic match screen on the headless harness, opened through the quick start, with the
// helpers the end-to-end tests share: the seats' tap targets, the state a stalled match is
// reported in, a scripted die and token placement for set-up board positions.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "classic/ClassicBoard.h"
#include "classic/GotuScript.h"
#include "classic/LudoInGameScript.h"
#include "classic/LudoTileScript.h"
#include "classic/PlayerScript.h"
#include "match/PodiumScreen.h"
#include "classic/QuickStart.h"
#include "engine/Scenes.h"
#include "harness/MatchTest.h"
#include "scenes/LudoInGameScene.h"

namespace classic {

class ClassicMatchTest : public testkit::MatchTest {
protected:
    static constexpr double MATCH_LIMIT = 4 * 3600.0;  // game seconds

    ClassicMatchTest() : MatchTest(MATCH_LIMIT) {}

    void Open(const std::vector<std::string>& args, uint64_t seed = 7, bool isLookFramesSkipped = false) {
        NewHarness(seed, isLookFramesSkipped);
        // The harness starts the app's settings afresh, so the quick start comes after it.
        std::string error;
        ASSERT_EQ(ApplyQuickStart(args, error), QuickStartResult::Ready) << error;
        scenes::RegisterLudoInGameScene();
        engine::Scenes::Register("MainMenu", [](engine::Node&) {});
        harness->LoadScene("LudoInGame");
        harness->Frame();
        game = LudoInGameScript::Instance;
        ASSERT_NE(game, nullptr);
    }

    bool IsPodiumUp() const override { return game->podiumScreen->ActiveSelf(); }

    // The next thing a human must tap: a die waiting for its roll, or a ringed token.
    engine::TapArea* HumanTapTarget() const override { return SeatTapTarget(game->Players); }

    std::string MatchState() const override {
        std::string state = "turn " + (game->SelectedPlayer != nullptr ? game->SelectedPlayer->Name() : "none");
        if (game->isGameOver) state += ", over";
        for (const PlayerScript* seat : game->Players) {
            state += "; " + seat->Name() + " rolled " + std::to_string(seat->iChaalNumber) + " at";
            for (const GotuScript* gotu : seat->arrGotu) state += " " + std::to_string(gotu->iPos);
            if (seat->m_Button->IsEnabled()) state += ", die offered";
            if (seat->bIsFullFinish) state += ", finished";
        }
        return state;
    }

    PlayerScript* SeatNamed(const std::string& objectName) const {
        for (PlayerScript* seat : game->Players) {
            if (seat->Name() == objectName) return seat;
        }
        return nullptr;
    }

    // The first seat in play other than the given one.
    PlayerScript* OtherSeat(const PlayerScript* seat) const {
        for (PlayerScript* other : game->Players) {
            if (other != seat) return other;
        }
        return nullptr;
    }

    // [SECTION] Set-up positions

    // "RedPlayer" ... for the seat's colour, on either layout.
    static std::string ColourKey(const PlayerScript* seat) {
        std::string colour = seat->ColourName();
        if (!colour.empty()) colour[0] = static_cast<char>(colour[0] - 'a' + 'A');
        return colour + "Player";
    }

    // The place (2 the start square ... 58 home) at which a seat's tokens stand on a square;
    // 0 when the square is not on its path.
    static int PlaceOf(const PlayerScript* seat, int iSquare) {
        std::span<const int> path = ClassicBoard::PathFor(ColourKey(seat));
        for (size_t i = 0; i < path.size(); ++i) {
            if (path[i] == iSquare) return static_cast<int>(i) + GotuRules::START_POS;
        }
        return 0;
    }
    // The square at a seat's place.
    static int SquareAt(const PlayerScript* seat, int iPlace) {
        return ClassicBoard::PathFor(ColourKey(seat))[static_cast<size_t>(iPlace - GotuRules::START_POS)];
    }

    LudoTileScript* Tile(int iSquare) const { return game->TileByNumber(iSquare); }

    // [SECTION] A scripted die

    // Binds a seat's draws to the script: each roll shows the next scripted face. The roll's
    // other draws stay out of the way: no free six from the yard draw, no capture hunt unless
    // asked for (isHunt), the first candidate for the computer's coin flips and random picks.
    void ScriptDie(PlayerScript* seat) {
        seat->chaalDie.iForceToGetSIX = 1000;
        seat->randomRange = [this](int a, int b) {
            if (a == 1 && b == 7) {  // the face
                if (listFaces.empty()) {
                    ADD_FAILURE() << "a roll nobody scripted";
                    return 1;
                }
                int v = listFaces.front();
                listFaces.pop_front();
                return v;
            }
            if (a == 0 && b == 100) return isHunt ? 0 : 1;  // the capture hunt's draw
            if (a == 0 && b > 11) return b - 1;                // the yard's free-six draw
            return a;
        };
    }

    // Rolls the given face with a person's tap on the seat's die, once the die is offered.
    void TapRoll(PlayerScript* seat, int iFace) {
        listFaces.push_back(iFace);
        seat->chaalDie.iForceToGetSIX = 1000;
        ASSERT_TRUE(harness->RunUntil([&] { return seat->m_Button->IsEnabled(); }, 5)) << MatchState();
        ASSERT_TRUE(harness->Tap(seat->m_Button));
    }

    // Runs until a person must act again (a die offered, or a choice among ringed tokens; a
    // single movable token moves by itself) or the results are up.
    void Settle() {
        auto isSettled = [&] {
            int iRinged = 0;
            for (const PlayerScript* seat : game->Players) {
                if (seat->m_Button->IsEnabled()) return true;
                for (const GotuScript* gotu : seat->arrGotu) iRinged += gotu->isTouchEnable ? 1 : 0;
            }
            return iRinged >= 2 || IsPodiumUp();
        };
        ASSERT_TRUE(harness->RunUntil(isSettled, 30)) << MatchState();
    }

    // Whether the seat holds the turn with its die offered for a roll.
    bool IsOfferedARoll(const PlayerScript* seat) const {
        return game->SelectedPlayer == seat && seat->m_Button->IsEnabled();
    }

    std::deque<int> listFaces;
    bool isHunt = false;
    LudoInGameScript* game = nullptr;
};

}  // namespace classic
