// The desktop preference store: one SQLite database file, one row per key holding an int, a
// float or a string. Every write is committed with a full sync before it returns, so coins
// and settings survive a crash or a killed process. Only src/platform sees SQLite.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "core/IPreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqlitePreferenceStore final : public core::IPreferenceStore {
public:
    struct OpenOptions {
        // A database that is in use (locked, busy), full, read-only or not permitted may be fine a
        // moment later: opening is tried again for this long before giving up.
        std::chrono::milliseconds retryFor{3000};
        std::chrono::milliseconds retryEvery{250};
    };
    // Opens (or creates) the database at `path`. A file that really is damaged (its header is
    // not a database's, or quick_check finds a fault, or it is not our table) is moved aside
    // ("<path>.broken-<n>", with its journal files) with a logged warning and a fresh one is
    // created. Any other failure leaves the file exactly as it is: nullptr, with the reason in
    // `problem` when given.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path, const OpenOptions& options,
                                                       std::string* problem = nullptr);
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    int GetInt(const std::string& key, int defaultValue) const override;
    std::optional<int64_t> GetInt64(const std::string& key) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    bool SetInt(const std::string& key, int value) override;
    bool SetFloat(const std::string& key, float value) override;
    bool SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    bool DeleteKey(const std::string& key) override;
    bool DeleteAll() override;
    void Flush() override;
    uint64_t Revision() const override { return m_iRevision; }

    const std::string& Path() const { return m_path; }
    // Where a broken database was moved at open; empty when none was.
    const std::string& MovedAsidePath() const { return m_movedAside; }
    // The durability settings as the open connection reports them (PRAGMA reads):
    // journal mode "wal" and synchronous 2 (FULL) when every write is on disk as it returns.
    struct Durability {
        std::string journalMode;
        int iSynchronous = -1;
    };
    Durability ReportedDurability() const;

private:
    enum class Kind { Int = 1, Float = 2, String = 3 };
    struct Statements;

    SqlitePreferenceStore(sqlite3* db, std::string path);
    bool Prepare();
    // Runs the read statement for key; true when a row of that kind was found. The caller
    // reads the value column, then resets the statement.
    bool Seek(const std::string& key, Kind kind) const;
    bool Write(sqlite3_stmt* stmt, const char* what);

    sqlite3* m_db = nullptr;
    std::string m_path;
    std::string m_movedAside;
    uint64_t m_iRevision = 0;
    std::unique_ptr<Statements> m_statements;
};

}  // namespace platform
