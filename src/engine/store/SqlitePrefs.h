#pragma once

#include <filesystem>
#include <memory>

#include "engine/store/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The store in an SQLite file: WAL journal, synchronous FULL, so each write is durable when it
// returns and a crash never corrupts what was written before.
class SqlitePrefs : public PrefsStore {
public:
    // Opens (or creates) the store at `file`. A file SQLite cannot open, or that is not a store,
    // is logged, renamed aside with a ".corrupt" suffix and replaced by a fresh one. When no file
    // can be written at all, the run goes on with an in-memory store, and the log says so.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file);

    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    bool HasKey(const std::string& key) override;
    int GetInt(const std::string& key, int defaultValue) override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    void SetString(const std::string& key, const std::string& value) override;

private:
    explicit SqlitePrefs(sqlite3* db) : m_Db(db) {}
    static sqlite3* TryOpen(const std::filesystem::path& file, std::string& error);
    sqlite3_stmt* Prepare(const char* sql);
    // The statement stepped to the row of `key`, or nullptr when there is none.
    sqlite3_stmt* Lookup(const std::string& key);
    // An upsert with `key` bound; the value is bound by the caller.
    sqlite3_stmt* PrepareWrite(const std::string& key);
    // Runs and frees an upsert.
    void Write(const std::string& key, sqlite3_stmt* statement);

    sqlite3* m_Db;
};

}  // namespace engine
