/*
 * Keeps one shared settings object in step with the key-value store under it. get() rebuilds that
 * object when LocalStorage has started a new generation, and the new one fills itself through
 * retrieveSettings(), which also writes missing switch defaults back. Persisted getters and
 * setters go straight to the store, while the tournament lists and the points table are fields
 * with separate calls to save and delete them; only iSetPointForKey() saves by itself. The
 * sound-effects switch has a kept copy, checked against the preference store's install count and
 * revision.
 */
#include "storage/Settings.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "core/IPreferenceStore.h"
#include "core/Service.h"
#include "core/Util.h"
#include "storage/Constants.h"
#include "storage/LocalStorage.h"

namespace storage {

namespace {

// Asked for anew at each use instead of being held, because installing another preference store
// can replace the LocalStorage instance.
LocalStorage& Store() { return LocalStorage::Instance(); }

// The shared object with two stamps telling which store it was loaded from. The generation decides
// whether it must be rebuilt; the install count only lets get() skip that question on the usual
// call.
struct Instance {
    std::unique_ptr<Settings> settings;
    uint64_t iStoreGeneration = 0;  // LocalStorage instance the settings were created over
    unsigned long long iInstall = 0;  // preference-store installation that instance was over
};

Instance s_shared;  // constant-initialized: no guard on the way to every effect

Instance& Shared() { return s_shared; }

// The sound-effects switch as last read, with the preference store's install and revision then.
struct KeptSwitch {
    // Stays false until a read happens with a preference store present, so a default-made value
    // never counts as an answer.
    bool isKept = false;
    bool isOn = false;
    unsigned long long iInstall = 0;
    uint64_t iRevision = 0;
};
// One copy for the whole process, outside Settings, so the const getter can refresh it and the
// static one can read it without an instance.
KeptSwitch s_soundFX;

// The kept switch still says what the store holds: the same store, not written since.
bool IsStillStored(const KeptSwitch& kept, const core::IPreferenceStore* prefs) {
    // The null test must come before Revision() is called. The install count is compared as well
    // because revisions belong to one store: a replacement store could reach revision 5 just as
    // the old one did, with a different switch value.
    return kept.isKept && prefs != nullptr && kept.iInstall == core::Service<core::IPreferenceStore>::InstallCount() &&
           kept.iRevision == prefs->Revision();
}

}  // namespace

// [SECTION] Instance

Settings::Settings() : arrColors(detail::DefaultColorArray()) {}

// Returns the shared instance, building it when there is none or when its generation is out of
// date. A rebuild destroys the previous object, so a reference from an earlier call must not be
// held across a change of store.
Settings& Settings::get() {
    Instance& shared = Shared();
    // Asked before every effect played: the usual call finds the store it was made over still
    // in place and neither dropped nor replaced since.
    const unsigned long long iInstall = core::Service<core::IPreferenceStore>::InstallCount();
    // Both stamps must match. A changed install count alone does not cause a rebuild, it only
    // leads to the slower check below.
    if (shared.settings && shared.iInstall == iInstall && shared.iStoreGeneration == LocalStorage::InstanceGeneration()) {
        return *shared.settings;
    }
    Store();  // may start a fresh run of the store (a new preference store was installed)
    // Compared only after Store() has run, since that call can itself move the generation on. If
    // the generation is unchanged, the existing object and its in-memory fields are kept.
    if (!shared.settings || shared.iStoreGeneration != LocalStorage::InstanceGeneration()) {
        shared.settings = std::make_unique<Settings>();
        shared.iStoreGeneration = LocalStorage::InstanceGeneration();
        // The instance and its generation are already in place here, and loading works through
        // Store() rather than get(), so it does not re-enter this function.
        shared.settings->retrieveSettings();
    }
    // This is the count read before Store() ran. Should an installation slip in after that read,
    // the stamp is already out of date and the next call checks again.
    shared.iInstall = iInstall;
    return *shared.settings;
}

// Gives the static fields the same values as their initializers in the class, so a static field
// added there needs a line here too. The store is not touched: the next get() loads whatever is
// persisted. References obtained from get() before this call dangle.
void Settings::ResetForFreshRun() {
    Shared().settings.reset();
    s_soundFX = {};
    isDisconnet = false;
    isForTestingMode = false;
    isOnLineMode = false;
    PlayerIndex = 0;
    listPosX = {-600, -200, 200, 600};
    isUpdateOnlinePlayerList = false;
    dicOnlinePlayers.clear();
    PlayerBetAmounts = 0;
    MaxOnLinePlayers = 0;
}

// Loads the persisted state into this object. The two lists are replaced by what is stored, but
// points are merged, so calling this again does not undo points already in the table.
void Settings::retrieveSettings() {
    // A stored switch is written back unchanged and an absent one becomes true, so after this the
    // plain getters of these three switches find a key.
    SetisGameMusic(Store().HasKey(Constants::IS_GAME_MUSIC) ? Store().GetBool(Constants::IS_GAME_MUSIC) : true);
    SetisGameSoundFX(Store().HasKey(Constants::IS_GAME_SOUND_FX) ? Store().GetBool(Constants::IS_GAME_SOUND_FX) : true);
    SetbAutoPlay(Store().HasKey(Constants::AUTO_PLAY_MODE) ? Store().GetBool(Constants::AUTO_PLAY_MODE) : true);
    arrTrnPlayers = StoredList(Constants::arrTrnPlayers);
    FinalMatchPlayer = StoredList(Constants::FinalMatchPlayer);
    SetDicPlayerpointsFromSave();
}

namespace detail {
// Six colours repeated four times plus a closing red make 25 entries. Entry i therefore has colour
// i % 6: entry 8 is green, and entry 24 is red again.
std::vector<engine::Color> DefaultColorArray() {
    const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, green{0, 1, 0, 1}, yellow{1, 0.92f, 0.016f, 1},
        gray{0.5f, 0.5f, 0.5f, 1}, black{0, 0, 0, 1};
    std::vector<engine::Color> colors;
    for (int i = 0; i < 4; ++i) colors.insert(colors.end(), {red, blue, green, yellow, gray, black});
    colors.push_back(red);
    return colors;
}
}  // namespace detail

// [SECTION] Persisted switches

bool Settings::isGameMusic() const { return Store().GetBool(Constants::IS_GAME_MUSIC); }
void Settings::SetisGameMusic(bool isOn) { Store().SetBool(Constants::IS_GAME_MUSIC, isOn); }
// Answers from the kept switch while it is still valid, otherwise reads the store and keeps the
// result together with the store's state.
bool Settings::isGameSoundFX() const {
    const core::IPreferenceStore* prefs = core::Service<core::IPreferenceStore>::Get();
    if (IsStillStored(s_soundFX, prefs)) return s_soundFX.isOn;
    // The store's state is taken before the read: a write in between only costs another read.
    const unsigned long long iInstall = core::Service<core::IPreferenceStore>::InstallCount();
    // The 0 used without a preference store is never compared, because isKept is then false and
    // the next call reads again.
    const uint64_t iRevision = prefs != nullptr ? prefs->Revision() : 0;
    // Built once, so that repeated reads do not construct the key string each time.
    static const std::string KEY = Constants::IS_GAME_SOUND_FX;
    s_soundFX = {prefs != nullptr, Store().GetBool(KEY), iInstall, iRevision};
    return s_soundFX.isOn;
}
// The kept switch is tried first to avoid get(). When it is out of date, going through get() makes
// sure the defaults have been written before the switch is read.
bool Settings::IsGameSoundFXOn() {
    if (IsStillStored(s_soundFX, core::Service<core::IPreferenceStore>::Get())) return s_soundFX.isOn;
    return get().isGameSoundFX();
}
// Leaves the kept switch alone: it expires through the preference store's revision, which also
// covers writes made elsewhere.
void Settings::SetisGameSoundFX(bool isOn) { Store().SetBool(Constants::IS_GAME_SOUND_FX, isOn); }
bool Settings::bAutoPlay() const { return Store().GetBool(Constants::AUTO_PLAY_MODE); }
void Settings::SetbAutoPlay(bool isOn) { Store().SetBool(Constants::AUTO_PLAY_MODE, isOn); }
// retrieveSettings() writes no default for this switch, so the key may be absent; testing for it
// first makes that case false.
bool Settings::isPatterns() const { return Store().HasKey(Constants::IS_PATTERNS) && Store().GetBool(Constants::IS_PATTERNS); }
void Settings::SetisPatterns(bool isOn) { Store().SetBool(Constants::IS_PATTERNS, isOn); }

// [SECTION] Names and avatars

namespace {
// listDefaultName is a public field that other code may shorten, so an index past its end gives an
// empty name instead of an out-of-range access.
std::string EntryOrEmpty(const std::vector<std::string>& list, size_t index) {
    return index < list.size() ? list[index] : std::string();
}
}  // namespace

std::string Settings::RedPlayerName() const { return EntryOrEmpty(listDefaultName, 0); }
std::string Settings::YellowPlayerName() const { return EntryOrEmpty(listDefaultName, 1); }
std::string Settings::GreenPlayerName() const { return EntryOrEmpty(listDefaultName, 2); }
std::string Settings::BluePlayerName() const { return EntryOrEmpty(listDefaultName, 3); }
void Settings::SetRedPlayerName(const std::string& name) { Store().SetString(Constants::RedPlayer, name); }
void Settings::SetYellowPlayerName(const std::string& name) { Store().SetString(Constants::YellowPlayer, name); }
void Settings::SetGreenPlayerName(const std::string& name) { Store().SetString(Constants::GreenPlayer, name); }
void Settings::SetBluePlayerName(const std::string& name) { Store().SetString(Constants::BluePlayer, name); }

// The key is the display name followed by a fixed suffix, so two players with the same display
// name share one record and the later write wins.
void Settings::SetTextureId(const std::string& avatarName, int32_t AvtarIndex) {
    Store().SetInt(avatarName + Constants::AvtarId, AvtarIndex);
}

// The key is tested first so that a recorded avatar number 0 stays distinct from no record, which
// gives -1.
int32_t Settings::GetTextureId(const std::string& avatarName) const {
    const std::string key = avatarName + Constants::AvtarId;
    return Store().HasKey(key) ? Store().GetInt(key) : -1;
}

// [SECTION] Persisted tournament state

bool Settings::IsTournamentModeOn() const { return Store().GetBoolOrDefault(Constants::IsTournamentModeOn); }
void Settings::SetIsTournamentModeOn(bool isOn) { Store().SetBool(Constants::IsTournamentModeOn, isOn); }
bool Settings::IsTournamentCompleted() const { return Store().GetBoolOrDefault(Constants::IsTournamentCompleted); }
void Settings::SetIsTournamentCompleted(bool isOn) { Store().SetBool(Constants::IsTournamentCompleted, isOn); }
bool Settings::IsTournamentProgresSaved() const { return Store().GetBoolOrDefault(Constants::IsTournamentProgresSaved); }
void Settings::SetIsTournamentProgresSaved(bool isOn) { Store().SetBool(Constants::IsTournamentProgresSaved, isOn); }
bool Settings::IsTournament3PlayerOn() const { return Store().GetBoolOrDefault(Constants::IsTournament3PlayerOn); }
void Settings::SetIsTournament3PlayerOn(bool isOn) { Store().SetBool(Constants::IsTournament3PlayerOn, isOn); }
bool Settings::IsTournament4PlayerOn() const { return Store().GetBoolOrDefault(Constants::IsTournament4PlayerOn); }
void Settings::SetIsTournament4PlayerOn(bool isOn) { Store().SetBool(Constants::IsTournament4PlayerOn, isOn); }
int32_t Settings::iCurrLevel() const { return Store().GetIntOrDefault(Constants::iCurrLevel); }
void Settings::SetiCurrLevel(int32_t iLevel) { Store().SetInt(Constants::iCurrLevel, iLevel); }
int32_t Settings::iCurrMatch() const { return Store().GetIntOrDefault(Constants::iCurrMatch); }
void Settings::SetiCurrMatch(int32_t iMatch) { Store().SetInt(Constants::iCurrMatch, iMatch); }

// [SECTION] Tournament records

std::vector<std::string> Settings::StoredList(const char* key) {
    if (!Store().HasKey(key)) return {};
    return Store().GetStringArray(key).value_or(std::vector<std::string>{});
}

// An empty field leaves the stored list as it was. To remove the stored players, call
// DeleteArrTrnPlayers(); clearing the field and calling this does nothing.
void Settings::UpdateArrTrnPlayers() {
    if (!arrTrnPlayers.empty()) Store().SetStringArray(Constants::arrTrnPlayers, arrTrnPlayers);
}
// Reads the store, not the field of the same name, so changes to arrTrnPlayers show up here only
// after UpdateArrTrnPlayers().
std::vector<std::string> Settings::GetArrTrnPlayers() const { return StoredList(Constants::arrTrnPlayers); }
// Removes the stored list only; the field keeps its names, and a later UpdateArrTrnPlayers() would
// store them again.
void Settings::DeleteArrTrnPlayers() { Store().DeleteKey(Constants::arrTrnPlayers); }

void Settings::UpdateFinalMatchPlayer() {
    if (!FinalMatchPlayer.empty()) Store().SetStringArray(Constants::FinalMatchPlayer, FinalMatchPlayer);
}
std::vector<std::string> Settings::GetFinalMatchPlayer() const { return StoredList(Constants::FinalMatchPlayer); }
void Settings::DeleteFinalMatchPlayer() { Store().DeleteKey(Constants::FinalMatchPlayer); }

// Writes the table as two parallel string lists: the name at position i belongs to the points at
// position i. SetDicPlayerpointsFromSave() relies on that pairing, so both lists must be written
// in the same order.
void Settings::StorePoints() {
    std::vector<std::string> keys, values;
    for (const auto& [name, iPoints] : dicPlayerpoints) {
        keys.push_back(name);
        values.push_back(std::to_string(iPoints));
    }
    Store().SetStringArray(Constants::DicPlayerpointsKeys, keys);
    Store().SetStringArray(Constants::DicPlayerpointsValues, values);
}

void Settings::iSetPointForKey(const std::string& key, int32_t values) {
    Util::Log("dicPlayerpoints : " + std::to_string(dicPlayerpoints.size()));
    auto it = std::find_if(dicPlayerpoints.begin(), dicPlayerpoints.end(), [&](const auto& e) { return e.first == key; });
    // A player already on the table keeps its place; the sum replaces the old points.
    if (it != dicPlayerpoints.end()) it->second += values;
    else dicPlayerpoints.emplace_back(key, values);
    StorePoints();
}

// Sorts the field in place and returns a copy. With A 3, B 7, C 3 the result is B 7, A 3, C 3, the
// stable sort keeping A before C. The new order is not stored here; it reaches the store with the
// next iSetPointForKey().
std::optional<Settings::PointsTable> Settings::DicOfPont() {
    if (dicPlayerpoints.empty()) return std::nullopt;
    std::stable_sort(dicPlayerpoints.begin(), dicPlayerpoints.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return dicPlayerpoints;
}

// Clears the field and both stored lists together, since a surviving pair of lists would bring the
// points back at the next load.
void Settings::DicClear() {
    dicPlayerpoints.clear();
    Store().DeleteKey(Constants::DicPlayerpointsKeys);
    Store().DeleteKey(Constants::DicPlayerpointsValues);
}

// Adds stored points to the table without overwriting: a name already present keeps its current
// points, and of a name stored twice the first valid entry wins.
void Settings::SetDicPlayerpointsFromSave() {
    const std::optional<std::vector<std::string>> keys = Store().GetStringArray(Constants::DicPlayerpointsKeys);
    if (!keys) return;
    const std::optional<std::vector<std::string>> values = Store().GetStringArray(Constants::DicPlayerpointsValues);
    if (!values) return;
    // If the lists differ in length, only complete pairs are used: three names with two values
    // load two entries.
    const size_t count = std::min(keys->size(), values->size());
    for (size_t i = 0; i < count; ++i) {
        const std::string& text = (*values)[i];
        int32_t iPoints = 0;
        // The whole text must be a number that fits 32 bits. "12" and "-3" pass; "12a" stops at
        // the letter, so the end pointer does not match and the entry is skipped, as it is for
        // "+3" or a number out of range.
        const auto result = std::from_chars(text.data(), text.data() + text.size(), iPoints);
        // A damaged entry is dropped rather than stopping the app from starting.
        if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
            Util::LogError("dicPlayerpoints : skipping '" + (*keys)[i] + "' with points '" + text + "'");
            continue;
        }
        const std::string& name = (*keys)[i];
        const bool isKnown = std::any_of(dicPlayerpoints.begin(), dicPlayerpoints.end(),
                                         [&](const auto& e) { return e.first == name; });
        if (!isKnown) dicPlayerpoints.emplace_back(name, iPoints);
    }
}

// The letters keep the two numbers apart: level 1 match 11 gives L1M11, level 11 match 1 gives
// L11M1. Changing the format would orphan records already stored.
std::string Settings::MatchKey(int32_t level, int32_t match) {
    return "L" + std::to_string(level) + "M" + std::to_string(match);
}

void Settings::SetMatchInfo(const std::vector<std::string>& arrInfo, int32_t level, int32_t match) {
    const std::string key = MatchKey(level, match);
    Util::Log("key Set: " + key);
    for (const std::string& str : arrInfo) Util::Log("str : " + str);
    Store().SetStringArray(key, arrInfo);
}

// An empty result does not tell a match without a record from one stored with an empty list.
std::vector<std::string> Settings::GetMatchInfo(int32_t level, int32_t match) const {
    const std::string key = MatchKey(level, match);
    Util::Log("key Get: " + key);
    std::vector<std::string> info = Store().GetStringArray(key).value_or(std::vector<std::string>{});
    for (const std::string& str : info) Util::Log("str : " + str);
    return info;
}

void Settings::DeletedKey(int32_t level, int32_t match) {
    const std::string key = MatchKey(level, match);
    Util::Log("key Get: " + key);
    Store().DeleteKey(key);
}

// [SECTION] Learning-content values

bool Settings::isGotThreeStars() const { return Store().GetBool(Constants::IS_GOT_ALL_STARS); }
void Settings::SetisGotThreeStars(bool isOn) { Store().SetBool(Constants::IS_GOT_ALL_STARS, isOn); }
int32_t Settings::iActiveReadLetter() const { return Store().GetInt(Constants::NUM_ACTIVE_READ_LETTER); }
void Settings::SetiActiveReadLetter(int32_t iValue) { Store().SetInt(Constants::NUM_ACTIVE_READ_LETTER, iValue); }
int32_t Settings::iActiveWriteLetter() const { return Store().GetInt(Constants::NUM_ACTIVE_WRITE_LETTER); }
void Settings::SetiActiveWriteLetter(int32_t iValue) { Store().SetInt(Constants::NUM_ACTIVE_WRITE_LETTER, iValue); }
int32_t Settings::iActiveSpellLetter() const { return Store().GetInt(Constants::NUM_ACTIVE_SPELL_LETTER); }
void Settings::SetiActiveSpellLetter(int32_t iValue) { Store().SetInt(Constants::NUM_ACTIVE_SPELL_LETTER, iValue); }
int32_t Settings::iCardPerPlayer() const { return Store().GetInt(Constants::NUM_OF_CARD_PER_PLAYER); }
void Settings::SetiCardPerPlayer(int32_t iValue) { Store().SetInt(Constants::NUM_OF_CARD_PER_PLAYER, iValue); }
int32_t Settings::iNoUserPlayed() const { return Store().GetInt(Constants::NUM_OF_USER_PLAYED); }
void Settings::SetiNoUserPlayed(int32_t iValue) { Store().SetInt(Constants::NUM_OF_USER_PLAYED, iValue); }
int32_t Settings::iDiffiCutltyLevel() const { return Store().GetInt(Constants::DIFFICULTY_LEVEL); }
void Settings::SetiDiffiCutltyLevel(int32_t iValue) { Store().SetInt(Constants::DIFFICULTY_LEVEL, iValue); }
void Settings::SetisDebugOn(bool isOn) { Store().SetBool(Constants::isDebugOn, isOn); }

// [SECTION] Set-up and match helpers

void Settings::NextSnakesAndLadderBoard() {
    if (++iTextureBgindex >= Constants::MAX_TYPE_OF_BG) iTextureBgindex = 0;
    if (++iTypeOFSLIndex >= Constants::MAX_TYPE_OF_SL) iTypeOFSLIndex = 0;
}

void Settings::EnterOnlinePlay() {
    isOnLineMode = true;
    PlayerIndex = 0;
    isUpdateOnlinePlayerList = false;
    // Only the pointers are dropped; the nodes belong to the scene and are not deleted here.
    dicOnlinePlayers.clear();
}

void Settings::ResetMatchResults() {
    arrWinnerList.clear();
    iWinnerPos = 0;
}

}  // namespace storage

namespace Util {

// Clears each list both in its field and in the store. Deleting only the key would let a later
// update call save the old field again, and clearing only the field would let the next load
// restore it.
void ResetAllParameterForTournament() {
    using storage::Settings;
    Settings& settings = Settings::get();
    LogError("----- ResetAllParameterForTournament------");
    settings.SetIsTournamentCompleted(false);
    settings.SetIsTournamentModeOn(false);
    settings.SetIsTournamentProgresSaved(false);
    settings.arrTrnPlayers.clear();
    settings.DeleteArrTrnPlayers();
    settings.FinalMatchPlayer.clear();
    settings.DeleteFinalMatchPlayer();
    // The first element spells out std::pair so that the type of the list can be deduced; the bare
    // braces after it convert to that type.
    for (auto [iLevel, iMatch] : {std::pair{0, 0}, {0, 1}, {0, 2}, {0, 100}, {1, 0}, {2, 0}}) {
        settings.DeletedKey(iLevel, iMatch);
    }
    settings.SetiCurrLevel(0);
    settings.SetiCurrMatch(0);
    settings.SetIsTournament3PlayerOn(false);
    settings.SetIsTournament4PlayerOn(false);
    settings.DicClear();
    // Together with the loop above this makes eight match records. Records under other level and
    // match numbers are left in place, so a new pair in use has to be added here.
    settings.DeletedKey(1, 1);
    settings.DeletedKey(1, 100);
}

}  // namespace Util
