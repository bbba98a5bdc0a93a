#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/store/MemoryPrefs.h"
#include "engine/store/Prefs.h"
#include "engine/store/SqlitePrefs.h"
#include "support/FailingDisk.h"
#include "support/SceneFixture.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

fs::path WithSuffix(const fs::path& file, const char* suffix) {
    // The suffix is added to the whole name, as SQLite does for its own side files: prefs.sqlite
    // becomes prefs.sqlite-wal.
    fs::path named = file;
    named += suffix;
    return named;
}

class PrefsTest : public testing_support::SceneFixture {
protected:
    PrefsTest() {
        // The process id and the test's name keep tests that run at the same time in different
        // folders.
        dir = fs::temp_directory_path() /
              ("zembrit-prefs-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Only the path is set; no file exists there until a test makes one.
        file = dir / "prefs.sqlite";
    }
    ~PrefsTest() override { fs::remove_all(dir); }

    fs::path dir;
    fs::path file;
};

TEST_F(PrefsTest, ValuesSurviveCloseAndReopen) {
    {
        // The inner block closes this store, so the values read below have to come from the file.
        auto store = SqlitePrefs::Open(file);
        store->SetInt("best_point", 12);
        store->SetInt("best_point", 13);
        // The quote and the SQL after it would break a statement put together from text; the value
        // has to come back letter for letter.
        store->SetString("nick_name", "Bé Na'); DROP TABLE prefs; --");
    }
    auto store = SqlitePrefs::Open(file);
    EXPECT_TRUE(store->HasKey("best_point"));
    EXPECT_FALSE(store->HasKey("count_launch"));
    EXPECT_EQ(store->GetInt("best_point", 0), 13);
    EXPECT_EQ(store->GetString("nick_name", ""), "Bé Na'); DROP TABLE prefs; --");
    EXPECT_EQ(store->GetInt("missing", 7), 7);
}

TEST_F(PrefsTest, ARunThatEndsLeavesTheWholeProfileInTheFileAlone) {
    const fs::path backup = dir / "backup.sqlite";
    // The first run makes the store; the later ones open it.
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        {
            auto store = SqlitePrefs::Open(file, 50);
            EXPECT_EQ(store->GetInt("count_launch", 0), run - 1);
            store->SetInt("count_launch", run);
            store->SetString("nick_name", "Bé Na " + std::to_string(run));
        }
        for (const char* journal : {"-wal", "-shm"}) {
            EXPECT_FALSE(fs::exists(WithSuffix(file, journal))) << journal;
        }
        // The file alone, as a backup tool copies it.
        fs::copy_file(file, backup, fs::copy_options::overwrite_existing);
        auto copy = SqlitePrefs::Open(backup, 50);
        EXPECT_EQ(copy->GetInt("count_launch", 0), run);
        EXPECT_EQ(copy->GetString("nick_name", ""), "Bé Na " + std::to_string(run));
    }
}

// A run on the store that sets its values, writes them and is killed: what a phone that stops an
// app leaves behind.
void KilledRun(const fs::path& file, const std::function<void(PrefsStore&)>& play) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = SqlitePrefs::Open(file, 50);
        play(*store);
        store->Flush();
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

TEST_F(PrefsTest, AKilledRunLeavesItsJournalAndTheNextOpenReplaysIt) {
    SqlitePrefs::Open(file, 50)->SetInt("count_launch", 1);
    KilledRun(file, [](PrefsStore& store) {
        store.SetInt("count_launch", 2);
        store.SetString("nick_name", "Bé Na");
    });
    ASSERT_TRUE(fs::exists(WithSuffix(file, "-wal")));
    {
        auto store = SqlitePrefs::Open(file, 50);
        EXPECT_EQ(store->GetInt("count_launch", 0), 2);
        EXPECT_EQ(store->GetString("nick_name", ""), "Bé Na");
    }
    EXPECT_FALSE(fs::exists(WithSuffix(file, "-wal"))) << "folded in as the replaying run ends";
}

// The first column of the first row of `sql`, read as another program would.
std::string Ask(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::string answer;
    sqlite3_exec(
        db, sql,
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] ? values[0] : "";
            return 1;
        },
        &answer, nullptr);
    sqlite3_close(db);
    return answer;
}

// How many values the file itself holds, read as another program would; -1 where it has no table.
int RowsInTheFile(const fs::path& file) {
    std::string rows = Ask(file, "SELECT count(*) FROM prefs");
    return rows.empty() ? -1 : std::stoi(rows);
}

TEST_F(PrefsTest, WhatAFrameStoresReachesTheFileTogetherAtTheFramesEnd) {
    Prefs::Use(SqlitePrefs::Open(file, 50));
    Prefs::SetInt("count_launch", 4);
    Prefs::SetString("nick_name", "Bé Na");
    EXPECT_EQ(Prefs::GetInt("count_launch"), 4) << "read back before it is written";
    EXPECT_LT(RowsInTheFile(file), 1) << "nothing in the file before the frame ends";
    RunFrames(1);
    EXPECT_EQ(RowsInTheFile(file), 2);
    Prefs::SetInt("count_launch", 5);
    Prefs::Use(std::make_unique<MemoryPrefs>());
    EXPECT_EQ(SqlitePrefs::Open(file, 50)->GetInt("count_launch", 0), 5) << "closing writes too";
}

TEST_F(PrefsTest, AKindMismatchReadsAsTheDefault) {
    auto sqlite = SqlitePrefs::Open(file);
    MemoryPrefs memory;
    // Both kinds of store go through the same checks, because a run may fall back to memory and
    // should read the same. The cast gives the list a single element type.
    for (PrefsStore* store : {sqlite.get(), static_cast<PrefsStore*>(&memory)}) {
        store->SetInt("sound", 1);
        store->SetString("top_score", "0-368");
        EXPECT_EQ(store->GetString("sound", "none"), "none");
        // SQLite's own conversion would turn this text into 0 by its leading digit; the store has
        // to notice the kind and give the default.
        EXPECT_EQ(store->GetInt("top_score", -1), -1);
        EXPECT_TRUE(store->HasKey("sound"));
    }
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Reads the main file alone, not the journal beside it. A missing file gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs SQL on the file through a connection of its own, as another program would.
struct OtherProgram {
    // Creates the database if there is none. Used as a temporary, the connection closes at the end
    // of the statement, so it holds no lock afterwards.
    explicit OtherProgram(const fs::path& file) { sqlite3_open(file.c_str(), &db); }
    ~OtherProgram() { sqlite3_close(db); }
    void Run(const char* sql) {
        // A failed assertion leaves just this function; the test that called it goes on.
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    sqlite3* db = nullptr;
};

TEST_F(PrefsTest, AFileThatIsNotTheGamesIsLeftAsItIs) {
    const fs::path junk = dir / "junk.sqlite";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // store looks at it.
    std::ofstream(junk) << "this is not a database, just junk text that fills a page or so";
    const fs::path other = dir / "notes.sqlite";
    OtherProgram(other).Run("CREATE TABLE notes (text); INSERT INTO notes VALUES ('keep me');");
    for (const fs::path& file : {junk, other}) {
        SCOPED_TRACE(file.filename().string());
        std::string before = Bytes(file);
        auto store = SqlitePrefs::Open(file, 50);
        EXPECT_TRUE(dynamic_cast<MemoryPrefs*>(store.get())) << "the run plays in memory";
        store->SetInt("count_launch", 1);
        EXPECT_EQ(store->GetInt("count_launch", 0), 1);
        // Checked while the store is open and after a value was set, so neither opening nor
        // writing may touch the file.
        EXPECT_EQ(Bytes(file), before) << "not a byte changed";
        EXPECT_FALSE(fs::exists(WithSuffix(file, ".corrupt")));
    }
}

TEST_F(PrefsTest, ADamagedStoreOfTheGamesIsSetAsideNeverOverAnEarlierCopy) {
    auto fill = [&] {
        {
            auto store = SqlitePrefs::Open(file, 50);
            ASSERT_FALSE(dynamic_cast<MemoryPrefs*>(store.get()));
            for (int i = 0; i < 300; ++i) {
                store->SetString("key" + std::to_string(i), std::string(100, 'x'));
            }
        }
    };
    auto damage = [&] {
        std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
        out.seekp(4096);
        out << std::string(16384, 'U');
    };
    fill();
    damage();
    auto fresh = SqlitePrefs::Open(file, 50);
    EXPECT_FALSE(dynamic_cast<MemoryPrefs*>(fresh.get())) << "a fresh store in its place";
    for (int i = 0; i < 300; ++i) {
        std::string key = "key" + std::to_string(i);
        if (fresh->HasKey(key)) {
            EXPECT_EQ(fresh->GetString(key, ""), std::string(100, 'x')) << "carried over whole";
        }
    }
    ASSERT_TRUE(fs::exists(WithSuffix(file, ".corrupt")));
    std::string firstCopy = Bytes(WithSuffix(file, ".corrupt"));
    fresh.reset();

    fill();
    damage();
    SqlitePrefs::Open(file, 50);
    EXPECT_TRUE(fs::exists(WithSuffix(file, ".corrupt-2")));
    EXPECT_EQ(Bytes(WithSuffix(file, ".corrupt")), firstCopy) << "the earlier copy stays whole";
}

TEST_F(PrefsTest, ABusyStoreKeepsWritesInMemoryUntilTheFileTakesThem) {
    SqlitePrefs::Open(file, 50)->SetInt("best_point", 3);
    OtherProgram other(file);
    // Holds the right to write until the ROLLBACK. The store opened next can still read the 3, but
    // cannot save.
    other.Run("BEGIN EXCLUSIVE");
    auto store = SqlitePrefs::Open(file, 50);
    ASSERT_FALSE(dynamic_cast<MemoryPrefs*>(store.get())) << "a lock is waited out, not replaced";
    EXPECT_EQ(store->GetInt("best_point", 0), 3);
    store->SetInt("best_point", 9);
    EXPECT_EQ(store->GetInt("best_point", 0), 9) << "the run still sees its value";
    other.Run("ROLLBACK");
    // The 9 never got its turn under the lock; the newer value for the same key is the one that
    // must be in the file after closing.
    store->SetInt("best_point", 10);
    store.reset();
    EXPECT_EQ(SqlitePrefs::Open(file, 50)->GetInt("best_point", 0), 10);
}

// The mark as the file's own header holds it, not as its journal does: what a damaged store is
// known by.
int32_t MarkInTheFile(const fs::path& file) {
    std::string header = Bytes(file).substr(0, 100);
    if (header.size() < 72) {
        return 0;
    }
    auto byte = [&](size_t at) { return static_cast<uint32_t>(static_cast<uint8_t>(header[at])); };
    return static_cast<int32_t>(byte(68) << 24 | byte(69) << 16 | byte(70) << 8 | byte(71));
}

TEST_F(PrefsTest, AStoreOfAnEarlierBuildIsKeptAndMarkedAsTheGames) {
    OtherProgram(file).Run(
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
        "INSERT INTO prefs VALUES ('nick_name', 'Bé Na');");
    EXPECT_EQ(SqlitePrefs::Open(file, 50)->GetString("nick_name", ""), "Bé Na");
    EXPECT_EQ(MarkInTheFile(file), SqlitePrefs::kApplicationId);
}

TEST_F(PrefsTest, ANewStoreIsMarkedInItsFileEvenWhenItsFirstRunIsKilled) {
    KilledRun(file, [](PrefsStore& store) { store.SetInt("count_launch", 1); });
    ASSERT_TRUE(fs::exists(WithSuffix(file, "-wal")));
    EXPECT_EQ(MarkInTheFile(file), SqlitePrefs::kApplicationId);
}

// A backup of the file put back while a killed run's journal lies beside it: the journal's pages
// give the table rows the backup's key index does not know of.
TEST_F(PrefsTest, ABackupPutBackBesideANewerJournalIsSetAsideKeepingItsValues) {
    const fs::path backup = dir / "backup.sqlite";
    SqlitePrefs::Open(file, 50)->SetInt("count_launch", 1);
    fs::copy_file(file, backup);
    {
        auto store = SqlitePrefs::Open(file, 50);
        store->SetString("nick_name", "Bé Na");
        store->SetInt("best_point", 7);
    }
    KilledRun(file, [](PrefsStore& store) { store.SetInt("count_launch", 3); });
    fs::copy_file(backup, file, fs::copy_options::overwrite_existing);

    auto store = SqlitePrefs::Open(file, 50);
    EXPECT_EQ(store->GetInt("count_launch", 0), 3);
    EXPECT_EQ(store->GetString("nick_name", ""), "Bé Na");
    EXPECT_EQ(store->GetInt("best_point", 0), 7);
    store->SetInt("best_point", 8);
    store.reset();
    EXPECT_TRUE(fs::exists(WithSuffix(file, ".corrupt"))) << "the damaged pair is kept aside";
    EXPECT_TRUE(fs::exists(WithSuffix(file, ".corrupt-wal")));
    EXPECT_EQ(Ask(file, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(Ask(file, "SELECT count(*) FROM prefs"), "3") << "one row a key";
    EXPECT_EQ(SqlitePrefs::Open(file, 50)->GetInt("best_point", 0), 8);
}

TEST_F(PrefsTest, ADatabaseWithNoTableYetIsMadeIntoTheStore) {
    // What a first start killed while making the store leaves: a database and nothing in it.
    OtherProgram(file).Run("PRAGMA journal_mode=WAL");
    auto store = SqlitePrefs::Open(file, 50);
    // Unlike a file with another program's table, an empty database belongs to no one and may be
    // used.
    ASSERT_FALSE(dynamic_cast<MemoryPrefs*>(store.get()));
    store->SetInt("count_launch", 1);
    store.reset();
    EXPECT_EQ(SqlitePrefs::Open(file, 50)->GetInt("count_launch", 0), 1);
}

TEST_F(PrefsTest, WithNowhereToWriteTheRunKeepsValuesInMemory) {
    std::ofstream(dir / "blocker") << "a file where a folder should be";
    auto store = SqlitePrefs::Open(dir / "blocker" / "prefs.sqlite");
    store->SetInt("music", 0);
    store->Flush();
    EXPECT_EQ(store->GetInt("music", 1), 0);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("memory"), std::string::npos);
}

// What a troubled disk must never do: change a byte of the store, or set it aside.
class TroubledStoreTest : public PrefsTest {
protected:
    // The base has already made the folder. The store closes at the end of this constructor, so
    // both values are in the file before a test copies its bytes.
    TroubledStoreTest() {
        auto store = SqlitePrefs::Open(file, 50);
        store->SetInt("best_point", 12);
        store->SetString("nick_name", "Bé Na");
    }

    // The bytes to compare have to be read before the fault or the lock is set up.
    void ExpectUntouched(const std::string& before) {
        EXPECT_EQ(Bytes(file), before) << "not a byte changed";
        EXPECT_FALSE(fs::exists(WithSuffix(file, ".corrupt")));
    }

    // Looks for the words in every line logged since the log was last cleared.
    bool LogHas(const std::string& words) const {
        for (const auto& line : log) {
            if (line.find(words) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(TroubledStoreTest, AFullDiskKeepsTheStoreAndTheRunsWritesInMemory) {
    std::string before = Bytes(file);
    testing_support::FailingDisk disk;
    disk.Set(testing_support::FailingDisk::Fault::Full);
    for (int start = 0; start < 2; ++start) {
        auto store = SqlitePrefs::Open(file, 50);
        EXPECT_EQ(store->GetInt("best_point", 0), 12);
        store->SetInt("best_point", 13);
        EXPECT_EQ(store->GetInt("best_point", 0), 13) << "the run still sees its value";
    }
    EXPECT_TRUE(LogHas("disk is full"));
    ExpectUntouched(before);
    {
        auto store = SqlitePrefs::Open(dir / "new.sqlite", 50);
        store->SetInt("best_point", 13);
        store->Flush();
        EXPECT_EQ(store->GetInt("best_point", 0), 13) << "kept in memory";
    }
    EXPECT_TRUE(LogHas("cannot make"));
    EXPECT_FALSE(fs::exists(dir / "new.sqlite")) << "a store it could not make is not left behind";

    disk.Set(testing_support::FailingDisk::Fault::None);
    SqlitePrefs::Open(file, 50)->SetInt("best_point", 14);
    EXPECT_EQ(SqlitePrefs::Open(file, 50)->GetInt("best_point", 0), 14) << "space again: saved";
}

TEST_F(TroubledStoreTest, AReadOnlyFolderStillGivesTheStoresValues) {
    std::string before = Bytes(file);
    testing_support::FailingDisk disk;
    disk.Set(testing_support::FailingDisk::Fault::ReadOnly);
    auto store = SqlitePrefs::Open(file, 50);
    EXPECT_EQ(store->GetString("nick_name", ""), "Bé Na");
    store->SetInt("best_point", 20);
    EXPECT_EQ(store->GetInt("best_point", 0), 20);
    // Closing comes before the comparison, so a last attempt to write is covered as well.
    store.reset();
    ExpectUntouched(before);
}

TEST_F(TroubledStoreTest, AnIoErrorLeavesTheStoreAsItIsAndPlaysInMemory) {
    std::string before = Bytes(file);
    testing_support::FailingDisk disk;
    disk.Set(testing_support::FailingDisk::Fault::IoError);
    auto store = SqlitePrefs::Open(file, 50);
    // Unlike a full or read-only disk, an I/O error does not let the stored values be relied on,
    // so the run starts without them.
    EXPECT_TRUE(dynamic_cast<MemoryPrefs*>(store.get()));
    store->SetInt("best_point", 1);
    EXPECT_EQ(store->GetInt("best_point", 0), 1);
    store.reset();
    // The fault is lifted only after the store has closed, so the closing meets it too.
    disk.Set(testing_support::FailingDisk::Fault::None);
    ExpectUntouched(before);
    EXPECT_TRUE(LogHas("is left as it is"));
}

// Another program holds the store in the rollback journal an older build left it in: a reader
// lets the game read it, a writer not even that; neither lets the game replace it.
TEST_F(TroubledStoreTest, ABusyStoreIsWaitedForAndReadNeverReplaced) {
    // The journal mode is kept in the file, so later connections use it as well. The bytes are
    // read after this change, not before.
    OtherProgram(file).Run("PRAGMA journal_mode=DELETE");
    std::string before = Bytes(file);
    struct Case {
        const char* lock;
        const char* nickRead;
    };
    for (const Case& c :
         {Case{"BEGIN; SELECT count(*) FROM prefs;", "Bé Na"}, Case{"BEGIN EXCLUSIVE;", ""}}) {
        SCOPED_TRACE(c.lock);
        // Without this the second case would find the first one's message.
        log.clear();
        OtherProgram other(file);
        other.Run(c.lock);
        auto store = SqlitePrefs::Open(file, 50);
        EXPECT_TRUE(dynamic_cast<MemoryPrefs*>(store.get()));
        EXPECT_EQ(store->GetString("nick_name", ""), c.nickRead);
        EXPECT_TRUE(LogHas("database is locked"));
        other.Run("ROLLBACK");
        ExpectUntouched(before);
    }
}

TEST_F(TroubledStoreTest, AStaleJournalOfAnotherDatabaseNeverCostsTheStore) {
    std::string before = Bytes(file);
    const fs::path other = dir / "other.sqlite";
    OtherProgram writer(other);
    writer.Run(
        "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
        "CREATE TABLE notes (text); INSERT INTO notes VALUES ('not yours');");
    fs::copy_file(WithSuffix(other, "-wal"), WithSuffix(file, "-wal"),
                  fs::copy_options::overwrite_existing);
    std::string journal = Bytes(WithSuffix(file, "-wal"));

    auto store = SqlitePrefs::Open(file, 50);
    EXPECT_TRUE(dynamic_cast<MemoryPrefs*>(store.get()));
    store.reset();
    ExpectUntouched(before);
    EXPECT_EQ(Bytes(WithSuffix(file, "-wal")), journal) << "nor of the journal beside it";
    EXPECT_TRUE(LogHas("no table of the game's"));
}

TEST_F(PrefsTest, WhatIsNotARegularFileIsRefusedAndNeverReplaced) {
    fs::create_directories(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    const fs::path journal = WithSuffix(file, "-wal");
    ASSERT_EQ(::mkfifo(journal.c_str(), 0600), 0);
    struct Case {
        fs::path opened;
        fs::path path;  // what is no regular file
    };
    for (const auto& [opened, path] :
         {Case{dir / "folder", dir / "folder"}, Case{dir / "pipe", dir / "pipe"},
          Case{"/dev/null", "/dev/null"}, Case{file, journal}}) {
        SCOPED_TRACE(path.string());
        fs::file_type before = fs::status(path).type();
        log.clear();
        auto store = SqlitePrefs::Open(opened, 50);
        EXPECT_TRUE(dynamic_cast<MemoryPrefs*>(store.get()));
        store->SetInt("count_launch", 1);
        EXPECT_EQ(fs::status(path).type(), before);
        EXPECT_FALSE(fs::exists(WithSuffix(path, ".corrupt")));
        EXPECT_EQ(log, (std::vector<std::string>{
                           "Prefs: " + path.string() +
                           " is not a regular file; it is left as it is and this run keeps its "
                           "values in memory"}));
    }
}

TEST_F(PrefsTest, ATableWithoutItsKeyConstraintIsRebuiltKeepingItsValues) {
    OtherProgram(file).Run(
        "CREATE TABLE prefs (key TEXT, value);"
        "INSERT INTO prefs VALUES ('nick_name', 'Bé Na'), ('best_point', 5), ('nick_name', 'x'),"
        "  (NULL, 1), ('sound', NULL);");
    auto store = SqlitePrefs::Open(file, 50);
    ASSERT_FALSE(dynamic_cast<MemoryPrefs*>(store.get()));
    // Of the two rows with this key the first is kept.
    EXPECT_EQ(store->GetString("nick_name", ""), "Bé Na") << "the row a lookup read before";
    EXPECT_EQ(store->GetInt("best_point", 0), 5);
    store->SetInt("best_point", 6);
    store.reset();
    // Reading 6 from a new store shows that the write replaced the old 5 and did not just add a
    // row beside it.
    EXPECT_EQ(SqlitePrefs::Open(file, 50)->GetInt("best_point", 0), 6) << "writes reach the file";
}

}  // namespace
