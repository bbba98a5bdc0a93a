#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/store/MemoryPrefs.h"
#include "engine/store/SqlitePrefs.h"
#include "support/SceneFixture.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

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

TEST_F(PrefsTest, AFileThatIsNotAStoreIsMovedAsideAndReplaced) {
    std::ofstream(file) << "this is not a database, just junk text that fills a page or so";
    auto store = SqlitePrefs::Open(file);
    store->SetInt("count_launch", 1);
    EXPECT_TRUE(fs::exists(dir / "prefs.sqlite.corrupt"));
    EXPECT_EQ(store->GetInt("count_launch", 0), 1);
    EXPECT_FALSE(dynamic_cast<MemoryPrefs*>(store.get()));
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log[0].find(file.string()), std::string::npos);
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
