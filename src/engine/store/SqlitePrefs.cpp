#include "engine/store/SqlitePrefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "engine/services/Debug.h"
#include "engine/services/JobPool.h"
#include "engine/services/LastingFiles.h"
#include "engine/services/RegularFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
// A table of the game's without its key constraint is rebuilt with it. Of rows with the same key
// the first is kept, as a lookup read it; rows with no key or value never read as anything.
constexpr const char* kMigrate =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE prefs_keyed (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
    "INSERT OR IGNORE INTO prefs_keyed (key, value) SELECT key, value FROM prefs"
    "  WHERE key IS NOT NULL AND value IS NOT NULL ORDER BY rowid;"
    "DROP TABLE prefs;"
    "ALTER TABLE prefs_keyed RENAME TO prefs;"
    "COMMIT";
constexpr const char* kDurable = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL";
constexpr const char* kJournals[] = {"-wal", "-shm"};

// How an attempt to open the file for writing went.
struct Attempt {
    sqlite3* db = nullptr;
    std::string error;
    // SQLite found the file damaged: not a database, or failing its own check.
    bool corrupt = false;
};

bool IsCorruption(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Runs `sql`; on failure fills the attempt's error and says whether the file is damaged.
bool Exec(sqlite3* db, const char* sql, Attempt& attempt) {
    char* message = nullptr;
    int code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (code == SQLITE_OK) {
        return true;
    }
    attempt.error = message ? message : sqlite3_errmsg(db);
    attempt.corrupt = IsCorruption(code);
    sqlite3_free(message);
    return false;
}

// The first column of the first row of `sql` as text, or nothing (the attempt says why).
std::optional<std::string> Single(sqlite3* db, const char* sql, Attempt& attempt) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement.get());
    }
    if (code == SQLITE_ROW) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
        return std::string(text ? text : "");
    }
    if (code == SQLITE_DONE) {
        return std::string();
    }
    attempt.error = sqlite3_errmsg(db);
    attempt.corrupt = IsCorruption(code);
    return std::nullopt;
}

enum class Owner { Marked, Unmarked, Other };

// Whose an existing database is: the game's and marked so; the game's from a build before the
// mark, or one the game was making when it was stopped (unmarked, with the game's table or with no
// table at all: nothing in it to look after); or another's.
std::optional<Owner> OwnerOf(sqlite3* db, Attempt& attempt) {
    auto id = Single(db, "PRAGMA application_id", attempt);
    if (!id) {
        return std::nullopt;
    }
    if (*id == std::to_string(SqlitePrefs::kApplicationId)) {
        return Owner::Marked;
    }
    auto ours = Single(
        db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", attempt);
    auto everything = Single(db, "SELECT count(*) FROM sqlite_master", attempt);
    if (!ours || !everything) {
        return std::nullopt;
    }
    bool adoptable = *ours == "1" || *everything == "0";
    return *id == "0" && adoptable ? Owner::Unmarked : Owner::Other;
}

// The whole check, not the quick one: a store's key index that no longer matches its table (a
// backup put back beside a newer journal) reads as if values were missing, and each write would
// add a second row. On a store this small the two cost the same.
bool PassesCheck(sqlite3* db, Attempt& attempt) {
    auto verdict = Single(db, "PRAGMA integrity_check(1)", attempt);
    if (verdict && *verdict != "ok") {
        attempt.error = "integrity check: " + *verdict;
        attempt.corrupt = true;
        return false;
    }
    return verdict.has_value();
}

// The game's table takes its writes, rebuilt with its key constraint where it lacks one.
bool HasWritableShape(sqlite3* db, Attempt& attempt) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, kUpsert, -1, &raw, nullptr);
    Statement upsert(raw);
    if (code == SQLITE_OK) {
        return true;
    }
    if (Exec(db, kMigrate, attempt)) {
        Debug::Log("Prefs: the table had no key constraint; rebuilt with it, keeping its values");
        return true;
    }
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

// Makes the opened database ready: an existing one must be the game's and sound before anything
// in it is touched; a new or unmarked one gets the table and the mark.
bool MakeReady(sqlite3* db, bool exists, Attempt& attempt) {
    std::optional<Owner> owner = exists ? OwnerOf(db, attempt) : Owner::Unmarked;
    if (owner == Owner::Other) {
        attempt.error =
            "it holds no table of the game's (another program's database, or a journal file "
            "of another database beside it)";
    }
    if (!owner || owner == Owner::Other || (exists && !PassesCheck(db, attempt)) ||
        !Exec(db, kDurable, attempt) || !Exec(db, kCreateTable, attempt) ||
        !HasWritableShape(db, attempt)) {
        return false;
    }
    std::string mark = "PRAGMA application_id=" + std::to_string(SqlitePrefs::kApplicationId);
    if (owner == Owner::Marked) {
        return true;
    }
    if (!Exec(db, mark.c_str(), attempt)) {
        return false;
    }
    // The mark goes into the file itself at once, not only its journal: a damaged store is known
    // as the game's by the file's header. Where the fold cannot be done now, a later one does it.
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    return true;
}

// Opens the file for writing; `exists` says whether there is something in it to look after.
Attempt OpenForWriting(const fs::path& file, bool exists, int busyTimeoutMs) {
    Attempt attempt;
    int code = sqlite3_open_v2(file.c_str(), &attempt.db,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        attempt.error = attempt.db ? sqlite3_errmsg(attempt.db) : "out of memory";
        attempt.corrupt = IsCorruption(code);
    } else {
        // Closing folds the journal into the file only once the file is known to be the game's:
        // a stale journal of another database is never written into it.
        sqlite3_db_config(attempt.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(attempt.db, busyTimeoutMs);
        if (MakeReady(attempt.db, exists, attempt)) {
            // Between runs the profile is whole in its one file: closing folds the journal in
            // and removes it, and only a run that was killed leaves one for the next to replay.
            sqlite3_db_config(attempt.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
            return attempt;
        }
    }
    sqlite3_close(attempt.db);
    attempt.db = nullptr;
    return attempt;
}

// The mark in the file's header, read directly: a damaged file may still show whose it is.
bool MarkedAsTheGames(const fs::path& file) {
    std::array<unsigned char, 100> header{};
    if (RegularFile::Open(file).Read(header.data(), header.size()) != header.size()) {
        return false;
    }
    static constexpr char kMagic[] = "SQLite format 3";
    if (!std::equal(kMagic, kMagic + sizeof kMagic, header.begin())) {
        return false;
    }
    uint32_t id = (uint32_t{header[68]} << 24) | (uint32_t{header[69]} << 16) |
                  (uint32_t{header[70]} << 8) | uint32_t{header[71]};
    return id == static_cast<uint32_t>(SqlitePrefs::kApplicationId);
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path named = file;
    named += suffix;
    return named;
}

// Moves the file and its journals to the first ".corrupt" name not taken; false if it cannot.
bool SetAside(const fs::path& file) {
    std::error_code error;
    for (int n = 1;; ++n) {
        std::string suffix = n == 1 ? ".corrupt" : ".corrupt-" + std::to_string(n);
        fs::path aside = WithSuffix(file, suffix);
        if (fs::exists(aside, error) || fs::exists(WithSuffix(aside, "-wal"), error)) {
            continue;
        }
        fs::rename(file, aside, error);
        if (error) {
            Debug::Log("Prefs: cannot move " + file.string() + " aside: " + error.message());
            return false;
        }
        for (const char* journal : kJournals) {
            if (fs::exists(WithSuffix(file, journal), error)) {
                fs::rename(WithSuffix(file, journal), WithSuffix(aside, journal), error);
            }
        }
        Debug::Log("Prefs: moved the damaged store aside to " + aside.string());
        return true;
    }
}

// The file as a read-only URI that needs no journal files: a store in a folder the game cannot
// write to is still read. Characters with a meaning in a URI are escaped.
std::string ImmutableUri(const fs::path& file) {
    std::string uri = "file:";
    for (char c : fs::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += {'%', kHex[(c >> 4) & 0xf], kHex[c & 0xf]};
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// Which of several rows with one key a copy keeps: the first, as a lookup in a table without its
// key constraint reads it; or the last, as in a store whose key index broke, where each write
// that could not find a key's row added a newer one after it.
enum class Duplicates { FirstWins, LastWins };

// Copies the row's value into `copy`.
void CopyRow(sqlite3_stmt* row, MemoryPrefs& copy, Duplicates duplicates) {
    auto key = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    if (!key || (duplicates == Duplicates::FirstWins && copy.HasKey(key))) {
        return;
    }
    if (sqlite3_column_type(row, 1) == SQLITE_INTEGER) {
        copy.SetInt(key, sqlite3_column_int(row, 1));
    } else if (auto text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1))) {
        copy.SetString(key, text);
    }
}

// Copies every value of the game's table into `copy`, in the table's order, as far as it can be
// read; the error code and message where it cannot be read to its end.
std::optional<std::pair<int, std::string>> CopyRows(sqlite3* db, MemoryPrefs& copy,
                                                    Duplicates duplicates) {
    sqlite3_stmt* raw = nullptr;
    int code =
        sqlite3_prepare_v2(db, "SELECT key, value FROM prefs ORDER BY rowid", -1, &raw, nullptr);
    Statement rows(raw);
    if (code == SQLITE_OK) {
        while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
            CopyRow(rows.get(), copy, duplicates);
        }
    }
    if (code == SQLITE_DONE) {
        return std::nullopt;
    }
    return std::make_pair(code & 0xff, std::string(sqlite3_errmsg(db)));
}

// Reads the file's values into `copy`, waiting out a lock; the error when it cannot.
std::optional<std::pair<int, std::string>> ReadValues(const std::string& name, int flags,
                                                      int busyTimeoutMs, MemoryPrefs& copy,
                                                      Duplicates duplicates) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        std::pair<int, std::string> error{SQLITE_CANTOPEN, db ? sqlite3_errmsg(db) : "no memory"};
        sqlite3_close(db);
        return error;
    }
    sqlite3_busy_timeout(db, busyTimeoutMs);
    auto error = CopyRows(db, copy, duplicates);
    sqlite3_close(db);
    return error;
}

// Everything that can be read of the file, in memory: the run plays on it and says so. Where the
// journal files cannot be made (a folder the game may not write to), the file is read as it is.
std::unique_ptr<MemoryPrefs> ReadableCopy(const fs::path& file, int busyTimeoutMs) {
    auto copy = std::make_unique<MemoryPrefs>();
    auto error = ReadValues(file.string(), SQLITE_OPEN_READONLY, busyTimeoutMs, *copy,
                            Duplicates::FirstWins);
    if (error && error->first == SQLITE_CANTOPEN) {
        error = ReadValues(ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                           busyTimeoutMs, *copy, Duplicates::FirstWins);
    }
    Debug::Log("Prefs: " + file.string() + " is left as it is; this run keeps its values in " +
               (error ? "memory, starting from none (" + error->second + ")"
                      : "memory, starting from what the file holds"));
    return copy;
}

// Removes what a failed first attempt made: the game's own files, holding nothing yet.
void RemoveMade(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
    for (const char* journal : kJournals) {
        fs::remove(WithSuffix(file, journal), ignored);
    }
}

bool IsSomethingElseThanAFile(const fs::path& path) {
    std::error_code error;
    fs::file_status status = fs::status(path, error);
    return fs::exists(status) && !fs::is_regular_file(status);
}

// A directory, a pipe, a device at the store's path or its journals': nothing the game may open
// as its store, or replace. The first such path, if any.
std::optional<fs::path> SomethingElseThanAFile(const fs::path& file) {
    if (IsSomethingElseThanAFile(file)) {
        return file;
    }
    for (const char* journal : kJournals) {
        if (IsSomethingElseThanAFile(WithSuffix(file, journal))) {
            return WithSuffix(file, journal);
        }
    }
    return std::nullopt;
}

// What is no regular file is never opened: the run plays in memory.
std::unique_ptr<PrefsStore> Refused(const fs::path& path) {
    Debug::Log("Prefs: " + path.string() +
               " is not a regular file; it is left as it is and this run keeps its values in "
               "memory");
    return std::make_unique<MemoryPrefs>();
}

}  // namespace

SqlitePrefs::Made SqlitePrefs::MakeNew(const fs::path& file, bool made, int busyTimeoutMs) {
    Attempt attempt = OpenForWriting(file, false, busyTimeoutMs);
    if (!attempt.db && made) {
        RemoveMade(file);
    }
    return {attempt.db, attempt.error};
}

std::unique_ptr<PrefsStore> SqlitePrefs::Open(const fs::path& file, int busyTimeoutMs) {
    if (auto other = SomethingElseThanAFile(file)) {
        return Refused(*other);
    }
    std::error_code ignored;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ignored);
    }
    // An empty file holds nothing to look after: it is made into the store like a missing one.
    bool exists = fs::exists(file, ignored) && fs::file_size(file, ignored) > 0;
    bool made = !fs::exists(file, ignored);
    if (!exists) {
        return std::unique_ptr<PrefsStore>(
            new SqlitePrefs(JobPool::Submit([file, made, busyTimeoutMs] {
                                return MakeNew(file, made, busyTimeoutMs);
                            }),
                            file, busyTimeoutMs));
    }
    Attempt attempt = OpenForWriting(file, exists, busyTimeoutMs);
    if (attempt.db) {
        return std::unique_ptr<PrefsStore>(new SqlitePrefs(attempt.db, busyTimeoutMs));
    }
    Debug::Log("Prefs: cannot open " + file.string() + ": " + attempt.error);
    if (attempt.corrupt && MarkedAsTheGames(file)) {
        return StartAfresh(file, busyTimeoutMs);
    }
    return ReadableCopy(file, busyTimeoutMs);
}

std::unique_ptr<PrefsStore> SqlitePrefs::OpenCopy(const fs::path& file, int busyTimeoutMs) {
    if (auto other = SomethingElseThanAFile(file)) {
        return Refused(*other);
    }
    return ReadableCopy(file, busyTimeoutMs);
}

std::unique_ptr<PrefsStore> SqlitePrefs::StartAfresh(const fs::path& file, int busyTimeoutMs) {
    MemoryPrefs readable;
    ReadValues(file.string(), SQLITE_OPEN_READONLY, busyTimeoutMs, readable, Duplicates::LastWins);
    if (!SetAside(file)) {
        return ReadableCopy(file, busyTimeoutMs);
    }
    Attempt fresh = OpenForWriting(file, false, busyTimeoutMs);
    if (!fresh.db) {
        Debug::Log("Prefs: cannot make " + file.string() + ": " + fresh.error +
                   "; this run keeps the values it could read in memory");
        return std::make_unique<MemoryPrefs>(std::move(readable));
    }
    Debug::Log("Prefs: " + std::to_string(readable.size()) +
               " values that could still be read go into the new store");
    auto store = std::unique_ptr<SqlitePrefs>(new SqlitePrefs(fresh.db, busyTimeoutMs));
    store->m_Unsaved = std::move(readable);
    store->WriteUnsaved();
    return store;
}

SqlitePrefs::SqlitePrefs(sqlite3* db, int busyTimeoutMs) : m_Db(db) {
    UseConnection(busyTimeoutMs);
}

SqlitePrefs::SqlitePrefs(Job<Made> making, fs::path file, int busyTimeoutMs)
    : m_Making(std::move(making)), m_File(std::move(file)), m_BusyTimeoutMs(busyTimeoutMs) {}

SqlitePrefs::~SqlitePrefs() {
    WriteUnsaved();
    // A store still being made is waited for, so that its connection is closed too.
    sqlite3_close(Db());
    // Closing folded the journal into the file.
    LastingFiles::Written();
}

void SqlitePrefs::UseConnection(int busyTimeoutMs) {
    // A write waits briefly inside a frame; a store that stays busy is tried again later.
    sqlite3_busy_timeout(m_Db, std::min(busyTimeoutMs, kWriteWaitMs));
}

sqlite3* SqlitePrefs::Db() {
    if (!m_Making.valid()) {
        return m_Db;
    }
    Made made = m_Making.Take();
    m_Db = made.db;
    if (m_Db) {
        UseConnection(m_BusyTimeoutMs);
    } else {
        Debug::Log("Prefs: cannot make " + m_File.string() + ": " + made.error +
                   "; this run keeps its values in memory");
    }
    return m_Db;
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
    // A store still being made holds nothing.
    if (!m_Db) {
        return nullptr;
    }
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
    return m_Unsaved.HasKey(key) || Statement(Lookup(key)) != nullptr;
}

int SqlitePrefs::GetInt(const std::string& key, int defaultValue) {
    if (m_Unsaved.HasKey(key)) {
        return m_Unsaved.GetInt(key, defaultValue);
    }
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
    if (m_Unsaved.HasKey(key)) {
        return m_Unsaved.GetString(key, defaultValue);
    }
    Statement row(Lookup(key));
    if (!row || sqlite3_column_type(row.get(), 0) != SQLITE_TEXT) {
        return defaultValue;
    }
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(row.get(), 0));
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(row.get(), 0)));
}

void SqlitePrefs::SetInt(const std::string& key, int value) {
    m_Unsaved.SetInt(key, value);
}

void SqlitePrefs::SetString(const std::string& key, const std::string& value) {
    m_Unsaved.SetString(key, value);
}

void SqlitePrefs::Flush() {
    bool waiting = m_bFailing && Clock::now() - m_LastFailure < kRetryAfter;
    if (!waiting) {
        WriteUnsaved();
    }
}

void SqlitePrefs::WriteUnsaved() {
    if (m_Unsaved.empty() || !Db()) {
        return;
    }
    std::string error;
    if (WriteAll(error)) {
        m_Unsaved = MemoryPrefs();
        LastingFiles::Written();
        if (m_bFailing) {
            Debug::Log("Prefs: the store takes writes again; nothing was lost");
        }
        m_bFailing = false;
        return;
    }
    sqlite3_exec(m_Db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (!m_bFailing) {
        Debug::Log("Prefs: cannot store " + std::to_string(m_Unsaved.size()) +
                   " values (kept in memory for this run, tried again later): " + error);
    }
    m_bFailing = true;
    m_LastFailure = Clock::now();
}

bool SqlitePrefs::WriteAll(std::string& error) {
    bool ok = sqlite3_exec(m_Db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    m_Unsaved.ForEach([&](const std::string& key, const MemoryPrefs::Value& value) {
        ok = ok && WriteOne(key, value);
    });
    ok = ok && sqlite3_exec(m_Db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        error = sqlite3_errmsg(m_Db);
    }
    return ok;
}

bool SqlitePrefs::WriteOne(const std::string& key, const MemoryPrefs::Value& value) {
    Statement write(Prepare(kUpsert));
    if (!write) {
        return false;
    }
    sqlite3_bind_text(write.get(), 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_int64(write.get(), 2, *number);
    } else {
        const auto& text = std::get<std::string>(value);
        sqlite3_bind_text(write.get(), 2, text.c_str(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }
    return sqlite3_step(write.get()) == SQLITE_DONE;
}

}  // namespace engine
