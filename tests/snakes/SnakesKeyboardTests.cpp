// A Snakes and Ladders match played with the keyboard only: Space rolls for the person, Return
// moves the ringed token at once, the full-screen ads between turns close with Tab and Return,
// P opens and closes the pause panel.
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "match/MatchSettings.h"
#include "match/PauseScreenScript.h"
#include "SnakesMatchFixture.h"

namespace snakes {
namespace {

using engine::Key;

TEST_F(SnakesMatchTest, AWholeMatchAgainstTheComputerByKeysOnly) {
    Open({"--match", "snakes", "--human", "Red", "--computer", "2"}, 9);
    int iRolls = 0;
    while (!IsPodiumUp()) {
        ASSERT_TRUE(RunMatchUntil([&] { return IsPodiumUp() || HumanTapTarget() != nullptr; }));
        if (IsPodiumUp()) break;
        engine::TapArea* target = HumanTapTarget();
        if (target->Name() == "CloseButton") {
            harness->PressKey(Key::Tab);
            harness->PressReturn();
            ASSERT_FALSE(target->ActiveInHierarchy()) << "Tab and Return closed the ad";
            continue;
        }
        bool isDie = false;
        for (const SL_PlayerScript* seat : game->Players) isDie = isDie || target == seat->m_Button;
        if (!isDie) {
            // The ringed token would move by itself in a moment; Return moves it at once.
            harness->PressReturn();
            EXPECT_FALSE(target->IsEnabled()) << "Return moved the token";
            continue;
        }
        if (iRolls == 2) {
            harness->PressKey(Key::P);
            ASSERT_TRUE(game->pauseScreenScript->ActiveSelf());
            harness->PressKey(Key::P);
            ASSERT_FALSE(game->pauseScreenScript->ActiveSelf());
        }
        harness->PressSpace();
        ++iRolls;
        EXPECT_FALSE(target->IsEnabled()) << "Space rolled";
    }
    EXPECT_GT(iRolls, 5);
    EXPECT_EQ(match::MatchSettings::Get().arrWinnerList().size(), 3u);
}

}  // namespace
}  // namespace snakes
