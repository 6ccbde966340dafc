// A classic match played with the keyboard only: Space rolls, the arrows or Tab and Return or
// Space pick among the tokens that may move, 1-4 pick one directly, P opens and closes the pause
// panel, and the results panel's buttons answer Tab and Return.
#include <gtest/gtest.h>

#include "ClassicMatchFixture.h"
#include "engine/Input.h"
#include "match/MatchSettings.h"
#include "match/PauseScreenScript.h"

namespace classic {
namespace {

using engine::Key;

class KeyboardPlayTest : public ClassicMatchTest {
protected:
    PlayerScript* Person() const {
        for (PlayerScript* seat : game->Players) {
            if (!seat->isAI) return seat;
        }
        return nullptr;
    }
    std::vector<GotuScript*> Movable() const {
        std::vector<GotuScript*> movable;
        for (GotuScript* gotu : Person()->arrGotu) {
            if (gotu->boxCollider->IsEnabled() && gotu->isTouchEnable) movable.push_back(gotu);
        }
        return movable;
    }
    bool IsDieOffered() const { return Person()->m_Button->IsEnabled() && Person()->m_Button->ActiveInHierarchy(); }
    static bool IsFocused(const GotuScript* gotu) {
        const engine::Node* frame = gotu->Child("m_KeyFocus");
        return frame != nullptr && frame->ActiveSelf();
    }
    static int Number(const GotuScript* gotu) { return std::stoi(gotu->gotuName); }
};

TEST_F(KeyboardPlayTest, AWholeMatchByKeysOnly) {
    Open({"--match", "classic", "--human", "Blue", "--computer", "1"}, 3);
    int iRolls = 0, iDigitPicks = 0, iFocusPicks = 0;
    bool isPausedOnce = false;
    while (!IsPodiumUp()) {
        ASSERT_TRUE(RunMatchUntil([&] { return IsPodiumUp() || IsDieOffered() || !Movable().empty(); }));
        if (IsPodiumUp()) break;
        if (IsDieOffered()) {
            if (!isPausedOnce && iRolls == 3) {
                harness->PressKey(Key::P);
                ASSERT_TRUE(game->pauseScreenScript->ActiveSelf());
                harness->PressSpace();
                EXPECT_TRUE(IsDieOffered()) << "Space does not roll under the pause panel";
                harness->PressKey(Key::P);
                ASSERT_FALSE(game->pauseScreenScript->ActiveSelf());
                isPausedOnce = true;
            }
            harness->PressSpace();
            ++iRolls;
            continue;
        }
        const std::vector<GotuScript*> movable = Movable();
        if ((iDigitPicks + iFocusPicks) % 2 == 0) {
            // A number key picks that token straight away.
            harness->PressKey(static_cast<Key>(static_cast<int>(Key::Digit1) + Number(movable.back())));
            ++iDigitPicks;
        } else {
            // The focus walks the movable tokens only, wrapping round; Return picks.
            harness->PressKey(Key::Tab);
            ASSERT_TRUE(IsFocused(movable.front()));
            for (size_t i = 1; i <= movable.size(); ++i) {
                harness->PressKey(Key::Right);
                EXPECT_TRUE(IsFocused(movable[i % movable.size()]));
            }
            harness->PressKey(Key::Left);
            ASSERT_TRUE(IsFocused(movable.back()));
            harness->PressKey(Key::Return);
            EXPECT_FALSE(IsFocused(movable.back())) << "the frame goes with the pick";
            ++iFocusPicks;
        }
        harness->Frame();
        EXPECT_TRUE(Movable().empty()) << "the key picked a token";
    }
    EXPECT_TRUE(isPausedOnce);
    EXPECT_GT(iDigitPicks, 2);
    EXPECT_GT(iFocusPicks, 2);
    EXPECT_EQ(match::MatchSettings::Get().arrWinnerList().size(), 2u);

    // The results panel: Tab focuses Home first, Return presses it.
    harness->Advance(1.0);
    harness->PressKey(Key::Tab);
    auto* home = dynamic_cast<engine::Button*>(game->podiumScreen->m_HomeButton);
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->IsKeyFocused());
    harness->PressReturn();
    EXPECT_TRUE(harness->RunUntil([&] { return harness->CurrentScene() == "MainMenu"; }, 10));
}

}  // namespace
}  // namespace classic
