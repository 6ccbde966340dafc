// The file-backed store: its file format, unreadable files, and writes that fail half-way.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "storage/JSONLocalStorage.h"
#include "storage/StorageFixtures.h"

using storage::JSONLocalStorage;
using storagetest::FakeDataDirectory;
using storagetest::LogCapture;

namespace {
// Runs the JSON-backed store over a fake data directory held in memory, so a test can plant any
// bytes, look at exactly what was written and make writes fail. A restart is played by building a
// second store over the same directory. Reading and saving are judged apart: the running store may
// hold a newer value than the file does.
const std::string kFile = JSONLocalStorage::FILE_NAME;
}

TEST(JSONLocalStorageTests, FileHoldsOneCompactObjectOfEveryValue) {
    FakeDataDirectory dir;
    JSONLocalStorage store(&dir);
    store.SetInt("COINS", 700);
    store.SetBool("IS_GAME_MUSIC", true);
    store.SetFloat("VOLUME", 0.1f);
    store.SetStringArray("arrTrnPlayers", {"Ann", "Bo"});
    // The bool is stored as 1, the array as one text joined with commas, and the float in its
    // short form, 0.1, without the extra digits it would gain as a double.
    EXPECT_EQ(dir.mapFiles.at(kFile), R"({"COINS":700,"IS_GAME_MUSIC":1,"VOLUME":0.1,"arrTrnPlayers":"Ann,Bo"})");
    EXPECT_EQ(store.FILE_PATH(), "/fake-data/systemfile.sf");

    store.DeleteKey("VOLUME");
    EXPECT_EQ(nlohmann::json::parse(dir.mapFiles.at(kFile)).size(), 3u);
    store.DeleteAll();
    EXPECT_EQ(dir.mapFiles.at(kFile), "{}");
}

TEST(JSONLocalStorageTests, UnreadableFilesGiveAnEmptyStoreAndKeepTheirBytes) {
    struct Row {
        const char* name;
        std::string contents;
        bool isKeptAside;  // readable but unusable bytes are copied aside before being replaced
    };
    // An empty file has nothing worth keeping, and an oversized one is not copied either. The long
    // text alone fills MAX_FILE_BYTES, so the 8 characters around it push the file over the limit.
    // The binary row gives its length because its first byte is zero and would otherwise end the
    // string.
    const Row rows[] = {
        {"empty", "", false},
        {"not JSON", "{\"COINS\": 7", true},
        {"a JSON array", "[1, 2, 3]", true},
        {"a JSON string", "\"COINS\"", true},
        {"binary", std::string("\x00\xff\xfe{\x01", 5), true},
        {"invalid UTF-8 in a string", "{\"k\":\"\xff\"}", true},
        {"nested beyond reason", std::string(100000, '[') + std::string(100000, ']'), true},
        {"oversized", "{\"k\":\"" + std::string(JSONLocalStorage::MAX_FILE_BYTES, 'x') + "\"}", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeDataDirectory dir;
        dir.mapFiles[kFile] = row.contents;
        JSONLocalStorage store(&dir);
        // An unreadable file still counts as data, although no key can be found in it.
        EXPECT_TRUE(store.HasData());
        EXPECT_FALSE(store.HasKey("COINS"));
        EXPECT_EQ(store.GetInt("COINS"), 0);
        // The copy already exists after the reads, before anything is written over the original
        // file.
        EXPECT_EQ(dir.FileExists(kFile + ".unreadable"), row.isKeptAside);
        if (row.isKeptAside) {
            EXPECT_EQ(dir.mapFiles.at(kFile + ".unreadable"), row.contents);
        }

        // The store stays usable: the first write replaces the bad contents with a new object.
        store.SetInt("COINS", 70);
        EXPECT_EQ(dir.mapFiles.at(kFile), R"({"COINS":70})");
    }
}

TEST(JSONLocalStorageTests, AFailedWriteKeepsThePreviousFile) {
    FakeDataDirectory dir;
    {
        JSONLocalStorage store(&dir);
        store.SetInt("COINS", 700);
        dir.isWriteFailing = true;
        LogCapture log;
        // The failure shows in the return value and in the log, while the new value stays in
        // memory: 630 in the running store, 700 on disk.
        EXPECT_FALSE(store.SetInt("COINS", 630));
        EXPECT_TRUE(log.Contains("the previous file is kept"));
        EXPECT_EQ(store.GetInt("COINS"), 630);  // the running app still sees what it wrote
        EXPECT_EQ(dir.mapFiles.at(kFile), R"({"COINS":700})");
    }
    dir.isWriteFailing = false;
    // Built from the directory alone, so it gets the last value that was really saved and not the
    // 630 held by the first store.
    JSONLocalStorage restarted(&dir);
    EXPECT_EQ(restarted.GetInt("COINS"), 700);
}

TEST(JSONLocalStorageTests, ValuesThatCannotBeConvertedReadAsDefaultsWithALogLine) {
    struct Row {
        const char* json;
        int32_t iInt;
        float fFloat;
        bool isLogged;
    };
    // 3.5 reads as 4, so an int is rounded and not cut. 4294967296 is 2^32, too large for the int
    // but fine as a float, so the log line comes from the int read. A null gives the default
    // silently, and spaces around a number in text are accepted.
    const Row rows[] = {
        {R"({"k":"abc"})", 0, 0.0f, true},
        {R"({"k":[1,2]})", 0, 0.0f, true},
        {R"({"k":{"a":1}})", 0, 0.0f, true},
        {R"({"k":4294967296})", 0, 4294967296.0f, true},  // beyond 32 bits: not an int
        {R"({"k":null})", 0, 0.0f, false},
        {R"({"k":true})", 1, 1.0f, false},
        {R"({"k":" 42 "})", 42, 42.0f, false},
        {R"({"k":3.5})", 4, 3.5f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        FakeDataDirectory dir;
        dir.mapFiles[kFile] = row.json;
        JSONLocalStorage store(&dir);
        LogCapture log;
        EXPECT_EQ(store.GetInt("k"), row.iInt);
        EXPECT_FLOAT_EQ(store.GetFloat("k"), row.fFloat);
        EXPECT_EQ(log.Contains("value of 'k'"), row.isLogged);
    }
}

TEST(JSONLocalStorageTests, TextThatIsNotUtf8IsStillWritten) {
    FakeDataDirectory dir;
    JSONLocalStorage store(&dir);
    // The byte 0xff cannot occur in UTF-8, and nlohmann's dump throws on such text unless told
    // otherwise. The test asks that the key survives a restart and leaves open what becomes of the
    // bad byte.
    store.SetString("PLAYER_NAME", "Ann\xff");
    ASSERT_TRUE(dir.FileExists(kFile));
    JSONLocalStorage restarted(&dir);
    EXPECT_TRUE(restarted.HasKey("PLAYER_NAME"));
}
