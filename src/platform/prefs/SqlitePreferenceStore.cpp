#include "platform/prefs/SqlitePreferenceStore.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>
#include <thread>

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

// What opening found: a usable database, a file that really is damaged (moved aside), or a
// failure that may pass (locked, busy, full, read-only, not permitted, I/O) and leaves the file
// alone.
enum class Verdict { Usable, Damaged, Unavailable };

struct Attempt {
    Verdict verdict = Verdict::Unavailable;
    sqlite3* db = nullptr;
    std::string why;
};

// The first 16 bytes of every SQLite database file.
constexpr char HEADER[] = "SQLite format 3";

// Damaged when the file has bytes but not a database's header; Unavailable when it cannot be
// read at all; Usable otherwise (missing, empty, or a database's header).
Verdict CheckHeader(const std::string& path, std::string& why) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) return Verdict::Usable;
    if (ec) {
        why = ec.message();
        return Verdict::Unavailable;
    }
    if (status.type() != fs::file_type::regular) {
        why = "not a regular file";
        return Verdict::Damaged;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        why = std::string("cannot read the file: ") + std::strerror(errno);
        return Verdict::Unavailable;
    }
    char head[sizeof HEADER] = {};
    const size_t count = std::fread(head, 1, sizeof head, file);
    const bool isReadError = std::ferror(file) != 0;
    std::fclose(file);
    if (isReadError) {
        why = "cannot read the file";
        return Verdict::Unavailable;
    }
    if (count == 0) return Verdict::Usable;  // an empty file is a database not yet written
    if (count < sizeof head || std::memcmp(head, HEADER, sizeof head) != 0) {
        why = "not a database (bad header)";
        return Verdict::Damaged;
    }
    return Verdict::Usable;
}

// Corruption codes mean the file is damaged; every other failure may pass.
Verdict VerdictOf(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? Verdict::Damaged : Verdict::Unavailable;
}

// One attempt at opening the file and making sure it is a sound preference database.
Attempt TryOpen(const std::string& path) {
    Attempt attempt;
    attempt.verdict = CheckHeader(path, attempt.why);
    if (attempt.verdict != Verdict::Usable) return attempt;

    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    const auto fail = [&](Verdict verdict) {
        attempt.verdict = verdict;
        attempt.why = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return attempt;
    };
    if (rc != SQLITE_OK) return fail(VerdictOf(rc));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 500);
    // WAL with a full sync on every commit: a committed write is on disk when it returns.
    if (!Exec(db, "PRAGMA journal_mode=WAL;") || !Exec(db, "PRAGMA synchronous=FULL;")) {
        return fail(VerdictOf(sqlite3_extended_errcode(db)));
    }
    // The header can be sound while a page is not: quick_check reads every page.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(VerdictOf(rc));
    rc = sqlite3_step(check);
    const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
    const std::string found = verdict ? reinterpret_cast<const char*>(verdict) : "";
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return fail(VerdictOf(sqlite3_extended_errcode(db)));
    if (found != "ok") {
        sqlite3_close(db);
        attempt.verdict = Verdict::Damaged;
        attempt.why = "integrity check: " + found;
        return attempt;
    }
    if (!Exec(db, SCHEMA)) return fail(VerdictOf(sqlite3_extended_errcode(db)));
    // A table of the same name but another shape is as useless as a broken file.
    if (!Exec(db, "SELECT key, kind, value FROM prefs LIMIT 1;")) {
        const int code = sqlite3_extended_errcode(db);
        return fail((code & 0xff) == SQLITE_ERROR ? Verdict::Damaged : VerdictOf(code));
    }
    attempt.verdict = Verdict::Usable;
    attempt.db = db;
    return attempt;
}

// Tries again while the failure may pass, for at most `options.retryFor`.
Attempt OpenWithRetries(const std::string& path, const SqlitePreferenceStore::OpenOptions& options) {
    const auto deadline = std::chrono::steady_clock::now() + options.retryFor;
    for (;;) {
        Attempt attempt = TryOpen(path);
        if (attempt.verdict != Verdict::Unavailable || std::chrono::steady_clock::now() + options.retryEvery > deadline) {
            return attempt;
        }
        std::this_thread::sleep_for(options.retryEvery);
    }
}

// Moves the database and its journal files out of the way (journal files left behind would be
// read as part of the fresh database); returns the new name of the database.
std::string MoveAside(const std::string& path) {
    std::error_code ec;
    std::string target;
    for (int n = 1; n < 1000; ++n) {
        target = path + ".broken-" + std::to_string(n);
        if (!fs::exists(target, ec) && !fs::exists(target + "-wal", ec) && !fs::exists(target + "-journal", ec)) break;
    }
    if (fs::exists(path, ec)) {
        fs::rename(path, target, ec);
        if (ec) {
            Warn("could not move " + path + " aside (" + ec.message() + "); removing it");
            fs::remove_all(path, ec);
            target.clear();
        }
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
    return Open(path, OpenOptions{});
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path, const OpenOptions& options,
                                                                   std::string* problem) {
    Attempt attempt = OpenWithRetries(path, options);
    std::string movedAside;
    if (attempt.verdict == Verdict::Damaged) {
        movedAside = MoveAside(path);
        Warn("the database " + path + " is damaged (" + attempt.why + "); moved it to " +
             (movedAside.empty() ? std::string("nowhere (removed)") : movedAside) + " and started a fresh one");
        attempt = OpenWithRetries(path, options);
    }
    if (attempt.verdict != Verdict::Usable) {
        const std::string why = "cannot open the database " + path + " (" + attempt.why + "); the file was left as it is";
        Warn(why);
        if (problem != nullptr) *problem = attempt.why;
        return nullptr;
    }
    sqlite3* db = attempt.db;
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(db, path));
    store->m_movedAside = movedAside;
    if (!store->Prepare()) {
        Warn("cannot prepare statements on " + path + " (" + sqlite3_errmsg(db) + ")");
        if (problem != nullptr) *problem = sqlite3_errmsg(db);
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

std::optional<int64_t> SqlitePreferenceStore::GetInt64(const std::string& key) const {
    sqlite3_stmt* read = m_statements->read;
    std::optional<int64_t> value;
    // Only a real integer counts: SQLite would turn 12.7 into 12 and "abc" into 0.
    if (Seek(key, Kind::Int) && sqlite3_column_type(read, 1) == SQLITE_INTEGER) value = sqlite3_column_int64(read, 1);
    sqlite3_reset(read);  // never hold a read transaction between calls
    return value;
}

int SqlitePreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    const std::optional<int64_t> value = GetInt64(key);
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(*value);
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

bool SqlitePreferenceStore::Write(sqlite3_stmt* stmt, const char* what) {
    // Each statement is its own transaction; with synchronous=FULL the commit has reached the
    // disk when sqlite3_step returns.
    ++m_iRevision;
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) Warn(std::string("could not ") + what + " (" + sqlite3_errmsg(m_db) + ")");
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
}

bool SqlitePreferenceStore::SetInt(const std::string& key, int value) {
    sqlite3_stmt* write = m_statements->write;
    sqlite3_bind_text(write, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(write, 2, static_cast<int>(Kind::Int));
    sqlite3_bind_int(write, 3, value);
    return Write(write, "store an int");
}

bool SqlitePreferenceStore::SetFloat(const std::string& key, float value) {
    sqlite3_stmt* write = m_statements->write;
    sqlite3_bind_text(write, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(write, 2, static_cast<int>(Kind::Float));
    sqlite3_bind_double(write, 3, static_cast<double>(value));
    return Write(write, "store a float");
}

bool SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
    sqlite3_stmt* write = m_statements->write;
    sqlite3_bind_text(write, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(write, 2, static_cast<int>(Kind::String));
    // As a blob, so that a value with a NUL byte or invalid UTF-8 comes back byte for byte.
    sqlite3_bind_blob(write, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return Write(write, "store a string");
}

bool SqlitePreferenceStore::HasKey(const std::string& key) const {
    sqlite3_stmt* has = m_statements->has;
    sqlite3_reset(has);
    sqlite3_bind_text(has, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const bool isFound = sqlite3_step(has) == SQLITE_ROW;
    sqlite3_reset(has);
    return isFound;
}

bool SqlitePreferenceStore::DeleteKey(const std::string& key) {
    sqlite3_stmt* erase = m_statements->erase;
    sqlite3_bind_text(erase, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return Write(erase, "delete a key");
}

bool SqlitePreferenceStore::DeleteAll() { return Write(m_statements->eraseAll, "delete every key"); }

SqlitePreferenceStore::Durability SqlitePreferenceStore::ReportedDurability() const {
    Durability durability;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA journal_mode;", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* mode = sqlite3_column_text(stmt, 0);
        durability.journalMode = mode ? reinterpret_cast<const char*>(mode) : "";
    }
    sqlite3_finalize(stmt);
    stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA synchronous;", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
        durability.iSynchronous = sqlite3_column_int(stmt, 0);
    }
    sqlite3_finalize(stmt);
    return durability;
}

void SqlitePreferenceStore::Flush() {
    // Writes are already durable; folding the log back into the main file keeps it small.
    sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

}  // namespace platform
