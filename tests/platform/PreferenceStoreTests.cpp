// The SQLite preference store: typed values that survive reopening and a killed process, bad
// keys and values kept byte for byte, a broken database moved aside, an unwritable directory.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/common/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStoreOpener.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using platform::SqlitePreferenceStore;

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ludo-prefs-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
        path = (fs::path(dir) / "prefs.sqlite").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string dir, path;
};

TEST_F(PreferenceStoreTest, TypedValuesSurviveReopeningAndReadsOfAnotherTypeGetTheDefault) {
    {
        auto store = SqlitePreferenceStore::Open(path);
        ASSERT_TRUE(store);
        store->SetInt("Coins", 700);
        store->SetFloat("Volume", 0.25f);
        store->SetString("PlayerName", "Asha");
        store->SetInt("Coins", 650);  // overwrite
        store->SetString("Temp", "x");
        store->DeleteKey("Temp");
    }
    auto store = SqlitePreferenceStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Coins", 0), 650);
    EXPECT_FLOAT_EQ(store->GetFloat("Volume", 1.0f), 0.25f);
    EXPECT_EQ(store->GetString("PlayerName", ""), "Asha");
    EXPECT_FALSE(store->HasKey("Temp"));
    EXPECT_EQ(store->GetInt("PlayerName", -1), -1);
    EXPECT_EQ(store->GetString("Coins", "none"), "none");
    EXPECT_FLOAT_EQ(store->GetFloat("Coins", 2.5f), 2.5f);
    EXPECT_EQ(store->GetInt("Missing", 7), 7);
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("Coins"));
    EXPECT_TRUE(store->MovedAsidePath().empty());
}

TEST_F(PreferenceStoreTest, HostileKeysAndValuesAreStoredAsData) {
    auto store = SqlitePreferenceStore::Open(path);
    ASSERT_TRUE(store);
    const std::string key = "x'); DROP TABLE prefs; --";
    const std::string value = std::string("a\0b\"'\xff", 6);
    store->SetString(key, value);
    store->SetInt("", 3);
    EXPECT_EQ(store->GetString(key, ""), value);
    EXPECT_EQ(store->GetInt("", 0), 3);
    store->Flush();
    auto again = SqlitePreferenceStore::Open(path);
    EXPECT_EQ(again->GetString(key, ""), value);
}

TEST_F(PreferenceStoreTest, AWriteThatReturnedSurvivesTheProcessBeingKilled) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        auto store = SqlitePreferenceStore::Open(path);
        if (!store) ::_exit(3);
        for (int i = 1; i <= 5; ++i) {
            store->SetInt("Coins", 1000 + i);
            const char done = static_cast<char>(i);
            if (::write(ready[1], &done, 1) != 1) ::_exit(4);
        }
        ::pause();  // killed here, with the database still open
        ::_exit(0);
    }
    ::close(ready[1]);
    char got = 0;
    int count = 0;
    while (count < 5 && ::read(ready[0], &got, 1) == 1) ++count;
    ::kill(child, SIGKILL);  // right after the last write returned
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ASSERT_EQ(count, 5);
    ASSERT_TRUE(WIFSIGNALED(status));
    auto store = SqlitePreferenceStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Coins", 0), 1005);
    EXPECT_TRUE(store->MovedAsidePath().empty());
}

TEST_F(PreferenceStoreTest, ABrokenDatabaseIsMovedAsideAndAFreshOneUsed) {
    struct Row {
        const char* what;
        void (*make)(const std::string& path);
    };
    const Row rows[] = {
        {"garbage bytes", [](const std::string& p) { std::ofstream(p) << "this is not a database at all, just junk\n"; }},
        {"a truncated database",
         [](const std::string& p) {
             { auto s = SqlitePreferenceStore::Open(p); for (int i = 0; i < 200; ++i) s->SetInt("k" + std::to_string(i), i); }
             fs::remove(p + "-wal");
             fs::remove(p + "-shm");
             fs::resize_file(p, 1500);
         }},
        {"a folder in its place", [](const std::string& p) { fs::create_directories(fs::path(p) / "inside"); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        row.make(path);
        auto store = SqlitePreferenceStore::Open(path);
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->MovedAsidePath().empty());
        EXPECT_TRUE(fs::exists(store->MovedAsidePath()));
        store->SetInt("Coins", 700);
        EXPECT_EQ(store->GetInt("Coins", 0), 700);
        auto reopened = SqlitePreferenceStore::Open(path);
        EXPECT_EQ(reopened->GetInt("Coins", 0), 700);
        EXPECT_TRUE(reopened->MovedAsidePath().empty());
    }
}

TEST_F(PreferenceStoreTest, AnUnwritableDataDirectoryFallsBackToMemory) {
    // A regular file where the directory should be: nothing can be created inside it (this
    // holds for root too, unlike file permissions).
    const std::string blocked = dir + "/not-a-folder";
    std::ofstream(blocked) << "x";
    auto result = platform::PreferenceStoreOpener::Open(blocked + "/data");
    ASSERT_TRUE(result.store);
    EXPECT_FALSE(result.isPersistent);
    EXPECT_NE(result.message.find("cannot be written"), std::string::npos);
    EXPECT_NE(dynamic_cast<platform::MemoryPreferenceStore*>(result.store.get()), nullptr);
    result.store->SetInt("Coins", 5);
    EXPECT_EQ(result.store->GetInt("Coins", 0), 5);

    auto good = platform::PreferenceStoreOpener::Open(dir + "/data");
    EXPECT_TRUE(good.isPersistent);
    EXPECT_TRUE(good.message.empty());
}

}  // namespace
