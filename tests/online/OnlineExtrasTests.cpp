// Patterns, dice statistics and keyboard play in an online match: the marks on every player's
// tokens, badges, lives and home column, switched from the online pause panel while the match
// goes on; the dice panel's counts of every seat's rolls (the other devices' included) and the
// totals of the local player's own; the keys playing the local seat only.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>

#include "OnlineMatchFixture.h"
#include "engine/Input.h"
#include "match/DiceStats.h"
#include "match/DiceStatsScreen.h"
#include "match/MatchSettings.h"
#include "match/PatternMarks.h"
#include "match/PauseScreenScript.h"

namespace onlinetest {
namespace {

using classic::GotuScript;
using classic::PlayerScript;
using engine::Key;
using match::DiceTally;
using match::PatternMarks;

// The pictures on screen that have a marked look, by the look they show.
void CollectLooks(const engine::Node& node, std::set<std::string>& marked, std::set<std::string>& plain) {
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
        const std::string& name = sprite->SpriteName();
        const std::string on = PatternMarks::Look(name, true);
        if (on != PatternMarks::Look(name, false)) (name == on ? marked : plain).insert(name);
    }
    for (const auto& child : node.Children()) CollectLooks(*child, marked, plain);
}

class OnlineExtrasTest : public OnlineMatchTest {
protected:
    void TearDown() override {
        classic::LudoInGameScript::_OnRoll = nullptr;
        storage::Settings::get().SetisPatterns(false);
        OnlineMatchTest::TearDown();
    }
    void ExpectLooks(bool isMarked, const std::vector<std::string>& mustShow) {
        std::set<std::string> marked, plain;
        CollectLooks(harness->Engine().SceneRoot(), marked, plain);
        EXPECT_TRUE((isMarked ? plain : marked).empty()) << *(isMarked ? plain : marked).begin();
        for (const std::string& name : mustShow) {
            const std::string look = PatternMarks::Look(name, isMarked);
            EXPECT_TRUE((isMarked ? marked : plain).contains(look)) << look;
        }
    }
    bool IsLocalDieOffered() const {
        return LocalSeat()->m_Button->IsEnabled() && LocalSeat()->m_Button->ActiveInHierarchy();
    }
    std::mt19937 rng{17};
    int Roll() { return std::uniform_int_distribution<int>(1, 6)(rng); }
    void RemoteDecidesAtRandom(PlayerScript& seat) { RemoteDecides(seat, Roll(), static_cast<int>(rng() % 4)); }
};

TEST_F(OnlineExtrasTest, PatternsMarkEveryPlayerAndTheOnlinePausePanelSwitchesThemWhileTheMatchRunsOn) {
    OpenScene();
    storage::Settings::get().SetisPatterns(true);  // the store is the new harness's
    ReopenScene();
    StartMatch(3);
    harness->Advance(3.5);  // the loading panel has gone
    // Every player's tokens, badge and lives in the player's own colour, and the home columns.
    const std::vector<std::string> every = {"BlueGotu", "RedGotu", "GreenGotu", "YellowGotu", "BlueHud", "RedHud",
                                            "GreenHud", "YellowHud", "Color-Blue", "Color-Red", "Color-Green",
                                            "Color-Yellow", "LudoBoard"};
    ExpectLooks(true, every);

    ASSERT_TRUE(harness->Tap(game->m_PauseButton));
    auto* pause = game->pauseScreenScript;
    ASSERT_TRUE(pause->ActiveInHierarchy());
    EXPECT_EQ(pause->lbl_Title->Text(), match::PauseScreenScript::ONLINE_TITLE);
    const float fFillBefore = LocalSeat()->spr_TimerBg->FillAmount();
    ASSERT_TRUE(harness->Tap(pause->m_PatternsButton));
    ExpectLooks(false, every);
    EXPECT_FALSE(storage::Settings::get().isPatterns());
    ASSERT_TRUE(harness->Tap(pause->m_PatternsButton));
    ExpectLooks(true, every);
    EXPECT_TRUE(storage::Settings::get().isPatterns());
    // Nothing was paused: the turn timer ran on under the panel.
    harness->Advance(1.0);
    EXPECT_FALSE(game->IsPausedInHierarchy());
    EXPECT_GT(LocalSeat()->spr_TimerBg->FillAmount(), fFillBefore + 0.08f);
}

TEST_F(OnlineExtrasTest, DicePanelCountsEverySeatsRollsAndTheTotalsOnlyTheLocalPlayers) {
    const DiceTally before = match::DiceStats::StoredTotals();
    std::map<std::string, DiceTally> seen;  // by colour, as this device applied them
    DiceTally own = before;
    classic::LudoInGameScript::_OnRoll = [&](const PlayerScript& seat, int iFace) {
        seen[seat.ColourName()].Add(iFace);
        if (seat.isMine) own.Add(iFace);
    };
    OpenMatch(2, 70, 1);  // the local player second in the room: every seat has another colour
    int iLost = 0;
    ASSERT_TRUE(PlayOn([&] { return harness->Tap(IsLocalDieOffered() ? LocalSeat()->m_Button
                                                                      : OfferedTokens(*LocalSeat()).front()->boxCollider); },
                       [&](PlayerScript& seat) {
                           // One lost turn of another device: it is no roll.
                           if (iLost == 0 && game->iTurnCount > 10 && IsDeciding(seat)) {
                               ++iLost;
                               seat._HeroScript->_CallbackTimeOver(0);
                           } else {
                               RemoteDecidesAtRandom(seat);
                           }
                       },
                       [&] { return game->iTurnCount >= 45; }));
    ASSERT_EQ(iLost, 1);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(match::DiceStats::StoredTotals(), own) << "the local player's rolls only";

    ASSERT_TRUE(harness->Tap(game->m_PauseButton));
    ASSERT_TRUE(game->pauseScreenScript->m_DiceButton->ActiveInHierarchy());
    ASSERT_TRUE(harness->Tap(game->pauseScreenScript->m_DiceButton));
    match::DiceStatsScreen* panel = game->pauseScreenScript->m_DiceStatsScreen;
    ASSERT_TRUE(panel->ActiveInHierarchy());
    auto expectRow = [](const match::DiceStatsScreen::Row& row, const DiceTally& tally) {
        for (int face = 1; face <= match::DiceStatsScreen::FACES; ++face) {
            EXPECT_EQ(row.arrFaces[static_cast<size_t>(face - 1)]->Text(),
                      std::to_string(tally.arrFaces[static_cast<size_t>(face)]))
                << "face " << face;
        }
        EXPECT_EQ(row.lbl_Sixes->Text(), std::to_string(tally.iSixes));
        EXPECT_EQ(row.lbl_Wait->Text(), std::to_string(tally.iLongestWait));
    };
    const std::vector<std::string>& seats = match::MatchSettings::Get().arrOfPlayers();
    ASSERT_EQ(seats.size(), 3u);
    for (size_t i = 0; i < seats.size(); ++i) {
        SCOPED_TRACE(seats[i]);
        const PlayerScript* seat = nullptr;
        for (const PlayerScript* s : game->Players) seat = s->Name() == seats[i] ? s : seat;
        ASSERT_NE(seat, nullptr);
        // The row wears the badge of the player's own colour, as the seat does.
        EXPECT_EQ(panel->arrRows[i].spr_Badge->SpriteName(), seat->m_Gotu->SpriteName());
        expectRow(panel->arrRows[i], seen[seat->ColourName()]);
        EXPECT_GT(seen[seat->ColourName()].iRolls, 8);
    }
    expectRow(panel->totalsRow, own);
    // The match goes on under the panels.
    const int iTurns = game->iTurnCount;
    ASSERT_TRUE(PlayOn([] { return false; }, [&](PlayerScript& seat) { RemoteDecidesAtRandom(seat); },
                       [&] { return game->iTurnCount > iTurns; }, 30.0));
    EXPECT_TRUE(panel->ActiveInHierarchy());
}

TEST_F(OnlineExtrasTest, KeysPlayTheLocalSeatOnlyAndItsTimerRunsOnUnderThePausePanel) {
    OpenMatch(2);
    int iRolls = 0, iDigitPicks = 0, iFocusPicks = 0, iIgnored = 0;
    bool isPanelSeen = false;
    auto local = [&] {
        PlayerScript* seat = LocalSeat();
        if (IsLocalDieOffered()) {
            if (!isPanelSeen && iRolls == 2) {
                // P brings up the online panel; the timer keeps running and Space stays with
                // the panel; P again and Space rolls.
                harness->PressKey(Key::P);
                EXPECT_TRUE(game->pauseScreenScript->ActiveSelf());
                const float fFill = seat->spr_TimerBg->FillAmount();
                harness->Advance(1.0);
                harness->PressSpace();
                EXPECT_TRUE(IsLocalDieOffered()) << "no roll under the panel";
                EXPECT_GT(seat->spr_TimerBg->FillAmount(), fFill + 0.08f);
                harness->PressKey(Key::P);
                EXPECT_FALSE(game->pauseScreenScript->ActiveSelf());
                isPanelSeen = true;
            }
            harness->PressSpace();
            ++iRolls;
            return true;
        }
        const std::vector<GotuScript*> offered = OfferedTokens(*seat);
        if ((iDigitPicks + iFocusPicks) % 2 == 0) {
            harness->PressKey(static_cast<Key>(static_cast<int>(Key::Digit1) + std::stoi(offered.back()->gotuName)));
            ++iDigitPicks;
        } else {
            harness->PressKey(Key::Tab);
            for (size_t i = 0; i + 1 < offered.size(); ++i) harness->PressKey(Key::Right);
            harness->PressReturn();
            ++iFocusPicks;
        }
        harness->Frame();
        EXPECT_TRUE(OfferedTokens(*seat).empty()) << "the key picked a token";
        return true;
    };
    auto remote = [&](PlayerScript& seat) {
        // Keys on another device's turn reach nothing: no message, no token, the turn as it was.
        const size_t iSent = LocalRelay().listSent.size();
        const Step step = seat.turnStep;
        const std::vector<GotuScript*> offered = OfferedTokens(seat);
        for (Key key : {Key::Digit1, Key::Tab, Key::Return, Key::Digit2}) harness->PressKey(key);
        harness->PressSpace();
        EXPECT_EQ(LocalRelay().listSent.size(), iSent);
        EXPECT_EQ(RemoteWaiting(), &seat);
        EXPECT_EQ(seat.turnStep, step);
        EXPECT_EQ(OfferedTokens(seat), offered);
        ++iIgnored;
        RemoteDecidesAtRandom(seat);
    };
    ASSERT_TRUE(PlayOn(local, remote));
    ASSERT_TRUE(game->isGameOver);
    EXPECT_GT(game->iTurnCount, 60);
    EXPECT_TRUE(isPanelSeen);
    EXPECT_GT(iDigitPicks, 2);
    EXPECT_GT(iFocusPicks, 2);
    EXPECT_GT(iIgnored, 20);
    EXPECT_EQ(LocalSeat()->iLife, PlayerScript::LIVES) << "the keys were in time";
    int iSentRolls = 0;
    for (const std::string& message : LocalRelay().listSent) iSentRolls += message.rfind("roll:", 0) == 0 ? 1 : 0;
    EXPECT_EQ(iSentRolls, iRolls);
    EXPECT_EQ(match::MatchSettings::Get().arrWinnerList().size(), 3u);
}

}  // namespace
}  // namespace onlinetest
