// The effect player, clips by resource path, the music rotation and the two switches, on the
// headless harness and its recording audio, on game time.
#include <gtest/gtest.h>

#include <algorithm>

#include "art/Art.h"
#include "audio/Loop_BG_Sound_Manager.h"
#include "audio/SoundManager.h"
#include "audio/SoundPaths.h"
#include "audio/SoundSwitches.h"
#include "core/Util.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "engine/Sprite.h"
#include "platform/headless/Harness.h"
#include "storage/Settings.h"

using audio::Loop_BG_Sound_Manager;
using audio::SoundManager;
using audio::SoundPaths;
using audio::SoundSwitches;
using storage::Settings;

namespace {

// Common ground for the sound tests: a headless harness that records plays instead of sounding
// them, two small scenes to move between, and helpers that drain the recording. GoogleTest builds
// a new fixture for each test, so recorded plays and the loaded scene belong to one test, while
// the settings are static and have to be reset.
class SoundTest : public ::testing::Test {
protected:
    // The settings are reset before the scene loads, so nothing starts with a switch left over
    // from an earlier test. After the reset both switches are on, which the tests that never set
    // them rely on. Scenes have to be registered before they can be loaded by name.
    void SetUp() override {
        Settings::ResetForFreshRun();
        engine::Scenes::Register("MainMenu", [](engine::Node& root) { root.Add("Menu"); });
        engine::Scenes::Register("LudoInGame", [](engine::Node& root) { root.Add("Board"); });
        harness.LoadScene("MainMenu");
    }
    // Plays recorded since the last call, as (clip, is one-shot).
    std::vector<std::pair<std::string, bool>> TakePlays() {
        std::vector<std::pair<std::string, bool>> plays;
        for (const auto& p : harness.Audio().Plays()) plays.emplace_back(p.clip, p.isOneShot);
        // Clearing after the copy is what makes the next call start from here. Call it and ignore
        // the result to drop plays that a test does not care about.
        harness.Audio().Clear();
        return plays;
    }
    // Keeps the plays that are not one-shots, which is how music starts. It drains the whole
    // recording, so effects played since the last call are lost; use TakePlays where both matter.
    std::vector<std::string> MusicPlays() {
        std::vector<std::string> tracks;
        for (const auto& [clip, isOneShot] : TakePlays()) {
            if (!isOneShot) tracks.push_back(clip);
        }
        return tracks;
    }
    platform::Harness harness;
};

const std::string kTap = SoundPaths::EffectList[SoundManager::BOTTON_TAP_SOUND];
const std::string kTrack0 = SoundPaths::MusicTracks[0];
const std::string kTrack1 = SoundPaths::MusicTracks[1];
const std::string kTrack2 = SoundPaths::MusicTracks[2];
// These handles are created once and shared by the tests, while each test has its own harness, so
// a handle must go on finding its clip from one harness to the next.
const engine::ClipHandle kRollClip{SoundPaths::ROLL_DICE};
const engine::ClipHandle kMoveClip{SoundPaths::MOVE_TOKEN};
const engine::ClipHandle kNoClip{"Sounds/Audio/Nothing_Here"};

}  // namespace

TEST(SoundPathTests, EveryPathIsAClipTheArtSynthesizes) {
    // Returns a position in the catalogue, or its end when the path is unknown. The callers
    // compare it with the end from another call, which works because the catalogue is one lasting
    // container.
    auto find = [](const std::string& path) {
        const auto& clips = art::ClipCatalog();
        return std::find_if(clips.begin(), clips.end(), [&](const art::ClipInfo& c) { return c.path == path; });
    };
    for (const char* path : SoundPaths::GameEffects) {
        SCOPED_TRACE(path);
        // Has to be an ASSERT: the next line reads through the result, which must not be the end.
        ASSERT_NE(find(path), art::ClipCatalog().end());
        EXPECT_FALSE(find(path)->isMusic);
    }
    // Order counts as well as content, because effects are picked by their index in this list.
    // Building vectors of strings makes the comparison go by text and not by pointer.
    EXPECT_EQ(std::vector<std::string>(SoundPaths::EffectList.begin(), SoundPaths::EffectList.end()), art::EffectListPaths());
    EXPECT_EQ(std::vector<std::string>(SoundPaths::MusicTracks.begin(), SoundPaths::MusicTracks.end()), art::MusicTrackPaths());
    for (const char* path : SoundPaths::MusicTracks) {
        SCOPED_TRACE(path);
        ASSERT_NE(find(path), art::ClipCatalog().end());
        EXPECT_TRUE(find(path)->isMusic);
    }
}

TEST_F(SoundTest, EffectsPlayOnceEachAndOnlyWhileSwitchedOn) {
    // One case: the state of the effects switch, the call to make, and the plays expected from it.
    // An empty list stands for silence.
    struct Row {
        bool isSoundFX;
        std::function<void()> play;
        std::vector<std::pair<std::string, bool>> plays;
    };
    // The rows run in order on one harness, and some depend on that. The roll handle plays twice,
    // so the second call uses a handle that has already been used. The move handle is first tried
    // with the switch off and then on, so a silenced call must not spoil it for later.
    const Row rows[] = {
        {true, [] { SoundManager::Get().PlayAudio(SoundManager::BOTTON_TAP_SOUND); }, {{kTap, true}}},
        {true, [] { SoundManager::Get().PlayAudio(SoundManager::CHEERUP_SOUND); }, {{"Sounds/Effects/Cheer", true}}},
        {true, [] { SoundManager::Get().PlayAudio(SoundManager::Z_SOUND); }, {}},  // no clip in this game
        {false, [] { SoundManager::Get().PlayAudio(SoundManager::BOTTON_TAP_SOUND); }, {}},
        {true, [] { Util::PlaySoundClipFromResource(SoundPaths::ROLL_DICE); }, {{SoundPaths::ROLL_DICE, true}}},
        {true, [] { Util::PlaySoundClipFromResource("Sounds/Audio/Nothing_Here"); }, {}},
        {false, [] { Util::PlaySoundClipFromResource(SoundPaths::MOVE_TOKEN); }, {}},
        {true, [] { Util::PlaySoundClipFromResource(kRollClip); }, {{SoundPaths::ROLL_DICE, true}}},
        {true, [] { Util::PlaySoundClipFromResource(kRollClip); }, {{SoundPaths::ROLL_DICE, true}}},
        {true, [] { Util::PlaySoundClipFromResource(kNoClip); }, {}},
        {false, [] { Util::PlaySoundClipFromResource(kMoveClip); }, {}},
        {true, [] { Util::PlaySoundClipFromResource(kMoveClip); }, {{SoundPaths::MOVE_TOKEN, true}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.isSoundFX << " " << (row.plays.empty() ? "-" : row.plays[0].first));
        Settings::get().SetisGameSoundFX(row.isSoundFX);
        // Throws away anything recorded before the call, so the comparison sees this row's plays
        // alone.
        TakePlays();
        row.play();
        EXPECT_EQ(TakePlays(), row.plays);
    }
    SoundManager& player = SoundManager::Get();
    EXPECT_FLOAT_EQ(harness.Audio().VolumeOf(player.sourceList[0].Id()), 1.0f);
}

TEST_F(SoundTest, OverlappingEffectsAllPlayAndOutliveTheirScreen) {
    SoundManager& player = SoundManager::Get();
    // Three plays with no frame between them; none may replace or swallow another.
    for (int i = 0; i < 3; ++i) Util::PlaySoundClipFromResource(SoundPaths::MOVE_TOKEN);
    engine::Scenes::Load("LudoInGame");
    // The frame lets the scene change happen before the checks look at the new screen.
    harness.Frame();
    ASSERT_EQ(harness.CurrentScene(), "LudoInGame");
    // Compares addresses, so a new player with the same state would fail.
    EXPECT_EQ(&SoundManager::Get(), &player);  // the same persistent player on the next screen
    EXPECT_EQ(harness.Audio().CountOf(SoundPaths::MOVE_TOKEN), 3u);
}

TEST_F(SoundTest, ANamedClipIsCountedWithItsPathAndFoundAgainAfterTheRegistryIsCleared) {
    static const engine::ClipHandle late{"Sounds/Audio/Late"};
    const std::string path = late.Path();
    platform::RecordingAudio& audio = harness.Audio();
    // Plays through the handle first and then through the plain path. Both must reach the same
    // clip, so their plays add up in one count.
    auto play = [&](int iByHandle, int iByPath) {
        for (int i = 0; i < iByHandle; ++i) Util::PlaySoundClipFromResource(late);
        for (int i = 0; i < iByPath; ++i) Util::PlaySoundClipFromResource(path);
    };
    Settings::get().SetisGameSoundFX(true);
    play(2, 0);
    // Nothing is registered under the path yet, so both calls are silent. This first failed lookup
    // must not be remembered, or the plays after registration would be lost.
    EXPECT_EQ(audio.CountOf(late), 0u) << "no clip of that name yet";

    engine::Resources::RegisterClip(path, 0.25f);
    play(3, 2);
    // Three plays by handle and two by path make 5.
    EXPECT_EQ(audio.CountOf(late), 5u);
    EXPECT_EQ(engine::Resources::Clip(late), engine::Resources::Clip(path));

    // Empties the registry while the handle lives on. The two plays that follow find no clip, so
    // the count stays at 5.
    engine::Resources::Clear();
    play(1, 1);
    EXPECT_EQ(audio.CountOf(path), 5u) << "the cleared clip is gone";
    // Registering the other clips first means the path does not come back in its old place, so a
    // handle that held on to that place would find a different clip. The length of 0.5 also sets
    // these apart from both versions of the late clip.
    for (const char* other : SoundPaths::GameEffects) engine::Resources::RegisterClip(other, 0.5f);
    engine::Resources::RegisterClip(path, 0.75f);
    play(2, 1);
    // The earlier 5 plus two by handle and one by path. Counting goes by path, so it carries on
    // across the two registrations.
    EXPECT_EQ(audio.CountOf(late), 8u);
    ASSERT_NE(engine::Resources::Clip(late), nullptr);
    EXPECT_EQ(engine::Resources::Clip(late), engine::Resources::Clip(path));
    // 0.75 belongs to the second registration; 0.25 would mean the handle still pointed to the
    // first.
    EXPECT_FLOAT_EQ(engine::Resources::Clip(late)->fSeconds, 0.75f);
    Util::PlaySoundClipFromResource(kRollClip);
    EXPECT_EQ(audio.CountOf(kRollClip), 1u);

    // Clears the recorded plays but not the registered clips, so the next play is heard and
    // counted from zero.
    audio.Clear();
    play(1, 0);
    EXPECT_EQ(audio.CountOf(late), 1u) << "counts start again after the output is cleared";
}

TEST_F(SoundTest, MusicRotatesThroughTheTracks) {
    Loop_BG_Sound_Manager* music = Loop_BG_Sound_Manager::FindOrCreate();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(Loop_BG_Sound_Manager::FindOrCreate(), music);
    struct Row { int iTrackId; std::string clip; };
    // The index moves on before the track plays, so the first call starts track 1, not track 0.
    // From there it goes to 2, wraps to 0 and returns to 1.
    for (Row row : {Row{1, kTrack1}, Row{2, kTrack2}, Row{0, kTrack0}, Row{1, kTrack1}}) {
        SCOPED_TRACE(row.clip);
        music->PlayAudio();
        EXPECT_EQ(music->iSoundTrackId, row.iTrackId);
        EXPECT_EQ(MusicPlays(), std::vector<std::string>{row.clip});
        // Music plays at 0.3, well below the full volume of the effects.
        EXPECT_FLOAT_EQ(harness.Audio().VolumeOf(music->sourceList[0].Id()), 0.3f);
    }

    // The index is 1 here, already past the end of the new list, so the call has to wrap it to 0
    // before it picks a track.
    music->clipList = {kTrack2};  // one track: every call replays it
    music->PlayAudio();
    EXPECT_EQ(music->iSoundTrackId, 0);
    EXPECT_EQ(MusicPlays(), std::vector<std::string>{kTrack2});
}

TEST_F(SoundTest, ATrackLoopsOnGameTimeUntilTheNextPlay) {
    Loop_BG_Sound_Manager* music = Loop_BG_Sound_Manager::FindOrCreate();
    music->PlayAudio();
    // Drops the record of the first start, so a later play would stand out.
    MusicPlays();
    // The first call plays track 1, so it is that track's length that counts.
    const double fTrackSeconds = engine::Resources::Clip(kTrack1)->fSeconds;
    ASSERT_GT(fTrackSeconds, 0.0);
    // Passes the end of the track three times and stops half a second later.
    harness.Advance(3 * fTrackSeconds + 0.5);
    EXPECT_TRUE(music->sourceList[0].IsPlaying());
    EXPECT_TRUE(MusicPlays().empty());  // the end of a track does not rotate
    engine::Scenes::Load("LudoInGame");
    harness.Frame();
    EXPECT_TRUE(music->sourceList[0].IsPlaying());  // music plays on across screens
    EXPECT_EQ(Loop_BG_Sound_Manager::Find(), music);
    // Looping has no end of its own; stopping it takes an explicit call.
    music->StopAudio();
    EXPECT_FALSE(music->sourceList[0].IsPlaying());
}

TEST_F(SoundTest, MusicOffOnlyAdvancesTheTrack) {
    Settings::get().SetisGameMusic(false);
    Loop_BG_Sound_Manager* music = Loop_BG_Sound_Manager::FindOrCreate();
    std::vector<std::string> lines;
    // The listener writes to a local vector by reference, so it has to be removed before the test
    // ends.
    Util::SetLogListener([&](Util::LogLevel, std::string_view line) { lines.emplace_back(line); });
    music->PlayAudio();
    Util::SetLogListener({});
    // The index moves to 1 and is logged although nothing plays, so switching music on later
    // continues from there. The exact match also rules out any other log line during the call.
    EXPECT_EQ(lines, std::vector<std::string>{"Sound Track Id : 1"});
    EXPECT_TRUE(MusicPlays().empty());
    EXPECT_FALSE(music->sourceList[0].IsPlaying());
}

TEST_F(SoundTest, MusicSwitchStopsAndThenContinuesWithTheNextTrack) {
    engine::Sprite soundButton, musicButton;
    Loop_BG_Sound_Manager* music = Loop_BG_Sound_Manager::FindOrCreate();
    // Showing the screen does two jobs: it sets both button pictures from the settings and, with
    // music on, starts the next track.
    SoundSwitches::OnSwitchScreenShown(&soundButton, &musicButton);  // splash: track 1
    EXPECT_EQ(musicButton.SpriteName(), SoundSwitches::MUSIC_ON_SPRITE);
    EXPECT_EQ(soundButton.SpriteName(), SoundSwitches::SOUND_ON_SPRITE);
    EXPECT_EQ(MusicPlays(), std::vector<std::string>{kTrack1});

    // The tap returns the name of the new picture and also puts it on the button. The tap effect
    // still sounds, because it follows the effects switch and not the music switch.
    EXPECT_EQ(SoundSwitches::OnMusicSwitchTap(&musicButton), SoundSwitches::MUSIC_OFF_SPRITE);
    EXPECT_FALSE(music->sourceList[0].IsPlaying());
    EXPECT_FALSE(Settings::get().isGameMusic());
    EXPECT_EQ(musicButton.SpriteName(), SoundSwitches::MUSIC_OFF_SPRITE);
    EXPECT_EQ(TakePlays(), (std::vector<std::pair<std::string, bool>>{{kTap, true}}));

    SoundSwitches::OnSwitchScreenShown(&soundButton, &musicButton);  // music off: no call
    // With music off, showing the screen leaves the index alone, which is why the next tap reaches
    // track 2 and does not skip it.
    EXPECT_EQ(music->iSoundTrackId, 1);
    EXPECT_EQ(SoundSwitches::OnMusicSwitchTap(&musicButton), SoundSwitches::MUSIC_ON_SPRITE);
    // The order is part of the check: the tap effect comes first, then the music.
    EXPECT_EQ(TakePlays(), (std::vector<std::pair<std::string, bool>>{{kTap, true}, {kTrack2, false}}));
    EXPECT_TRUE(music->sourceList[0].IsPlaying());
}

TEST_F(SoundTest, MusicSwitchWithoutAPlayerOnlyFlipsTheSetting) {
    // Find looks for a player without creating one, and the case is valid only while there is
    // none.
    ASSERT_EQ(Loop_BG_Sound_Manager::Find(), nullptr);
    EXPECT_EQ(SoundSwitches::OnMusicSwitchTap(), SoundSwitches::MUSIC_OFF_SPRITE);
    EXPECT_EQ(SoundSwitches::OnMusicSwitchTap(), SoundSwitches::MUSIC_ON_SPRITE);
    // Two taps bring the setting back to on. Both taps sound, and no music starts since there is
    // no player to start it.
    EXPECT_EQ(TakePlays(), (std::vector<std::pair<std::string, bool>>{{kTap, true}, {kTap, true}}));
}

TEST_F(SoundTest, EffectsSwitchIsHeardOnlyWhenItTurnsEffectsOn) {
    engine::Sprite soundButton;
    // The switch changes before the tap effect is tried, so turning effects off is silent and
    // turning them on is heard.
    EXPECT_EQ(SoundSwitches::OnSoundSwitchTap(&soundButton), SoundSwitches::SOUND_OFF_SPRITE);
    EXPECT_EQ(soundButton.SpriteName(), SoundSwitches::SOUND_OFF_SPRITE);
    SoundManager::Get().PlayAudio(SoundManager::BOTTON_TAP_SOUND);  // a tap while off: silent
    // Covers both calls above, the tap that switched effects off and the effect played after it.
    // The recording is empty from here, so the last check sees a single tap.
    EXPECT_TRUE(TakePlays().empty());
    EXPECT_EQ(SoundSwitches::OnSoundSwitchTap(&soundButton), SoundSwitches::SOUND_ON_SPRITE);
    EXPECT_EQ(TakePlays(), (std::vector<std::pair<std::string, bool>>{{kTap, true}}));
}

TEST_F(SoundTest, BamSeriesWalksTheListAndIgnoresTheSwitch) {
    SoundManager& player = SoundManager::Get();
    Settings::get().SetisGameSoundFX(false);
    // Starts near the end of the five effects: the calls play entries 3 and 4, then find index 5
    // past the end and leave it there.
    player.index = 3;
    player.PlayBamSeries();
    player.PlayBamSeries();
    player.PlayBamSeries();  // past the end of the list: nothing
    // These are recorded as ordinary plays, not one-shots, so the MusicPlays helper would count
    // them as music.
    EXPECT_EQ(TakePlays(), (std::vector<std::pair<std::string, bool>>{{"Sounds/Effects/Winning", false},
                                                                       {"Sounds/Effects/Cheer", false}}));
    EXPECT_EQ(player.index, 5);
}
