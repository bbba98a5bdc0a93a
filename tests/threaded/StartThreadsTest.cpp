#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/StartScene.h"
#include "data/DataQuestion.h"
#include "data/DataStory.h"
#include "data/JsonHelper.h"
#include "engine/assets/Resources.h"
#include "engine/store/SqlitePrefs.h"
#include "support/SceneFixture.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

using StartThreadsTest = testing_support::SceneFixture;

// A new store is made on a thread of its own while the run reads and writes it.
TEST_F(StartThreadsTest, ANewStoreTakesTheValuesSetWhileItWasBeingMade) {
    const fs::path dir =
        fs::temp_directory_path() / ("zembrit-start-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path file = dir / "prefs.sqlite";
    {
        auto store = SqlitePrefs::Open(file, 50);
        EXPECT_FALSE(store->HasKey("count_launch")) << "nothing in it yet";
        store->SetInt("count_launch", 1);
        EXPECT_EQ(store->GetInt("count_launch", 0), 1);
        store->Flush();
        store->SetString("nick_name", "Bé Na");
    }
    auto reopened = SqlitePrefs::Open(file, 50);
    EXPECT_EQ(reopened->GetInt("count_launch", 0), 1);
    EXPECT_EQ(reopened->GetString("nick_name", ""), "Bé Na");
    reopened.reset();
    fs::remove_all(dir);
}

// The start scene's documents are read by jobs of the pool while the run goes on.
TEST_F(StartThreadsTest, TheStartScenesDocumentsReadAheadGiveTheShippedRecords) {
    auto questionText = Resources::LoadUnkept<TextAsset>("Data/questions");
    ASSERT_TRUE(questionText);
    size_t shipped = JsonHelper::ReadItems<Question>(questionText->text, "questions").size();
    StartScene::Build(*world, StartScene::ReadContent());
    RunFrames(1);
    ASSERT_TRUE(DataQuestion::Instance && DataStory::Instance);
    EXPECT_TRUE(DataQuestion::Instance->g_bReadDone);
    EXPECT_TRUE(DataStory::Instance->g_bReadDone);
    EXPECT_EQ(DataQuestion::Instance->g_Questions.size(), shipped);
    EXPECT_GT(DataStory::Instance->GetNumberStory(), 0);
}

}  // namespace
