#pragma once

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/services/JobPool.h"
#include "engine/store/MemoryPrefs.h"
#include "engine/store/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The store in an SQLite file: WAL journal, synchronous FULL, so each write is durable when it
// returns and a crash never corrupts what was written before. A player's data is never thrown
// away to recover from an error:
//
//   the path                             Open
//   missing, or an empty file            creates the store, marked as the game's (application_id),
//                                        as a job of the pool while the game starts; where it
//                                        cannot be made, the run keeps its values in memory
//   a database with no table yet         creates the store in it
//   a store of the game's                opens it (marking one an older build made); a table
//                                        without its key constraint is rebuilt, keeping its values
//   a store with its journal beside it   replays the journal into it first, then as above
//   (a run that was killed leaves one)
//   proven corrupt (SQLite: not a        moves it aside with its journal files, under a name
//   database, corrupt, failing its       never used before (".corrupt", ".corrupt-2", ...), and
//   whole check, a key index that no     starts a fresh store in its place, holding every value
//   longer matches its table) and        that could still be read of it
//   marked as the game's
//   busy past the wait, read-only,       leaves it as it is; the run plays on an in-memory copy of
//   full, an I/O error, not the game's   what can be read of it, and the log says so
//   (a stale journal of another database
//   beside it reads as that database)
//   not a regular file (a directory,     refuses it, leaving it as it is; the run plays in memory
//   a pipe, a device), nor its journals
//
// Once open, the values set are kept in memory and written together, in one transaction, at each
// Flush (the world flushes at the end of every frame) and when the store closes: a kill loses at
// most the frame it falls in, never half of one. A flush that fails (a full disk, a lock held past
// a short wait) keeps the values in memory, so the game still reads them back, and the store tries
// again a little later. A store being made holds nothing yet: reads need only the values set, and
// the first write waits for it. Closing folds the journal into the file and removes it, so
// between runs the profile is whole in its one file, and a copy of that file is a backup.
class SqlitePrefs : public PrefsStore {
public:
    // How long opening waits for a lock another process holds, and how long a write waits.
    static constexpr int kBusyTimeoutMs = 3000;
    static constexpr int kWriteWaitMs = 250;
    // Marks a file as the game's store ("ZEMB").
    static constexpr int kApplicationId = 0x5A454D42;

    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file,
                                            int busyTimeoutMs = kBusyTimeoutMs);
    // What can be read of the store at `file`, in memory, never writing the file: for a run that
    // cannot hold the store alone. The log says so.
    static std::unique_ptr<PrefsStore> OpenCopy(const std::filesystem::path& file,
                                                int busyTimeoutMs = kBusyTimeoutMs);

    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    bool HasKey(const std::string& key) override;
    int GetInt(const std::string& key, int defaultValue) override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    void SetString(const std::string& key, const std::string& value) override;
    // Writes what was set since the last write that succeeded; after a failure, only once a
    // moment has passed.
    void Flush() override;

private:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kRetryAfter = std::chrono::seconds(2);

    // What making a new store gave: its connection, or nullptr and why not.
    struct Made {
        sqlite3* db = nullptr;
        std::string error;
    };
    static Made MakeNew(const std::filesystem::path& file, bool made, int busyTimeoutMs);
    // Moves a damaged store aside and makes a new one in its place with what could be read of it.
    static std::unique_ptr<PrefsStore> StartAfresh(const std::filesystem::path& file,
                                                   int busyTimeoutMs);

    SqlitePrefs(sqlite3* db, int busyTimeoutMs);
    SqlitePrefs(Job<Made> making, std::filesystem::path file, int busyTimeoutMs);
    void UseConnection(int busyTimeoutMs);
    // The connection, once the store is made (waiting for it); nullptr when it could not be.
    sqlite3* Db();
    sqlite3_stmt* Prepare(const char* sql);
    // The statement stepped to the row of `key`, or nullptr when there is none.
    sqlite3_stmt* Lookup(const std::string& key);
    // Writes every unsaved value in one transaction, and says whether the file took them.
    void WriteUnsaved();
    bool WriteAll(std::string& error);
    bool WriteOne(const std::string& key, const MemoryPrefs::Value& value);

    sqlite3* m_Db = nullptr;
    // The new store being made, until its connection is taken.
    Job<Made> m_Making;
    std::filesystem::path m_File;
    int m_BusyTimeoutMs = 0;
    // Values set and not yet in the file.
    MemoryPrefs m_Unsaved;
    bool m_bFailing = false;
    Clock::time_point m_LastFailure;
};

}  // namespace engine
