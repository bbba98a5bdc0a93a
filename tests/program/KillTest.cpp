#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <thread>

#include "GameProcess.h"
#include "RestlessPlayer.h"
#include "engine/store/MemoryPrefs.h"
#include "engine/store/SqlitePrefs.h"
#include "profile/EncodeDataPrefs.h"
#include "profile/StoredText.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GameProcess;

// What must never go backwards from one run to the next.
struct Progress {
    int launches = 0;
    int best = 0;
    std::map<std::string, int64_t> leaderboard;
};

class KillTest : public testing::Test {
protected:
    KillTest() {
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
    }
    ~KillTest() override { fs::remove_all(m_Dir); }

    // Opens the store as the game does and checks every value the game wrote; the progress in it.
    Progress CheckStore() {
        auto store = engine::SqlitePrefs::Open(Prefs(), 50);
        EXPECT_FALSE(dynamic_cast<engine::MemoryPrefs*>(store.get())) << "the store opens";
        Progress progress;
        progress.launches = store->GetInt("count_launch", 0);
        if (store->HasKey("best_point")) {
            auto best = StoredText::ParseDecimal<int>(
                EncodeDataPrefs::Instance().Decrypt(store->GetString("best_point", "")), true);
            EXPECT_TRUE(best.has_value());
            progress.best = best.value_or(0);
        }
        if (store->HasKey("xcvxcvwe")) {
            EXPECT_TRUE(
                std::regex_match(store->GetString("xcvxcvwe", ""), std::regex(R"(\d+-\d+)")));
        }
        for (const char* onOff : {"sound", "music"}) {
            int value = store->GetInt(onOff, 1);
            EXPECT_TRUE(value == 0 || value == 1) << onOff << " " << value;
        }
        EXPECT_GE(store->GetInt("cur_story_id", 0), 0);
        if (store->HasKey("top_score")) {
            std::string top = store->GetString("top_score", "");
            EXPECT_TRUE(std::regex_match(top, std::regex(R"(\d+-\d+(#\d+-\d+){99})"))) << top;
            for (auto item : StoredText::Split(top, '#')) {
                size_t dash = item.find('-');
                progress.leaderboard[std::string(item.substr(0, dash))] =
                    StoredText::ParseDecimal<int64_t>(item.substr(dash + 1)).value_or(-1);
            }
        }
        return progress;
    }

    // How long this machine's build takes from start to the lobby: kills are timed against it,
    // so a slow or instrumented build is killed at as varied moments of play as a fast one.
    std::chrono::milliseconds TimeToTheLobby() {
        auto started = std::chrono::steady_clock::now();
        GameProcess game(m_Dir / "calibration.sqlite", m_Dir / "errors");
        while (game.Ask("screen").value_or("__LOBBY__") != "__LOBBY__") {
            game.Send("frames 1");
        }
        auto taken = std::chrono::steady_clock::now() - started;
        game.Finish();
        return std::chrono::duration_cast<std::chrono::milliseconds>(taken);
    }

    fs::path Prefs() const { return m_Dir / "prefs.sqlite"; }
    std::string Errors() const {
        std::ifstream in(m_Dir / "errors");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path m_Dir = fs::temp_directory_path() / ("zembrit-kills-" + std::to_string(getpid()));
};

void ExpectNoStepBack(const Progress& before, const Progress& after) {
    EXPECT_GE(after.launches, before.launches);
    EXPECT_GE(after.best, before.best);
    for (const auto& [id, score] : before.leaderboard) {
        EXPECT_GE(after.leaderboard.count(id) ? after.leaderboard.at(id) : -1, score) << id;
    }
}

TEST_F(KillTest, TheStoreSurvivesTwoHundredKillsAtRandomMomentsOfPlay) {
    constexpr int kKills = 200;
    std::mt19937 random(20261223);
    const int lobbyMs = static_cast<int>(TimeToTheLobby().count());
    Progress last;
    for (int kill = 0; kill < kKills && !HasFailure(); ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        GameProcess game(Prefs(), m_Dir / "errors", {"--today", "2026-12-23"});
        // From the middle of the start-up to well into play.
        auto lifetime = std::chrono::milliseconds(
            std::uniform_int_distribution<int>(lobbyMs / 4, lobbyMs * 5)(random));
        std::thread killer([&game, lifetime] {
            std::this_thread::sleep_for(lifetime);
            ::kill(game.pid(), SIGKILL);
        });
        testing_support::RestlessPlayer player(game, random());
        while (player.Step()) {
        }
        killer.join();
        EXPECT_EQ(game.Finish(), -1) << "the game played on until it was killed: " << Errors();
        Progress now = CheckStore();
        ExpectNoStepBack(last, now);
        last = now;
    }
    EXPECT_GT(last.launches, kKills / 4) << "the games got as far as the lobby";
    for (const auto& entry : fs::directory_iterator(m_Dir)) {
        EXPECT_EQ(entry.path().string().find(".corrupt"), std::string::npos) << entry.path();
    }
}

}  // namespace
