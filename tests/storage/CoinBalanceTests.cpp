// The coin balance read back from a preference database holding what a damaged or hand-edited
// file can hold: a sound balance is taken as it is, anything else is repaired once, the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <sqlite3.h>
#include <unistd.h>

#include "core/IPreferenceStore.h"
#include "core/Service.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "storage/LocalStorage.h"
#include "storage/PlayerProfile.h"
#include "storage/StorageFixtures.h"

namespace {

namespace fs = std::filesystem;
using platform::SqlitePreferenceStore;
using storage::PlayerProfile;

// Writes a chosen value straight into a preference database, opens it as the game's store and
// reads the balance through PlayerProfile. Each row of the test gets a fresh database file, so one
// repair cannot hide the next. The store must be installed before the balance is read, and taken
// out of the service before it is destroyed, since the service is given a bare pointer.
class CoinBalanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ludo-coins-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's own writable buffer.
        dir = ::mkdtemp(pattern.data());
        path = dir + "/prefs.sqlite";
    }
    void TearDown() override {
        // The service lets go of the store before the directory is deleted.
        core::Service<core::IPreferenceStore>::Install(nullptr);
        storage::LocalStorage::ResetInstance();
        fs::remove_all(dir);
    }
    // A database whose "COINS" row holds `sqlValue` as an int-tagged value, as the game's own
    // rows are, opened as the game's store.
    std::unique_ptr<SqlitePreferenceStore> StoreWithCoins(const std::string& sqlValue) {
        // The old file goes first; opening and closing a store then creates an empty prefs table
        // for the raw insert.
        fs::remove(path);
        { auto fresh = SqlitePreferenceStore::Open(path); }
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // The value is pasted in as SQL, so SQLite sees a real number for 12.7 and text for 'abc',
        // although the row is tagged as an int.
        const std::string sql = "INSERT INTO prefs (key, kind, value) VALUES ('COINS', 1, " + sqlValue + ");";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        return SqlitePreferenceStore::Open(path);
    }
    std::string dir, path;
};

TEST_F(CoinBalanceTest, ASoundBalanceIsTakenAndADamagedOneIsRepairedOnceToTheStartingCoins) {
    struct Row {
        const char* stored;
        int iCoins;
        bool isDamaged;
    };
    // 2147483647 is the largest 32-bit value and is kept; one more is damaged. 4294967303 is 2^32
    // + 7 and would pass as 7 if merely cut to 32 bits.
    const Row rows[] = {
        {"0", 0, false},
        {"1250", 1250, false},
        {"2147483647", 2147483647, false},
        {"-5", 700, true},
        {"-2147483648", 700, true},
        {"2147483648", 700, true},
        {"4294967303", 700, true},
        {"9223372036854775807", 700, true},
        {"1e300", 700, true},
        {"12.7", 700, true},
        {"'abc'", 700, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored);
        auto store = StoreWithCoins(row.stored);
        ASSERT_TRUE(store);
        core::Service<core::IPreferenceStore>::Install(store.get());
        storage::LocalStorage::ResetInstance();
        storagetest::LogCapture log;
        EXPECT_EQ(PlayerProfile::Coins(), row.iCoins);
        // The second read must give the same coins without a second repair line in the log.
        EXPECT_EQ(PlayerProfile::Coins(), row.iCoins);
        const auto repairs = std::count_if(log.listLines.begin(), log.listLines.end(), [](const std::string& line) {
            return line.find("coin balance is damaged") != std::string::npos;
        });
        EXPECT_EQ(repairs, row.isDamaged ? 1 : 0);
        core::Service<core::IPreferenceStore>::Install(nullptr);
        // Closed before the file is opened again, so the last check reads what was really saved:
        // 700 after a repair, the old value otherwise.
        store.reset();
        EXPECT_EQ(SqlitePreferenceStore::Open(path)->GetInt64("COINS"), std::optional<int64_t>(row.iCoins));
    }
}

}  // namespace
