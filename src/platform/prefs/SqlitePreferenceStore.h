// The desktop preference store: one SQLite database file, one row per key holding an int, a
// float or a string. Every write is committed with a full sync before it returns, so coins
// and settings survive a crash or a killed process. Only src/platform sees SQLite.
#pragma once

#include <memory>
#include <string>

#include "core/IPreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqlitePreferenceStore final : public core::IPreferenceStore {
public:
    // Opens (or creates) the database at `path`. A file that is not a readable, sound
    // preference database is moved aside ("<path>.broken-<n>") with a logged warning and a
    // fresh one is created. nullptr only when no database can be created there at all.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    int GetInt(const std::string& key, int defaultValue) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Flush() override;

    const std::string& Path() const { return m_path; }
    // Where a broken database was moved at open; empty when none was.
    const std::string& MovedAsidePath() const { return m_movedAside; }

private:
    enum class Kind { Int = 1, Float = 2, String = 3 };
    struct Statements;

    SqlitePreferenceStore(sqlite3* db, std::string path);
    bool Prepare();
    // Runs the read statement for key; true when a row of that kind was found. The caller
    // reads the value column, then resets the statement.
    bool Seek(const std::string& key, Kind kind) const;
    void Write(sqlite3_stmt* stmt, const char* what);

    sqlite3* m_db = nullptr;
    std::string m_path;
    std::string m_movedAside;
    std::unique_ptr<Statements> m_statements;
};

}  // namespace platform
