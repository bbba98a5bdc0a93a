#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/Main.h"
#include "app/StartScene.h"
#include "app/WidgetPath.h"
#include "engine/assets/Resources.h"
#include "support/SceneFixture.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// The build's assets copied to a throw-away root, where a test may take files away.
class ScreenHolderTest : public testing_support::SceneFixture {
protected:
    ScreenHolderTest()
        : m_Root(fs::temp_directory_path() /
                 ("zembrit-screens-" + std::to_string(std::random_device{}()))) {
        fs::copy(ZEMBRIT_TEST_ASSETS, m_Root, fs::copy_options::recursive);
        Resources::SetRoot(m_Root);
    }
    ~ScreenHolderTest() override {
        // The cache is emptied before the folder goes, so that templates loaded from this altered
        // copy do not serve a later test.
        Resources::ClearCache();
        fs::remove_all(m_Root);
    }

    void Remove(const std::string& file) { fs::remove(m_Root / file); }
    void Write(const std::string& file, const std::string& text) {
        std::ofstream(m_Root / file, std::ios::binary) << text;
    }
    std::string PathOf(const std::string& file) const { return (m_Root / file).string(); }
    size_t Logged(const std::string& line) const { return std::ranges::count(log, line); }

private:
    fs::path m_Root;
};

TEST_F(ScreenHolderTest, AMissingScreenTemplateIsLoggedOnceAndTheGameGoesOn) {
    Remove("Templates/Loading.json");
    Remove("Templates/Lobby.json");
    StartScene::Build(*world);
    RunFrames(3);
    EXPECT_EQ(GameStateName(Main::Instance->gameState()), std::string("__LOBBY__"));
    EXPECT_EQ(Logged("Screen template missing: Templates/Loading"), 1u);
    EXPECT_EQ(Logged("Screen template missing: Templates/Lobby"), 1u);
}

TEST_F(ScreenHolderTest, AnUnreadableScreenTemplateIsReportedAndTheGameGoesOn) {
    Write("Templates/Lobby.json", R"({"name": 7})");
    StartScene::Build(*world);
    RunFrames(3);
    EXPECT_EQ(GameStateName(Main::Instance->gameState()), std::string("__LOBBY__"));
    // A damaged file gives two lines: what is wrong in it, with its full path, and the same
    // missing-template line as an absent file.
    EXPECT_EQ(Logged("Template " + PathOf("Templates/Lobby.json") + ": expected a text at /name"),
              1u);
    EXPECT_EQ(Logged("Screen template missing: Templates/Lobby"), 1u);
}

TEST(WidgetPathTest, APathReadsAsAScriptWritesIt) {
    const std::pair<WidgetPath, std::string> cases[] = {
        {WidgetPath{}, "."},
        {WidgetPath{10}, "10"},
        {WidgetPath{8, 1} / 4 / 0, "8/1/4/0"},
    };
    for (const auto& [path, text] : cases) {
        EXPECT_EQ(path.ToString(), text);
    }
}

}  // namespace
