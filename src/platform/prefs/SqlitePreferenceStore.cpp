#include "platform/prefs/SqlitePreferenceStore.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include <sqlite3.h>

#include "engine/Log.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// Values keep their kind so that a read of another type gets its default, as in memory.
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value NOT NULL) WITHOUT ROWID;";

void Warn(const std::string& message) {
    // The preference store is the player's coins and settings: a problem with it is always
    // worth a line, in release builds too.
    std::fprintf(stderr, "ludo-parvel: preferences: %s\n", message.c_str());
    engine::LogWarning("preferences: " + message);
}

bool Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    if (error != nullptr) sqlite3_free(error);
    return rc == SQLITE_OK;
}

// Opens the file and makes sure it is a sound preference database with our table.
sqlite3* OpenChecked(const std::string& path, std::string& why) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        why = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    // WAL with a full sync on every commit: a committed write is on disk when it returns.
    bool isSound = Exec(db, "PRAGMA journal_mode=WAL;") && Exec(db, "PRAGMA synchronous=FULL;");
    sqlite3_stmt* check = nullptr;
    if (isSound && sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &check, nullptr) == SQLITE_OK) {
        const unsigned char* verdict = sqlite3_step(check) == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
        isSound = verdict != nullptr && std::string(reinterpret_cast<const char*>(verdict)) == "ok";
    } else {
        isSound = false;
    }
    sqlite3_finalize(check);
    isSound = isSound && Exec(db, SCHEMA);
    if (isSound) {
        // A table of the same name but another shape is as useless as a broken file.
        isSound = Exec(db, "SELECT key, kind, value FROM prefs LIMIT 1;");
    }
    if (!isSound) {
        why = sqlite3_errmsg(db);
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

// Moves the database and its journal files out of the way; returns the new name.
std::string MoveAside(const std::string& path) {
    std::error_code ec;
    std::string target;
    for (int n = 1; n < 1000; ++n) {
        target = path + ".broken-" + std::to_string(n);
        if (!fs::exists(target, ec)) break;
    }
    fs::rename(path, target, ec);
    if (ec) {
        Warn("could not move " + path + " aside (" + ec.message() + "); removing it");
        fs::remove(path, ec);
        target.clear();
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string side = path + suffix;
        if (!fs::exists(side, ec)) continue;
        if (!target.empty()) fs::rename(side, target + suffix, ec);
        if (target.empty() || ec) fs::remove(side, ec);
    }
    return target;
}

}  // namespace

struct SqlitePreferenceStore::Statements {
    sqlite3_stmt* read = nullptr;
    sqlite3_stmt* write = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;
    ~Statements() {
        for (sqlite3_stmt* s : {read, write, has, erase, eraseAll}) sqlite3_finalize(s);
    }
};

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path) {
    std::string why;
    std::string movedAside;
    sqlite3* db = OpenChecked(path, why);
    std::error_code ec;
    if (db == nullptr && fs::exists(path, ec)) {
        movedAside = MoveAside(path);
        Warn("the database " + path + " could not be used (" + why + "); moved it to " +
             (movedAside.empty() ? std::string("nowhere (removed)") : movedAside) + " and started a fresh one");
        db = OpenChecked(path, why);
    }
    if (db == nullptr) {
        Warn("cannot create the database " + path + " (" + why + ")");
        return nullptr;
    }
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(db, path));
    store->m_movedAside = movedAside;
    if (!store->Prepare()) {
        Warn("cannot prepare statements on " + path + " (" + sqlite3_errmsg(db) + ")");
        return nullptr;
    }
    return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(sqlite3* db, std::string path)
    : m_db(db), m_path(std::move(path)), m_statements(std::make_unique<Statements>()) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    m_statements.reset();
    sqlite3_close(m_db);
}

bool SqlitePreferenceStore::Prepare() {
    // Keys and values only ever travel as bound parameters, never inside the SQL text.
    const auto prepare = [this](const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
    };
    Statements& s = *m_statements;
    return prepare("SELECT kind, value FROM prefs WHERE key = ?1;", &s.read) &&
           prepare("INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"
                   " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value;",
                   &s.write) &&
           prepare("SELECT 1 FROM prefs WHERE key = ?1;", &s.has) &&
           prepare("DELETE FROM prefs WHERE key = ?1;", &s.erase) && prepare("DELETE FROM prefs;", &s.eraseAll);
}

bool SqlitePreferenceStore::Seek(const std::string& key, Kind kind) const {
    sqlite3_stmt* read = m_statements->read;
    sqlite3_reset(read);
    sqlite3_bind_text(read, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return sqlite3_step(read) == SQLITE_ROW && sqlite3_column_int(read, 0) == static_cast<int>(kind);
}

int SqlitePreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    const int value = Seek(key, Kind::Int) ? sqlite3_column_int(m_statements->read, 1) : defaultValue;
    sqlite3_reset(m_statements->read);  // never hold a read transaction between calls
    return value;
}

float SqlitePreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    const float value =
        Seek(key, Kind::Float) ? static_cast<float>(sqlite3_column_double(m_statements->read, 1)) : defaultValue;
    sqlite3_reset(m_statements->read);
    return value;
}

std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    std::string value = defaultValue;
    sqlite3_stmt* read = m_statements->read;
    if (Seek(key, Kind::String)) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(read, 1));
        const int count = sqlite3_column_bytes(read, 1);
        value = bytes ? std::string(bytes, static_cast<size_t>(count)) : std::string();
    }
    sqlite3_reset(read);
    return value;
}

void SqlitePreferenceStore::Write(sqlite3_stmt* stmt, const char* what) {
    // Each statement is its own transaction; with synchronous=FULL the commit has reached the
    // disk when sqlite3_step returns.
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) Warn(std::string("could not ") + what + " (" + sqlite3_errmsg(m_db) + ")");
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
}

void SqlitePreferenceStore::SetInt(const std::string& key, int value) {
    sqlite3_stmt* write = m_statements->write;
    sqlite3_bind_text(write, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(write, 2, static_cast<int>(Kind::Int));
    sqlite3_bind_int(write, 3, value);
    Write(write, "store an int");
}

void SqlitePreferenceStore::SetFloat(const std::string& key, float value) {
    sqlite3_stmt* write = m_statements->write;
    sqlite3_bind_text(write, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(write, 2, static_cast<int>(Kind::Float));
    sqlite3_bind_double(write, 3, static_cast<double>(value));
    Write(write, "store a float");
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
    sqlite3_stmt* write = m_statements->write;
    sqlite3_bind_text(write, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(write, 2, static_cast<int>(Kind::String));
    // As a blob, so that a value with a NUL byte or invalid UTF-8 comes back byte for byte.
    sqlite3_bind_blob(write, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    Write(write, "store a string");
}

bool SqlitePreferenceStore::HasKey(const std::string& key) const {
    sqlite3_stmt* has = m_statements->has;
    sqlite3_reset(has);
    sqlite3_bind_text(has, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const bool isFound = sqlite3_step(has) == SQLITE_ROW;
    sqlite3_reset(has);
    return isFound;
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
    sqlite3_stmt* erase = m_statements->erase;
    sqlite3_bind_text(erase, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    Write(erase, "delete a key");
}

void SqlitePreferenceStore::DeleteAll() { Write(m_statements->eraseAll, "delete every key"); }

void SqlitePreferenceStore::Flush() {
    // Writes are already durable; folding the log back into the main file keeps it small.
    sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

}  // namespace platform
