// Settings over the app's store on the headless harness: the persisted switches, names,
// tournament records and the Snakes and Ladders rotation.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/headless/Harness.h"
#include "storage/Constants.h"
#include "storage/DefaultLocalStorage.h"
#include "storage/LocalStorage.h"
#include "storage/Settings.h"
#include "storage/StorageFixtures.h"

using storage::Constants;
using storage::LocalStorage;
using storage::Settings;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    // Runs after the harness member is built, so the fresh run starts over this test's own
    // preferences and not with state left by the test before it.
    void SetUp() override { Settings::ResetForFreshRun(); }
    // The app is closed and started again on the same device.
    Settings& Restart() {
        // The store instance and the Settings state are both dropped before get() is called again,
        // while the harness and its preferences stay. What the returned object knows therefore
        // comes from the stored data. Tests go on with the returned reference, not with one taken
        // earlier.
        LocalStorage::ResetInstance();
        Settings::ResetForFreshRun();
        return Settings::get();
    }
    platform::Harness harness;
};

}  // namespace

TEST_F(SettingsTest, FirstLaunchWritesTheSwitchesAsOn) {
    Settings& settings = Settings::get();
    for (const char* key : {Constants::IS_GAME_MUSIC, Constants::IS_GAME_SOUND_FX, Constants::AUTO_PLAY_MODE}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(harness.Prefs().HasKey(key));
        // -5 is a default that no switch stores, so a missing or mistyped value cannot pass for 0
        // or 1.
        EXPECT_EQ(harness.Prefs().GetInt(key, -5), 1);
    }
    EXPECT_TRUE(settings.isGameMusic());
    EXPECT_TRUE(settings.isGameSoundFX());
    EXPECT_TRUE(settings.bAutoPlay());
    // The registry lists keys in the order of their first write, so this pins both the order of
    // the three writes and that no other key was stored through the app's store.
    EXPECT_EQ(harness.Prefs().GetString(storage::DefaultLocalStorage::KEYS_KEY, ""),
              "IS_GAME_MUSIC:int,IS_GAME_SOUND_FX:int,AUTO_PLAY_MODE:int");
}

TEST_F(SettingsTest, SwitchesKeepTheirStateAcrossRestarts) {
    struct Row { bool isMusic, isSound; };
    // On/on is left out because it is the first-launch state and would prove nothing. The rows
    // share one store, each overwriting the switches of the row before.
    for (Row row : {Row{false, true}, Row{true, false}, Row{false, false}}) {
        SCOPED_TRACE(testing::Message() << row.isMusic << row.isSound);
        Settings::get().SetisGameMusic(row.isMusic);
        Settings::get().SetisGameSoundFX(row.isSound);
        // The first-launch values may be written only for absent keys: if a start wrote them over
        // a stored 0, the switch would come back on.
        Settings& restarted = Restart();
        EXPECT_EQ(restarted.isGameMusic(), row.isMusic);
        EXPECT_EQ(restarted.isGameSoundFX(), row.isSound);
        EXPECT_EQ(harness.Prefs().GetInt(Constants::IS_GAME_MUSIC, -5), row.isMusic ? 1 : 0);
    }
}

TEST_F(SettingsTest, PatternsSwitchIsOffUntilSwitchedOnAndKeptAcrossRestarts) {
    // Off here is the reading of an absent key. The three first-launch switches read as on only
    // because a 1 was written for them.
    EXPECT_FALSE(Settings::get().isPatterns());
    EXPECT_FALSE(harness.Prefs().HasKey(Constants::IS_PATTERNS)) << "first launch stores only the sound switches";
    Settings::get().SetisPatterns(true);
    EXPECT_TRUE(Restart().isPatterns());
    harness.Prefs().SetString(Constants::IS_PATTERNS, "yes");  // a damaged value reads as off
    EXPECT_FALSE(Restart().isPatterns());
}

TEST_F(SettingsTest, PersistedValuesAreReadFromTheStoreEveryTime) {
    // One reference serves the whole test with no restart, so each change below is seen only if
    // the getter goes to the store.
    Settings& settings = Settings::get();
    EXPECT_TRUE(settings.isGameSoundFX());
    harness.Prefs().SetInt(Constants::IS_GAME_SOUND_FX, 0);  // another writer, behind our back
    EXPECT_FALSE(settings.isGameSoundFX());
    // With the key gone the switch reads as off: the "on" of a first launch comes from the value
    // written then, not from the getter's default.
    harness.Prefs().DeleteKey(Constants::IS_GAME_SOUND_FX);
    EXPECT_FALSE(settings.isGameSoundFX());
    harness.Prefs().SetInt(Constants::IS_GAME_SOUND_FX, 1);
    EXPECT_TRUE(settings.isGameSoundFX());
    harness.Prefs().SetInt(Constants::iCurrLevel, 3);
    EXPECT_EQ(settings.iCurrLevel(), 3);
}

// The effect players ask before every effect, through a switch kept between store writes: it
// must follow every change, whoever makes it, as the instance's own read does.
TEST_F(SettingsTest, EffectPlayersSeeEveryChangeOfTheSoundSwitch) {
    // Left empty until its step, because building a Harness starts a new run over a new store. It
    // is declared outside the steps so that the new store stays alive for the steps after it.
    std::optional<platform::Harness> next;
    struct Step {
        const char* what;
        std::function<void()> change;
        bool isOn;
    };
    // The steps build on each other and must keep their order. For instance, the restart gives
    // "on" only because the step before deleted the key, while the later fresh run finds a stored
    // 0 and stays off.
    const Step steps[] = {
        {"first launch", [] {}, true},
        {"switched off", [] { Settings::get().SetisGameSoundFX(false); }, false},
        {"another writer", [&] { harness.Prefs().SetInt(Constants::IS_GAME_SOUND_FX, 1); }, true},
        {"key deleted", [&] { harness.Prefs().DeleteKey(Constants::IS_GAME_SOUND_FX); }, false},
        {"restart writes the default", [&] { Restart(); }, true},
        {"switched off again", [] { Settings::get().SetisGameSoundFX(false); }, false},
        {"fresh run over the same store", [] { Settings::ResetForFreshRun(); }, false},
        {"a new store at the same write count",
         [&] {
             // The old store's last value was off and the new one's is on. Padding the new store
             // up to the old write count means that a kept switch checked by the count alone would
             // wrongly still answer off. The loop relies on every write raising Revision(), even
             // one repeating the same value.
             next.emplace();
             while (next->Prefs().Revision() < harness.Prefs().Revision()) next->Prefs().SetInt("pad", 0);
         },
         true},
        {"switched off in the new store", [] { Settings::get().SetisGameSoundFX(false); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // Asked before the instance getter, so the answer cannot lean on that read having
        // refreshed it in this round. The second call covers an answer given from the kept value.
        EXPECT_EQ(Settings::IsGameSoundFXOn(), step.isOn);
        EXPECT_EQ(Settings::IsGameSoundFXOn(), step.isOn) << "asked again";
        EXPECT_EQ(Settings::get().isGameSoundFX(), step.isOn);
    }
}

TEST_F(SettingsTest, NewHarnessStartsAFreshRun) {
    // One plain field in memory and one persisted switch are changed, since a new run has to lose
    // both: the first by a reset, the second by reading another store. No reset is called here, so
    // building the harness must be enough.
    Settings::get().arrOfPlayers = {"RedPlayer"};
    Settings::get().SetisGameMusic(false);
    platform::Harness next;  // a new preference store: a new app run on a new device
    EXPECT_TRUE(Settings::get().arrOfPlayers.empty());
    EXPECT_TRUE(Settings::get().isGameMusic());
}

TEST_F(SettingsTest, OfflineNamesComeFromTheDefaultList) {
    Settings& settings = Settings::get();
    settings.SetRedPlayerName("Ann");
    // The name is stored, yet the getter below still answers from listDefaultName: Red takes its
    // first entry and Blue its fourth.
    EXPECT_EQ(harness.Prefs().GetString(Constants::RedPlayer, ""), "Ann");
    EXPECT_EQ(settings.RedPlayerName(), "H1N1");
    EXPECT_EQ(settings.YellowPlayerName(), "CORONA");
    EXPECT_EQ(settings.GreenPlayerName(), "COVID-19");
    EXPECT_EQ(settings.BluePlayerName(), "COCKROACH");
    settings.listDefaultName = {"TB", "POLIO", "HEZA", "DENGUE"};  // a variant match shuffled them
    EXPECT_EQ(settings.RedPlayerName(), "TB");
    EXPECT_EQ(settings.BluePlayerName(), "DENGUE");
}

TEST_F(SettingsTest, TextureIdsAreMinusOneUntilRecorded) {
    Settings& settings = Settings::get();
    // 0 is a valid id, as the next lines show, so "not recorded" needs a value of its own.
    EXPECT_EQ(settings.GetTextureId("Ann"), -1);
    settings.SetTextureId("Ann", 0);
    // The key is the player's name followed by "AvtarId" in exactly this spelling. Changing it
    // would orphan ids already stored.
    EXPECT_EQ(harness.Prefs().GetInt("AnnAvtarId", -5), 0);
    EXPECT_EQ(settings.GetTextureId("Ann"), 0);
}

TEST_F(SettingsTest, MatchRecordsLiveUnderTheirLevelAndMatchKey) {
    Settings& settings = Settings::get();
    struct Row { int iLevel, iMatch; const char* key; };
    for (Row row : {Row{1, 0, "L1M0"}, Row{0, 100, "L0M100"}, Row{12, 3, "L12M3"}}) {
        SCOPED_TRACE(row.key);
        // The empty middle name checks that positions survive: "RedPlayer,,Bo" must split into
        // three entries, not two.
        const std::vector<std::string> info{"RedPlayer", "", "Bo"};
        settings.SetMatchInfo(info, row.iLevel, row.iMatch);
        EXPECT_EQ(harness.Prefs().GetString(row.key, ""), "RedPlayer,,Bo");
        EXPECT_EQ(settings.GetMatchInfo(row.iLevel, row.iMatch), info);
        settings.DeletedKey(row.iLevel, row.iMatch);
        EXPECT_TRUE(settings.GetMatchInfo(row.iLevel, row.iMatch).empty());
    }
}

TEST_F(SettingsTest, PointsAddUpAndSortHighestFirst) {
    Settings& settings = Settings::get();
    settings.iSetPointForKey("A", 3);
    // The second call adds to the entry instead of replacing it or adding another, so one key is
    // stored with 3 + 3 = 6. Keys and values are two texts matched by position.
    settings.iSetPointForKey("A", 3);
    EXPECT_EQ(harness.Prefs().GetString(Constants::DicPlayerpointsKeys, ""), "A");
    EXPECT_EQ(harness.Prefs().GetString(Constants::DicPlayerpointsValues, ""), "6");
    settings.DicClear();
    EXPECT_FALSE(settings.DicOfPont().has_value());

    // A starts again from nothing after DicClear(), so it ends at 2 and not at 8.
    settings.iSetPointForKey("A", 2);
    settings.iSetPointForKey("B", 5);
    settings.iSetPointForKey("C", 2);
    // A and C tie on 2 and keep the order in which they were added.
    const Settings::PointsTable expected{{"B", 5}, {"A", 2}, {"C", 2}};
    EXPECT_EQ(settings.DicOfPont(), expected);
    // Asking for the table also leaves the member itself sorted.
    EXPECT_EQ(settings.dicPlayerpoints, expected);

    Settings& restarted = Restart();
    // The order is again that of adding, not of points: the sort above was not written to the
    // store, so callers needing the ranking after a start must ask for it again.
    EXPECT_EQ(restarted.dicPlayerpoints, (Settings::PointsTable{{"A", 2}, {"B", 5}, {"C", 2}}));
}

TEST_F(SettingsTest, DamagedPointRecordsAreSkippedAtStart) {
    struct Row {
        const char* keys;
        const char* values;
        Settings::PointsTable table;
    };
    // Pairing is by position, so a bad value costs only its own key: in "1,x,3" B is dropped and C
    // still gets 3. A key without a value and a value without a key are ignored, the first of two
    // equal keys wins, and 99999999999 is dropped because it does not fit a 32-bit integer.
    const Row rows[] = {
        {"A,B,C", "1,x,3", {{"A", 1}, {"C", 3}}},
        {"A,B", "1", {{"A", 1}}},
        {"A", "1,2", {{"A", 1}}},
        {"A,A", "1,2", {{"A", 1}}},
        {"A", "", {}},
        {"A", "99999999999", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keys + std::string(" / ") + row.values);
        harness.Prefs().SetString(Constants::DicPlayerpointsKeys, row.keys);
        harness.Prefs().SetString(Constants::DicPlayerpointsValues, row.values);
        // The damaged texts are written straight to the preferences, and the table is read from
        // them at start, hence a restart for each row.
        EXPECT_EQ(Restart().dicPlayerpoints, row.table);
    }
}

TEST_F(SettingsTest, TournamentListsLoadAtStartAndResetClearsEverything) {
    Settings& settings = Settings::get();
    settings.arrTrnPlayers = {"Ann", "Bo"};
    // Assigning the field changes memory only. This call stores the list, and the check after the
    // restart depends on it.
    settings.UpdateArrTrnPlayers();
    settings.FinalMatchPlayer = {};
    settings.UpdateFinalMatchPlayer();  // an empty list stores nothing
    EXPECT_FALSE(harness.Prefs().HasKey(Constants::FinalMatchPlayer));
    settings.SetIsTournamentModeOn(true);
    settings.SetIsTournament4PlayerOn(true);
    settings.SetiCurrLevel(2);
    settings.iSetPointForKey("Ann", 4);
    // Gives the records L0M0, L0M100, L1M1, L1M100 and L2M0, which the reset must find without
    // being told which matches were played.
    for (auto [iLevel, iMatch] : {std::pair{0, 0}, {0, 100}, {1, 1}, {1, 100}, {2, 0}}) {
        settings.SetMatchInfo({"x"}, iLevel, iMatch);
    }

    Settings& restarted = Restart();
    EXPECT_EQ(restarted.arrTrnPlayers, (std::vector<std::string>{"Ann", "Bo"}));
    EXPECT_EQ(restarted.GetArrTrnPlayers(), restarted.arrTrnPlayers);
    EXPECT_TRUE(restarted.IsTournamentModeOn());

    // The checks go on through the same reference, so the reset has to change the live object as
    // well as the stored records.
    Util::ResetAllParameterForTournament();
    EXPECT_FALSE(restarted.IsTournamentModeOn());
    EXPECT_FALSE(restarted.IsTournament4PlayerOn());
    EXPECT_EQ(restarted.iCurrLevel(), 0);
    EXPECT_TRUE(restarted.arrTrnPlayers.empty());
    EXPECT_TRUE(restarted.dicPlayerpoints.empty());
    for (const char* key : {"arrTrnPlayers", "DicPlayerpointsKeys", "DicPlayerpointsValues", "L0M0", "L0M100", "L1M1",
                            "L1M100", "L2M0"}) {
        SCOPED_TRACE(key);
        // Checked by presence, since a record overwritten with an empty text would read as empty
        // and yet still be there.
        EXPECT_FALSE(harness.Prefs().HasKey(key));
    }
}

TEST_F(SettingsTest, SnakesBoardAndBackgroundRotateIndependently) {
    Settings& settings = Settings::get();
    std::vector<std::pair<int, int>> seen;
    for (int i = 0; i < 6; ++i) {
        settings.NextSnakesAndLadderBoard();
        seen.emplace_back(settings.iTextureBgindex, settings.iTypeOFSLIndex);
    }
    // The background has two values and the board three, and both advance on each call. Six calls
    // are the least common multiple: they pass through every pairing once and end at {0, 0}.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 1}, {0, 2}, {1, 0}, {0, 1}, {1, 2}, {0, 0}}));
}

TEST_F(SettingsTest, ProcessFieldsStartAsAFreshRunHasThem) {
    Settings& settings = Settings::get();
    EXPECT_EQ(settings.iAiCounrt, 1);
    EXPECT_EQ(settings.listDefaultName.size(), 14u);
    EXPECT_EQ(settings.listDefaultName.back(), "HEZA");
    ASSERT_EQ(settings.GetColorArray().size(), 25u);
    EXPECT_EQ(settings.GetColorArray()[0], settings.GetColorArray()[24]);
    EXPECT_EQ(settings.GetColorArray()[5], (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(Settings::listPosX, (std::vector<int32_t>{-600, -200, 200, 600}));
    EXPECT_TRUE(settings.isDebugOn());

    // A null player is enough, as only the map's emptiness is checked. The entry and the flag
    // stand for leftovers that entering online play must clear.
    Settings::dicOnlinePlayers[7] = nullptr;
    Settings::isUpdateOnlinePlayerList = true;
    Settings::EnterOnlinePlay();
    EXPECT_TRUE(Settings::isOnLineMode);
    EXPECT_TRUE(Settings::dicOnlinePlayers.empty());
    EXPECT_FALSE(Settings::isUpdateOnlinePlayerList);
}
