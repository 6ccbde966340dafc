// The match speaks to the app's players and ad manager: game effects and taps through the
// effect player under the effects switch, the pause panel's music switch on the background
// music player found by name, and banners through the ad manager (house ads on the harness).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/VM_AdMobAd.h"
#include "audio/Loop_BG_Sound_Manager.h"
#include "audio/SoundPaths.h"
#include "classic/GotuScript.h"
#include "classic/LudoInGameScript.h"
#include "match/PauseScreenScript.h"
#include "classic/PlayerScript.h"
#include "match/PodiumScreen.h"
#include "classic/QuickStart.h"
#include "engine/Scenes.h"
#include "platform/headless/Harness.h"
#include "scenes/LudoInGameScene.h"
#include "storage/Settings.h"

namespace classic {

using match::PauseScreenScript;
namespace {

// Sounds are counted by exact path, so this must match the clip a tap plays. A wrong path would
// still satisfy the tests that expect no sound, and only those that expect one would notice.
constexpr const char* TAP_CLIP = "Sounds/Effects/Tap";

// The match is opened by the test itself and not in a SetUp, because the switches have to be
// chosen first and some tests open it more than once with different ones.
class MatchWiringTest : public ::testing::Test {
protected:
    void TearDown() override {
        harness.reset();
        ads::VM_AdMobAd::Reset();  // its ads belong to the harness's ads service
    }

    // isMusicPlayer: the app's first screen made the music player before the match opened.
    void Open(const std::vector<std::string>& args, bool isEffects, bool isMusic, bool isMusicPlayer) {
        // The old harness is destroyed before the new one is built. Assigning over it directly
        // would construct the second while the first was still alive.
        harness.reset();
        ads::VM_AdMobAd::Reset();
        harness = std::make_unique<platform::Harness>();
        std::string error;
        ASSERT_EQ(ApplyQuickStart(args, error), QuickStartResult::Ready) << error;
        // Written once the harness exists and before the scene loads, so the match opens with the
        // switches already in the position the test wants.
        storage::Settings::get().SetisGameSoundFX(isEffects);
        storage::Settings::get().SetisGameMusic(isMusic);
        if (isMusicPlayer) music = audio::Loop_BG_Sound_Manager::FindOrCreate();
        scenes::RegisterLudoInGameScene();
        engine::Scenes::Register("MainMenu", [](engine::Node&) {});
        harness->LoadScene("LudoInGame");
        harness->Frame();
        game = LudoInGameScript::Instance;
        ASSERT_NE(game, nullptr);
    }

    // Taps the die of the seat whose turn it is and lets the roll finish.
    void RollOnce() {
        // Kept for the whole method: the roll can pass the turn on, and the wait and the tap must
        // concern the same seat.
        PlayerScript* seat = game->SelectedPlayer;
        ASSERT_TRUE(harness->RunUntil([&] { return seat->m_Button->IsEnabled(); }, 5));
        ASSERT_TRUE(harness->Tap(seat->m_Button));
        // The extra 0.1 s carries the clock past the end of the roll, so callers don't meet it on
        // its last frame.
        harness->Advance(PlayerScript::ROLL_SECONDS + 0.1);
    }

    // Picks the first token offered until a seat's die waits for its tap again.
    void PlayOutTurn() {
        // Asks for the selected seat anew at each call, because the turn can change hands while
        // RunUntil is stepping frames.
        auto isWaiting = [&] {
            PlayerScript* seat = game->SelectedPlayer;
            return seat->m_Button->IsEnabled() || seat->turnStep == PlayerScript::TurnStep::AwaitChoice;
        };
        // A pass either returns at a ready die or makes one pick. The bound turns a match that
        // keeps asking for picks into a failure instead of an endless loop.
        for (int i = 0; i < 10; ++i) {
            ASSERT_TRUE(harness->RunUntil(isWaiting, 30));
            PlayerScript* seat = game->SelectedPlayer;
            if (seat->m_Button->IsEnabled()) return;
            // Taking the first touchable token in arrGotu order keeps the choice repeatable. A
            // seat that awaits a choice but offers nothing fails at the check below.
            const auto offered = std::find_if(seat->arrGotu.begin(), seat->arrGotu.end(),
                                              [](const GotuScript* gotu) { return gotu->isTouchEnable; });
            ASSERT_NE(offered, seat->arrGotu.end());
            ASSERT_TRUE(harness->Tap((*offered)->boxCollider));
        }
        FAIL() << "no die to roll after ten picks";
    }

    // A null player counts as silent, so the question can be asked in a match opened without one.
    bool IsMusicPlaying() const { return music != nullptr && music->sourceList[0].IsPlaying(); }

    std::unique_ptr<platform::Harness> harness;
    LudoInGameScript* game = nullptr;
    audio::Loop_BG_Sound_Manager* music = nullptr;
};

// Both switch positions go through Open, which builds a new harness, so the counts start from zero
// and the expected values are plain 1 or 0.
TEST_F(MatchWiringTest, GameEffectsAndTapsFollowTheEffectsSwitch) {
    for (bool isEffects : {true, false}) {
        SCOPED_TRACE(isEffects);
        Open({"--match", "classic", "--players", "Blue,Red"}, isEffects, false, false);
        RollOnce();
        EXPECT_EQ(harness->Audio().CountOf(audio::SoundPaths::ROLL_DICE), isEffects ? 1u : 0u);
        ASSERT_TRUE(harness->Tap(game->m_PauseButton));
        // RollOnce tapped the die before this, so a total of one also shows that the die's own tap
        // does not play this clip.
        EXPECT_EQ(harness->Audio().CountOf(TAP_CLIP), isEffects ? 1u : 0u);
    }
}

TEST_F(MatchWiringTest, EffectsSwitchOnThePausePanelIsHeardOnlyWhenTurnedOn) {
    Open({"--match", "classic", "--players", "Blue,Red"}, true, false, false);
    ASSERT_TRUE(harness->Tap(game->m_PauseButton));
    PauseScreenScript* pause = game->pauseScreenScript;
    EXPECT_EQ(pause->m_SFXSprite->SpriteName(), "SoundOnButton");
    // Opening the panel was itself an audible tap. Dropping it leaves the counts below to the
    // switch alone.
    harness->Audio().Clear();
    ASSERT_TRUE(harness->Tap(pause->m_SFXButton));
    EXPECT_FALSE(storage::Settings::get().isGameSoundFX());
    EXPECT_EQ(pause->m_SFXSprite->SpriteName(), "SoundOffButton");
    // Turning effects off is silent and turning them on is heard, so the new setting has to be in
    // force before the tap asks for its sound.
    EXPECT_EQ(harness->Audio().CountOf(TAP_CLIP), 0u);
    ASSERT_TRUE(harness->Tap(pause->m_SFXButton));
    EXPECT_EQ(pause->m_SFXSprite->SpriteName(), "SoundOnButton");
    EXPECT_EQ(harness->Audio().CountOf(TAP_CLIP), 1u);
}

TEST_F(MatchWiringTest, EffectsSwitchedMidMatchHoldFromTheNextRoll) {
    Open({"--match", "classic", "--players", "Blue,Red"}, true, false, false);
    struct Row {
        bool isEffectsAfter;
        size_t iRollSounds;  // heard in all after the next roll
    };
    // The counts run on through the whole match: 1 after the first roll, 2 with effects still on,
    // 2 again with them off, then 3 once they are back on.
    const Row rows[] = {{true, 2}, {false, 2}, {true, 3}};
    RollOnce();
    ASSERT_EQ(harness->Audio().CountOf(audio::SoundPaths::ROLL_DICE), 1u);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.isEffectsAfter);
        // A failed ASSERT inside a helper returns from that helper alone. The wrapper is what ends
        // the test here.
        ASSERT_NO_FATAL_FAILURE(PlayOutTurn());
        ASSERT_TRUE(harness->Tap(game->m_PauseButton));
        PauseScreenScript* pause = game->pauseScreenScript;
        // The first row finds the switch already on, so it covers a pause and resume that change
        // nothing.
        if (storage::Settings::get().isGameSoundFX() != row.isEffectsAfter) {
            ASSERT_TRUE(harness->Tap(pause->m_SFXButton));
        }
        ASSERT_TRUE(harness->Tap(pause->m_ResumeButton));
        RollOnce();
        EXPECT_EQ(harness->Audio().CountOf(audio::SoundPaths::ROLL_DICE), row.iRollSounds);
    }
}

TEST_F(MatchWiringTest, PausePanelStartsTheNextTrackAndItsMusicSwitchStopsAndRestartsIt) {
    Open({"--match", "classic", "--players", "Blue,Red"}, true, true, true);
    ASSERT_NE(music, nullptr);
    // Both later track checks count from this starting track: one step when the panel opens and a
    // second when the switch goes back on.
    int iTrack = music->iSoundTrackId;
    // The player exists and music is switched on, yet it stays silent until the panel opens.
    EXPECT_FALSE(IsMusicPlaying());
    ASSERT_TRUE(harness->Tap(game->m_PauseButton));
    PauseScreenScript* pause = game->pauseScreenScript;
    EXPECT_EQ(pause->loop_BG_Sound_Manager, music) << "found by its node name";
    // The remainder wraps the last track to the first: with three clips and a start at 2, the
    // panel moves to 0.
    EXPECT_EQ(music->iSoundTrackId, (iTrack + 1) % static_cast<int>(music->clipList.size()));
    EXPECT_TRUE(IsMusicPlaying());
    EXPECT_EQ(pause->m_MusicSprite->SpriteName(), "MusicOnButton");

    ASSERT_TRUE(harness->Tap(pause->m_MusicButton));
    EXPECT_FALSE(storage::Settings::get().isGameMusic());
    EXPECT_FALSE(IsMusicPlaying());
    EXPECT_EQ(pause->m_MusicSprite->SpriteName(), "MusicOffButton");

    ASSERT_TRUE(harness->Tap(pause->m_MusicButton));
    EXPECT_TRUE(IsMusicPlaying());
    // Two steps from the start and not three, so switching the music off leaves the track number
    // where it was.
    EXPECT_EQ(music->iSoundTrackId, (iTrack + 2) % static_cast<int>(music->clipList.size()));
}

TEST_F(MatchWiringTest, MusicOffOrNoPlayerLeavesTheMusicAlone) {
    Open({"--match", "classic", "--players", "Blue,Red"}, true, false, true);
    int iTrack = music->iSoundTrackId;
    ASSERT_TRUE(harness->Tap(game->m_PauseButton));
    // With music off, opening the panel must not move the track on either, or the next start would
    // skip one.
    EXPECT_EQ(music->iSoundTrackId, iTrack);
    EXPECT_FALSE(IsMusicPlaying());
    EXPECT_EQ(game->pauseScreenScript->m_MusicSprite->SpriteName(), "MusicOffButton");

    // Without a music player the panel and its switch still work.
    Open({"--match", "classic", "--players", "Blue,Red"}, true, true, false);
    ASSERT_TRUE(harness->Tap(game->m_PauseButton));
    PauseScreenScript* pause = game->pauseScreenScript;
    EXPECT_EQ(pause->loop_BG_Sound_Manager, nullptr);
    // Music was on when this match opened, so the tap turns it off, and the sprite must follow
    // although there is no player to stop.
    ASSERT_TRUE(harness->Tap(pause->m_MusicButton));
    EXPECT_EQ(pause->m_MusicSprite->SpriteName(), "MusicOffButton");
}

TEST_F(MatchWiringTest, BannersGoThroughTheAdManager) {
    struct Case {
        std::vector<std::string> args;
        core::AdPosition shown;
        core::AdPosition hidden;
    };
    // A match against the computer has its banner at the top right, and one among people only has
    // it at the bottom. The opposite position is checked too, so showing both would fail.
    const Case cases[] = {
        {{"--match", "classic", "--human", "Red", "--computer", "1"}, core::AdPosition::TopRight,
         core::AdPosition::Bottom},
        {{"--match", "classic", "--players", "Blue,Red,Green"}, core::AdPosition::Bottom, core::AdPosition::TopRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        Open(c.args, false, false, false);
        harness->Advance(2.0);  // the house banner answers its load after 1.5 s
        EXPECT_TRUE(harness->Ads().IsBannerShowing(c.shown));
        EXPECT_FALSE(harness->Ads().IsBannerShowing(c.hidden));
        // The results panel takes both banners down.
        game->podiumScreen->SetActive(true);
        game->podiumScreen->UpdatePodiumRank({"You", "Computer"});
        EXPECT_FALSE(harness->Ads().IsBannerShowing(c.shown));
    }
}

}  // namespace
}  // namespace classic
