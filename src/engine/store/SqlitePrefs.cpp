#include "engine/store/SqlitePrefs.h"

#include <sqlite3.h>

#include <limits>

#include "engine/services/Debug.h"
#include "engine/store/MemoryPrefs.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

constexpr const char* kSetUp =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);";

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        error = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        return false;
    }
    return true;
}

// True when the file is a sound database with our table in it.
bool LooksSound(sqlite3* db, std::string& error) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &raw, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    Statement check(raw);
    if (sqlite3_step(check.get()) != SQLITE_ROW) {
        error = sqlite3_errmsg(db);
        return false;
    }
    auto verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::string(verdict) != "ok") {
        error = verdict ? verdict : "integrity check failed";
        return false;
    }
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs LIMIT 1", -1, &raw, nullptr) !=
        SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    sqlite3_finalize(raw);
    return true;
}

void MoveAside(const fs::path& file) {
    std::error_code ignored;
    fs::path aside = file;
    aside += ".corrupt";
    fs::rename(file, aside, ignored);
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path sibling = file;
        sibling += suffix;
        fs::remove(sibling, ignored);
    }
    Debug::Log("Prefs: moved the unreadable store aside to " + aside.string());
}
}  // namespace

sqlite3* SqlitePrefs::TryOpen(const fs::path& file, std::string& error) {
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    if (!Exec(db, kSetUp, error) || !LooksSound(db, error)) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

std::unique_ptr<PrefsStore> SqlitePrefs::Open(const fs::path& file) {
    std::error_code ignored;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ignored);
    }
    std::string error;
    if (sqlite3* db = TryOpen(file, error)) {
        return std::unique_ptr<PrefsStore>(new SqlitePrefs(db));
    }
    Debug::Log("Prefs: cannot open " + file.string() + ": " + error);
    if (fs::exists(file, ignored)) {
        MoveAside(file);
        if (sqlite3* db = TryOpen(file, error)) {
            return std::unique_ptr<PrefsStore>(new SqlitePrefs(db));
        }
        Debug::Log("Prefs: cannot create " + file.string() + ": " + error);
    }
    Debug::Log("Prefs: no store file can be written; this run keeps its values in memory only");
    return std::make_unique<MemoryPrefs>();
}

SqlitePrefs::~SqlitePrefs() {
    sqlite3_close(m_Db);
}

sqlite3_stmt* SqlitePrefs::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_Db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        Debug::Log(std::string("Prefs: ") + sqlite3_errmsg(m_Db));
        return nullptr;
    }
    return statement;
}

sqlite3_stmt* SqlitePrefs::Lookup(const std::string& key) {
    Statement read(Prepare("SELECT value FROM prefs WHERE key = ?1"));
    if (!read) {
        return nullptr;
    }
    sqlite3_bind_text(read.get(), 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(read.get()) != SQLITE_ROW) {
        return nullptr;
    }
    return read.release();
}

bool SqlitePrefs::HasKey(const std::string& key) {
    return Statement(Lookup(key)) != nullptr;
}

int SqlitePrefs::GetInt(const std::string& key, int defaultValue) {
    Statement row(Lookup(key));
    if (!row || sqlite3_column_type(row.get(), 0) != SQLITE_INTEGER) {
        return defaultValue;
    }
    sqlite3_int64 value = sqlite3_column_int64(row.get(), 0);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return defaultValue;
    }
    return static_cast<int>(value);
}

std::string SqlitePrefs::GetString(const std::string& key, const std::string& defaultValue) {
    Statement row(Lookup(key));
    if (!row || sqlite3_column_type(row.get(), 0) != SQLITE_TEXT) {
        return defaultValue;
    }
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(row.get(), 0));
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(row.get(), 0)));
}

void SqlitePrefs::SetInt(const std::string& key, int value) {
    if (sqlite3_stmt* write = PrepareWrite(key)) {
        sqlite3_bind_int64(write, 2, value);
        Write(key, write);
    }
}

void SqlitePrefs::SetString(const std::string& key, const std::string& value) {
    if (sqlite3_stmt* write = PrepareWrite(key)) {
        sqlite3_bind_text(write, 2, value.c_str(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT);
        Write(key, write);
    }
}

sqlite3_stmt* SqlitePrefs::PrepareWrite(const std::string& key) {
    sqlite3_stmt* write = Prepare(
        "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
        "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    if (write) {
        sqlite3_bind_text(write, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    }
    return write;
}

void SqlitePrefs::Write(const std::string& key, sqlite3_stmt* statement) {
    Statement write(statement);
    if (sqlite3_step(write.get()) != SQLITE_DONE) {
        Debug::Log("Prefs: cannot store " + key + ": " + sqlite3_errmsg(m_Db));
    }
}

}  // namespace engine
