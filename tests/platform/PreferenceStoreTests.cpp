// The SQLite preference store: typed values that survive reopening and a killed process, bad
// keys and values kept byte for byte, integers at full width, the durability settings as the
// store reports them, a damaged database moved aside with its journal files, a database in use
// left untouched (retried, then an in-memory store with a notice), an unwritable directory.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include "core/BuildConfig.h"
#include "platform/common/MemoryPreferenceStore.h"
#include "platform/headless/RecordingServices.h"
#include "platform/prefs/PreferenceStoreOpener.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using platform::PreferenceStoreOpener;
using platform::SqlitePreferenceStore;
using namespace std::chrono_literals;

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A second connection to the database, as another process would hold: it can run raw SQL.
class RawConnection {
public:
    explicit RawConnection(const std::string& path) { sqlite3_open(path.c_str(), &db); }
    ~RawConnection() { sqlite3_close(db); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    bool Exec(const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }
    sqlite3* db = nullptr;
};

// A database of `rows` rows written in one go (each write of the store waits for the disk).
void FillDatabase(const std::string& path, int rows) {
    { auto store = SqlitePreferenceStore::Open(path); }
    RawConnection raw(path);
    raw.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(rows) +
             ") INSERT INTO prefs (key, kind, value) SELECT 'key' || i, 3, zeroblob(40) FROM n;");
    raw.Exec("PRAGMA wal_checkpoint(TRUNCATE);");
}

// The write-ahead log of a database whose rows were never folded back into it: bytes that,
// beside a database file, are read as part of it.
std::string LiveWal(const std::string& scratch) {
    FillDatabase(scratch, 1);
    RawConnection raw(scratch);
    raw.Exec("PRAGMA wal_autocheckpoint=0; INSERT INTO prefs (key, kind, value) VALUES ('fromTheOldLog', 1, 1);");
    return Bytes(scratch + "-wal");
}

// Fast retries for the tests; the game waits longer.
const SqlitePreferenceStore::OpenOptions kQuickRetries{.retryFor = 600ms, .retryEvery = 100ms};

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

TEST_F(PreferenceStoreTest, EveryWriteCallMovesTheRevisionAndReadsLeaveIt) {
    auto sqlite = SqlitePreferenceStore::Open(path);
    ASSERT_TRUE(sqlite);
    platform::MemoryPreferenceStore memory;
    for (core::IPreferenceStore* store : {static_cast<core::IPreferenceStore*>(sqlite.get()),
                                          static_cast<core::IPreferenceStore*>(&memory)}) {
        const std::function<void()> calls[] = {
            [&] { store->SetInt("Sound", 1); },      [&] { store->SetFloat("Volume", 0.5f); },
            [&] { store->SetString("Name", "A"); },  [&] { store->SetInt("Sound", 1); },  // the same value again
            [&] { store->DeleteKey("Name"); },       [&] { store->DeleteKey("Missing"); },
            [&] { store->DeleteAll(); },
        };
        for (const auto& write : calls) {
            const uint64_t iBefore = store->Revision();
            write();
            EXPECT_NE(store->Revision(), iBefore);
            const uint64_t iAfter = store->Revision();
            store->GetInt("Sound", 0);
            store->HasKey("Sound");
            store->Flush();
            EXPECT_EQ(store->Revision(), iAfter);
        }
    }
    memory.SetFailingWrites(true);  // a failed write counts too: a reader only reads once more
    const uint64_t iBefore = memory.Revision();
    EXPECT_FALSE(memory.SetInt("Sound", 0));
    EXPECT_NE(memory.Revision(), iBefore);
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

TEST_F(PreferenceStoreTest, WritesWaitForTheDiskAndTheStoreSaysSoWhenAskedItsSettings) {
    auto store = SqlitePreferenceStore::Open(path);
    ASSERT_TRUE(store);
    const SqlitePreferenceStore::Durability durability = store->ReportedDurability();
    EXPECT_EQ(durability.journalMode, "wal");
    EXPECT_EQ(durability.iSynchronous, 2);  // FULL: every commit synced before it returns
    store.reset();
    auto reopened = SqlitePreferenceStore::Open(path);  // settings are per connection
    EXPECT_EQ(reopened->ReportedDurability().iSynchronous, 2);
    EXPECT_EQ(reopened->ReportedDurability().journalMode, "wal");
}

TEST_F(PreferenceStoreTest, IntegersAreReadAtFullWidthAndOnlyRealIntegersCount) {
    { auto store = SqlitePreferenceStore::Open(path); }
    struct Row {
        const char* sqlValue;
        std::optional<int64_t> wide;
        int iNarrow;  // GetInt with the default -99
    };
    const Row rows[] = {
        {"7", 7, 7},
        {"-5", -5, -5},
        {"2147483647", 2147483647, 2147483647},
        {"2147483648", 2147483648LL, -99},
        {"4294967303", 4294967303LL, -99},
        {"9223372036854775807", INT64_MAX, -99},
        {"1e300", std::nullopt, -99},
        {"12.7", std::nullopt, -99},
        {"'abc'", std::nullopt, -99},
        {"x'0700'", std::nullopt, -99},
    };
    RawConnection raw(path);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sqlValue);
        ASSERT_TRUE(raw.Exec(std::string("INSERT OR REPLACE INTO prefs (key, kind, value) VALUES ('n', 1, ") +
                             row.sqlValue + ");"));
        auto store = SqlitePreferenceStore::Open(path);
        EXPECT_EQ(store->GetInt64("n"), row.wide);
        EXPECT_EQ(store->GetInt("n", -99), row.iNarrow);
    }
}

TEST_F(PreferenceStoreTest, ADamagedDatabaseIsMovedAsideWithItsJournalsAndAFreshOneUsed) {
    struct Row {
        const char* what;
        void (*make)(const std::string& path);
        bool isBadHeader = false;  // found without opening it; otherwise SQLite reads its journals
        // A live log of another database beside it: replayed into it, it damages the file by
        // itself, so a file whose only damage the integrity check must find goes without one.
        bool isForeignLogBeside = true;
    };
    const Row rows[] = {
        {"garbage bytes", [](const std::string& p) { std::ofstream(p) << "this is not a database at all, just junk\n"; },
         true},
        {"a truncated database",
         [](const std::string& p) {
             FillDatabase(p, 200);
             fs::resize_file(p, 1500);
         }},
        {"a sound header and a damaged page",
         [](const std::string& p) {
             FillDatabase(p, 400);
             // Scribble over the middle of the last page: the header, the schema and the first
             // rows still read, so only the integrity check can tell.
             const auto size = fs::file_size(p);
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(static_cast<std::streamoff>(size - 4096 + 8));
             const std::string junk(600, '\x5a');
             f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         },
         false, false},
        {"another table of the same name",
         [](const std::string& p) {
             RawConnection raw(p);
             raw.Exec("CREATE TABLE prefs (something TEXT);");
         }},
        {"a folder in its place", [](const std::string& p) { fs::create_directories(fs::path(p) / "inside"); }, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string wal = LiveWal(dir + "/scratch.sqlite");
        ASSERT_GT(wal.size(), 1000u);
        row.make(path);
        // Journal files of the damaged database: none may be read into the fresh one.
        if (row.isForeignLogBeside) std::ofstream(path + "-wal", std::ios::binary) << wal;
        std::ofstream(path + "-journal") << "old journal";
        auto store = SqlitePreferenceStore::Open(path);
        ASSERT_TRUE(store);
        const std::string aside = store->MovedAsidePath();
        ASSERT_FALSE(aside.empty());
        EXPECT_TRUE(fs::exists(aside));
        // The journals go with it (its newest rows may be only there), none stay beside the new one.
        if (row.isBadHeader) {
            EXPECT_EQ(Bytes(aside + "-wal"), wal);
            EXPECT_EQ(Bytes(aside + "-journal"), "old journal");
        }
        EXPECT_FALSE(fs::exists(path + "-journal"));
        EXPECT_NE(Bytes(path + "-wal"), wal);
        EXPECT_FALSE(store->HasKey("fromTheOldLog"));
        EXPECT_FALSE(store->HasKey("key1"));
        store->SetInt("Coins", 700);
        EXPECT_EQ(store->GetInt("Coins", 0), 700);
        store.reset();
        auto reopened = SqlitePreferenceStore::Open(path);
        EXPECT_EQ(reopened->GetInt("Coins", 0), 700);
        EXPECT_TRUE(reopened->MovedAsidePath().empty());
    }
}

TEST_F(PreferenceStoreTest, ADatabaseInUseIsLeftUntouchedAndOpenedOnceItIsFree) {
    {
        auto store = SqlitePreferenceStore::Open(path);
        store->SetInt("Coins", 4321);
    }
    const std::string before = Bytes(path);
    auto other = std::make_unique<RawConnection>(path);  // another copy of the game, holding it
    ASSERT_TRUE(other->Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"));

    std::string problem;
    EXPECT_EQ(SqlitePreferenceStore::Open(path, kQuickRetries, &problem), nullptr);
    EXPECT_NE(problem.find("locked"), std::string::npos) << problem;
    EXPECT_EQ(Bytes(path), before);
    EXPECT_FALSE(fs::exists(path + ".broken-1"));

    // Let go part-way through the retries: the store opens with the player's coins.
    std::thread release([&] {
        std::this_thread::sleep_for(250ms);
        other.reset();
    });
    auto store = SqlitePreferenceStore::Open(path, {.retryFor = 3000ms, .retryEvery = 100ms});
    release.join();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Coins", 0), 4321);
    EXPECT_TRUE(store->MovedAsidePath().empty());
}

TEST_F(PreferenceStoreTest, ThePlayerIsToldInTheGameWhenProgressWillNotBeSavedOrWasDamaged) {
    const std::string data = dir + "/data";
    const std::string file = data + "/" + core::BuildConfig::PREFERENCES_FILE;
    struct Row {
        const char* what;
        const char* title;  // nullptr: no notice
        bool isPersistent;
    };
    const Row rows[] = {
        {"a sound database", nullptr, true},
        {"a database in use", PreferenceStoreOpener::NOT_SAVED_TITLE, false},
        {"a damaged database", PreferenceStoreOpener::DAMAGED_TITLE, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        fs::remove_all(data);
        fs::create_directories(data);
        { auto store = SqlitePreferenceStore::Open(file); store->SetInt("Coins", 900); }
        std::unique_ptr<RawConnection> holder;
        if (std::string(row.what) == "a database in use") {
            holder = std::make_unique<RawConnection>(file);
            ASSERT_TRUE(holder->Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"));
        }
        if (std::string(row.what) == "a damaged database") std::ofstream(file) << "junk";
        const std::string before = Bytes(file);

        auto result = PreferenceStoreOpener::Open(data, kQuickRetries);
        platform::RecordingAlerts alerts;
        PreferenceStoreOpener::ShowNotice(result, alerts);
        ASSERT_TRUE(result.store);
        EXPECT_EQ(result.isPersistent, row.isPersistent);
        if (row.title == nullptr) {
            EXPECT_TRUE(alerts.All().empty());
            EXPECT_EQ(result.store->GetInt("Coins", 0), 900);
            continue;
        }
        ASSERT_EQ(alerts.All().size(), 1u);
        EXPECT_EQ(alerts.All()[0].title, row.title);
        EXPECT_EQ(alerts.All()[0].positive, "Ok");
        if (!row.isPersistent) {
            EXPECT_NE(dynamic_cast<platform::MemoryPreferenceStore*>(result.store.get()), nullptr);
            EXPECT_EQ(Bytes(file), before);  // untouched: the coins are still there for next time
            EXPECT_FALSE(result.message.empty());
        } else {
            EXPECT_EQ(Bytes(result.movedAsidePath), "junk");
        }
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
