// A kept match: its stored text reads back as it was, damage and another build of the rules
// are told apart and refused, and the store keeps the newest matches, skipping a damaged file,
// and numbers a new one after the newest readable record whatever changed the files since.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/IDataDirectory.h"
#include "core/Service.h"
#include "match/MatchRecord.h"
#include "match/ReplayStore.h"
#include "platform/headless/Harness.h"

namespace match {
namespace {

// The offline sample that the edits below start from. They search for exact pieces of its text, so
// a change to a value here can mean a change to those search strings too.
MatchRecord SampleRecord() {
    MatchRecord record;
    record.game = "classic";
    record.iSerial = 3;
    // The full unsigned 64-bit range must survive: the second word does not fit a signed integer,
    // nor can a double hold it exactly.
    record.arrRandomState = {1, 0xFFFFFFFFFFFFFFFFull, 42, 0x8000000000000000ull};
    record.arrOfPlayers = {"RedPlayer", "BluePlayer"};
    record.isAiMode = true;
    record.iAiCount = 1;
    record.playerNameInAiMode = "BluePlayer";
    record.listDefaultName = {"H1N1", "TB"};
    // Times are in seconds here and whole milliseconds in the text, and the colour shrinks to one
    // letter, so the first decision is stored as [1250,"b",-1]. A roll has no token, hence -1.
    record.listDecisions = {{1.25, "blue", MatchRecord::Kind::Roll, -1},
                            {2.5, "blue", MatchRecord::Kind::Token, 3}};
    record.isFinished = true;
    record.arrWinners = {"You", "Computer"};
    return record;
}

// The sample's text with one piece replaced.
std::string Edited(const std::string& from, const std::string& to) {
    std::string text = SampleRecord().ToText();
    const size_t at = text.find(from);
    // EXPECT is used because the ASSERT macros cannot return from a function with a result. When
    // the piece is missing the text comes back unedited, and the failure names what was searched
    // for.
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(MatchRecordTests, StoredTextReadsBackAsItWas) {
    const MatchRecord record = SampleRecord();
    // Starts as Damaged so that None afterwards proves FromText set it; the refusal tests start
    // from None for the same reason.
    MatchRecord::ReadError error = MatchRecord::ReadError::Damaged;
    EXPECT_EQ(MatchRecord::FromText(record.ToText(), &error), record);
    EXPECT_EQ(error, MatchRecord::ReadError::None);
}

TEST(MatchRecordTests, DamageAndOtherRulesAreRefusedApart) {
    using E = MatchRecord::ReadError;
    struct Row { std::string text; E error; };
    // Built from RULES_BUILD, so the search and both neighbouring builds keep working when that
    // number is raised.
    const std::string rules = "\"rules\":" + std::to_string(MatchRecord::RULES_BUILD);
    const std::string newer = "\"rules\":" + std::to_string(MatchRecord::RULES_BUILD + 1);
    const std::string older = "\"rules\":" + std::to_string(MatchRecord::RULES_BUILD - 1);
    // Ends in a comma because it is put in front of the two names already there, making a list of
    // 42, which is too long to be accepted.
    std::string manyNames = "\"defaults\":[";
    for (int i = 0; i < 40; ++i) manyNames += "\"N" + std::to_string(i) + "\",";
    // Most rows change one piece of a good text, so the refusal can be traced to that piece. Token
    // 3 is accepted in the sample and 4 is refused; a time must be a whole number, not negative
    // and not huge; and taking the 1 out of "random" leaves three words where four are needed. The
    // hundred nested brackets balance, yet must come back as damage.
    for (const Row& row : {
             Row{"", E::Damaged},
             Row{"not json", E::Damaged},
             Row{SampleRecord().ToText().substr(0, 80), E::Damaged},
             Row{Edited("ludo-parvel-match", "something-else"), E::Damaged},
             Row{Edited("\"game\":\"classic\"", "\"game\":\"chess\""), E::Damaged},
             Row{Edited("\"RedPlayer\"", "\"PurplePlayer\""), E::Damaged},
             Row{Edited("[1250,\"b\",-1]", "[1250,\"p\",-1]"), E::Damaged},
             Row{Edited("[2500,\"b\",3]", "[2500,\"b\",4]"), E::Damaged},
             Row{Edited("[1250,\"b\",-1]", "[1250,\"b\",-2]"), E::Damaged},
             Row{Edited("[1250,\"b\",-1]", "[1250,\"blue\",-1]"), E::Damaged},
             Row{Edited("[1250,", "[-1,"), E::Damaged},
             Row{Edited("[1250,", "[1.5,"), E::Damaged},
             Row{Edited("[1250,", "[99999999999999,"), E::Damaged},
             Row{Edited("\"serial\":3", "\"serial\":-2"), E::Damaged},
             Row{Edited("\"computers\":1", "\"computers\":9"), E::Damaged},
             Row{Edited("\"random\":[1,", "\"random\":["), E::Damaged},
             Row{std::string(100, '[') + std::string(100, ']'), E::Damaged},
             Row{Edited("\"defaults\":[\"H1N1\"", "\"defaults\":[7"), E::Damaged},
             Row{Edited("\"defaults\":[", manyNames), E::Damaged},
             Row{Edited(rules, newer), E::OtherRules},
             Row{Edited(rules, older), E::OtherRules},
         }) {
        SCOPED_TRACE(row.text);
        MatchRecord::ReadError error = E::None;
        EXPECT_FALSE(MatchRecord::FromText(row.text, &error).has_value());
        EXPECT_EQ(error, row.error);
    }
    // The two kinds are kept apart because the player is told of a rules difference in its own
    // words.
    EXPECT_NE(MatchRecord::RefusalText(E::OtherRules).find("different version of the game's rules"),
              std::string::npos);
}

// An online match: every roll with its face (0 a lost turn), a pick, a leaver, the first seat
// and the players' colours.
MatchRecord OnlineRecord() {
    MatchRecord record;
    record.game = "online";
    record.iSerial = 4;
    record.arrOfPlayers = {"RedPlayer", "GreenPlayer", "BluePlayer"};
    record.arrOfPlayerName = {"Bruno", "Chen", "Asha"};
    record.arrOnlineColours = {"GreenPlayer", "YellowPlayer", "RedPlayer"};
    // Counts from 0, so 2 is BluePlayer, who also makes the first decision. With three seats 2 is
    // the highest value, and the edit to 3 below is refused.
    record.iFirstSeat = 2;
    MatchRecord::Decision six{0.5, "blue", MatchRecord::Kind::Roll, -1};
    // The face is set separately, as the braces fill only the first four fields. This roll is
    // stored as [500,"b",-1,6]; the lost turn keeps the default face.
    six.iDie = 6;
    MatchRecord::Decision lost{10.25, "red", MatchRecord::Kind::Roll, -1};
    // In the text the third number also tells the kind: -1 is a roll, -2 a leaver and 0 or more a
    // token. The leaver holds -1 here but is written as [0,"g",-2,0]. Its time of 0 after 10.25
    // shows that times need not rise down the list.
    record.listDecisions = {six, {1.75, "blue", MatchRecord::Kind::Token, 2}, lost,
                            {0.0, "green", MatchRecord::Kind::Leave, -1}};
    record.isFinished = true;
    record.arrWinners = {"Asha", "Bruno"};
    return record;
}

TEST(MatchRecordTests, AnOnlineRecordReadsBackAndItsDamageIsRefused) {
    const MatchRecord record = OnlineRecord();
    const std::string text = record.ToText();
    EXPECT_EQ(MatchRecord::FromText(text), record);
    // Does the work of Edited on the online text, since Edited begins from the offline sample.
    auto edited = [&](const std::string& from, const std::string& to) {
        std::string copy = text;
        const size_t at = copy.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? copy : copy.replace(at, from.size(), to);
    };
    for (const std::string& damaged : {
             edited("[500,\"b\",-1,6]", "[500,\"b\",-1,7]"),     // a face off the die
             edited("[500,\"b\",-1,6]", "[500,\"b\",-1]"),       // an offline row in an online match
             edited("[1750,\"b\",2,0]", "[1750,\"b\",2,3]"),     // a face on a pick
             edited("[0,\"g\",-2,0]", "[0,\"g\",-3,0]"),         // neither roll, pick nor leaving
             edited("\"first\":2", "\"first\":3"),                // no such seat
             edited("\"colours\":[\"GreenPlayer\",", "\"colours\":["),  // a seat without its colour
             SampleRecord().ToText().replace(SampleRecord().ToText().find("[1250,\"b\",-1]"), 14,
                                             "[1250,\"b\",-1,6]"),  // an online row in an offline match
         }) {
        SCOPED_TRACE(damaged);
        MatchRecord::ReadError error = MatchRecord::ReadError::None;
        EXPECT_FALSE(MatchRecord::FromText(damaged, &error).has_value());
        EXPECT_EQ(error, MatchRecord::ReadError::Damaged);
    }
}

TEST(ReplayStoreTests, KeepsTheNewestMatchesAndSkipsADamagedFile) {
    platform::Harness harness;
    core::IDataDirectory& directory = core::Service<core::IDataDirectory>::Require();
    // Five saves more than there are slots, so the first five matches are overwritten.
    const int iSaved = ReplayStore::SLOTS + 5;
    for (int i = 0; i < iSaved; ++i) {
        MatchRecord record = SampleRecord();
        record.arrWinners = {"match " + std::to_string(i)};
        // Save gives the record its own serial, whatever the caller set: the sample says 3, but
        // these are numbered from 1 to iSaved.
        ASSERT_TRUE(ReplayStore::Save(directory, record).has_value());
    }
    std::vector<MatchRecord> kept = ReplayStore::Load(directory);
    ASSERT_EQ(kept.size(), static_cast<size_t>(ReplayStore::SLOTS)) << "older matches give way to newer ones";
    // Load returns the oldest first. The kept serials run from 6 to SLOTS + 5.
    EXPECT_EQ(kept.front().iSerial, iSaved - ReplayStore::SLOTS + 1);
    EXPECT_EQ(kept.back().iSerial, iSaved);
    // The winner text uses the loop index, which starts at 0, so serial iSaved carries "match"
    // with one less.
    EXPECT_EQ(kept.back().arrWinners, std::vector<std::string>{"match " + std::to_string(iSaved - 1)});
    // A record goes to the file numbered serial % SLOTS, so file numbers stop at SLOTS - 1 and
    // serial SLOTS lands in file 0.
    EXPECT_FALSE(directory.FileExists(ReplayStore::FileName(ReplayStore::SLOTS)));
    EXPECT_LT(kept.back().ToText().size(), 2048u) << "a short match stays a small file";

    // A damaged newest file: the others still load, and numbering goes on from the rest.
    ASSERT_TRUE(directory.WriteFile(ReplayStore::FileName(iSaved % ReplayStore::SLOTS), "{\"format\":"));
    kept = ReplayStore::Load(directory);
    EXPECT_EQ(kept.size(), static_cast<size_t>(ReplayStore::SLOTS - 1));
    std::optional<MatchRecord> stored = ReplayStore::Save(directory, SampleRecord());
    ASSERT_TRUE(stored.has_value());
    // The newest readable serial is now iSaved - 1, so the new match takes iSaved again and with
    // it the damaged slot.
    EXPECT_EQ(stored->iSerial, iSaved);
    EXPECT_EQ(ReplayStore::Latest(directory)->iSerial, iSaved);
}

// Numbering remembers what it read, so a record changed, damaged or deleted behind its back
// between two saves must still count as it now is. Each row starts from a new directory with
// matches 1 to 3 kept (the third save read slots 1 and 2), changes the files, and saves.
TEST(ReplayStoreTests, NumbersAfterTheNewestReadableRecordAsTheFilesNowAre) {
    using Change = std::function<void(core::IDataDirectory&)>;
    const auto write = [](int iSlot, std::string text) {
        // The slot and text are captured by value because the function is kept in the table and
        // runs later, after the temporary strings are gone.
        return [iSlot, text](core::IDataDirectory& d) { ASSERT_TRUE(d.WriteFile(ReplayStore::FileName(iSlot), text)); };
    };
    const auto remove = [](int iSlot) {
        return [iSlot](core::IDataDirectory& d) { ASSERT_TRUE(d.DeleteFile(ReplayStore::FileName(iSlot))); };
    };
    MatchRecord renumbered = SampleRecord();
    renumbered.iSerial = 40;
    // The 99 stands for any build but the current one, so it must differ from RULES_BUILD for its
    // row to mean anything.
    const std::string otherRules = Edited("\"rules\":" + std::to_string(MatchRecord::RULES_BUILD), "\"rules\":99");
    const struct {
        const char* what;
        std::vector<Change> changes;
        int64_t iExpected;
    } rows[] = {
        {"nothing changed", {}, 4},
        {"a read record renumbered", {write(2, renumbered.ToText())}, 41},
        {"a read record of another build of the rules", {remove(3), write(2, otherRules)}, 2},
        {"a read record damaged", {remove(3), write(2, "{\"format\":")}, 2},
        {"a read record deleted", {remove(3), remove(2)}, 2},
        {"every record deleted", {remove(3), remove(2), remove(1)}, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Made anew for each row, which gives it the empty directory that the serials 1 to 3 below
        // depend on.
        platform::Harness harness;
        core::IDataDirectory& directory = core::Service<core::IDataDirectory>::Require();
        for (int64_t i = 1; i <= 3; ++i) ASSERT_EQ(ReplayStore::Save(directory, SampleRecord())->iSerial, i);
        for (const Change& change : row.changes) change(directory);
        const std::optional<MatchRecord> stored = ReplayStore::Save(directory, SampleRecord());
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->iSerial, row.iExpected);
        // Reading the newest back must agree with what Save returned, so the changed files cannot
        // outrank the new match.
        EXPECT_EQ(ReplayStore::Latest(directory)->iSerial, row.iExpected);
    }
}

}  // namespace
}  // namespace match
