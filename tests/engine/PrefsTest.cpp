#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/store/MemoryPrefs.h"
#include "engine/store/SqlitePrefs.h"
#include "support/SceneFixture.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

fs::path WithSuffix(const fs::path& file, const char* suffix) {
    fs::path named = file;
    named += suffix;
    return named;
}

class PrefsTest : public testing_support::SceneFixture {
protected:
    PrefsTest() {
        dir = fs::temp_directory_path() /
              ("zembrit-prefs-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.sqlite";
    }
    ~PrefsTest() override { fs::remove_all(dir); }

    fs::path dir;
    fs::path file;
};

TEST_F(PrefsTest, ValuesSurviveCloseAndReopen) {
    {
        auto store = SqlitePrefs::Open(file);
        store->SetInt("best_point", 12);
        store->SetInt("best_point", 13);
        store->SetString("nick_name", "Bé Na'); DROP TABLE prefs; --");
    }
    auto store = SqlitePrefs::Open(file);
    EXPECT_TRUE(store->HasKey("best_point"));
    EXPECT_FALSE(store->HasKey("count_launch"));
    EXPECT_EQ(store->GetInt("best_point", 0), 13);
    EXPECT_EQ(store->GetString("nick_name", ""), "Bé Na'); DROP TABLE prefs; --");
    EXPECT_EQ(store->GetInt("missing", 7), 7);
}

TEST_F(PrefsTest, AKindMismatchReadsAsTheDefault) {
    auto sqlite = SqlitePrefs::Open(file);
    MemoryPrefs memory;
    for (PrefsStore* store : {sqlite.get(), static_cast<PrefsStore*>(&memory)}) {
        store->SetInt("sound", 1);
        store->SetString("top_score", "0-368");
        EXPECT_EQ(store->GetString("sound", "none"), "none");
        EXPECT_EQ(store->GetInt("top_score", -1), -1);
        EXPECT_TRUE(store->HasKey("sound"));
    }
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs SQL on the file through a connection of its own, as another program would.
struct OtherProgram {
    explicit OtherProgram(const fs::path& file) { sqlite3_open(file.c_str(), &db); }
    ~OtherProgram() { sqlite3_close(db); }
    void Run(const char* sql) {
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    sqlite3* db = nullptr;
};

TEST_F(PrefsTest, AFileThatIsNotTheGamesIsLeftAsItIs) {
    const fs::path junk = dir / "junk.sqlite";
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
        EXPECT_EQ(Bytes(file), before) << "not a byte changed";
        EXPECT_FALSE(fs::exists(WithSuffix(file, ".corrupt")));
    }
}

TEST_F(PrefsTest, ADamagedStoreOfTheGamesIsSetAsideNeverOverAnEarlierCopy) {
    auto fill = [&] {
        auto store = SqlitePrefs::Open(file, 50);
        ASSERT_FALSE(dynamic_cast<MemoryPrefs*>(store.get()));
        for (int i = 0; i < 300; ++i) {
            store->SetString("key" + std::to_string(i), std::string(100, 'x'));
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
    EXPECT_FALSE(fresh->HasKey("key1"));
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
    other.Run("BEGIN EXCLUSIVE");
    auto store = SqlitePrefs::Open(file, 50);
    ASSERT_FALSE(dynamic_cast<MemoryPrefs*>(store.get())) << "a lock is waited out, not replaced";
    EXPECT_EQ(store->GetInt("best_point", 0), 3);
    store->SetInt("best_point", 9);
    EXPECT_EQ(store->GetInt("best_point", 0), 9) << "the run still sees its value";
    other.Run("ROLLBACK");
    store->SetInt("best_point", 10);
    store.reset();
    EXPECT_EQ(SqlitePrefs::Open(file, 50)->GetInt("best_point", 0), 10);
}

TEST_F(PrefsTest, AStoreOfAnEarlierBuildIsKeptAndMarkedAsTheGames) {
    OtherProgram(file).Run(
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
        "INSERT INTO prefs VALUES ('nick_name', 'Bé Na');");
    EXPECT_EQ(SqlitePrefs::Open(file, 50)->GetString("nick_name", ""), "Bé Na");
    OtherProgram reader(file);
    sqlite3_stmt* id = nullptr;
    sqlite3_prepare_v2(reader.db, "PRAGMA application_id", -1, &id, nullptr);
    ASSERT_EQ(sqlite3_step(id), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(id, 0), SqlitePrefs::kApplicationId);
    sqlite3_finalize(id);
}

TEST_F(PrefsTest, WithNowhereToWriteTheRunKeepsValuesInMemory) {
    std::ofstream(dir / "blocker") << "a file where a folder should be";
    auto store = SqlitePrefs::Open(dir / "blocker" / "prefs.sqlite");
    EXPECT_TRUE(dynamic_cast<MemoryPrefs*>(store.get()));
    store->SetInt("music", 0);
    EXPECT_EQ(store->GetInt("music", 1), 0);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("memory"), std::string::npos);
}

}  // namespace
