#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <regex>
#include <thread>
#include <vector>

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

// Several stores, each killed in turn, side by side: the kills of one store stay in order, and the
// whole run takes an eighth of the time.
constexpr int kStores = 8;
constexpr int kKillsEach = 25;

// Opens the store as the game does and checks every value the game wrote; the progress in it.
Progress CheckStore(const fs::path& prefs) {
    auto store = engine::SqlitePrefs::Open(prefs, 50);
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
        EXPECT_TRUE(std::regex_match(store->GetString("xcvxcvwe", ""), std::regex(R"(\d+-\d+)")));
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

void ExpectNoStepBack(const Progress& before, const Progress& after) {
    EXPECT_GE(after.launches, before.launches);
    EXPECT_GE(after.best, before.best);
    for (const auto& [id, score] : before.leaderboard) {
        EXPECT_GE(after.leaderboard.count(id) ? after.leaderboard.at(id) : -1, score) << id;
    }
}

std::string Contents(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class KillTest : public testing::Test {
protected:
    KillTest() {
        fs::remove_all(m_Dir);
        for (int store = 0; store < kStores; ++store) {
            fs::create_directories(Folder(store));
        }
    }
    ~KillTest() override { fs::remove_all(m_Dir); }

    fs::path Folder(int store) const { return m_Dir / ("store-" + std::to_string(store)); }

    // How long this build takes from start to the lobby with a game on every store at once: kills
    // are timed against it, so a slow or instrumented build is killed as far into play as a fast
    // one.
    int TimeToTheLobbyMs() {
        auto started = std::chrono::steady_clock::now();
        std::vector<std::unique_ptr<GameProcess>> games;
        for (int store = 0; store < kStores; ++store) {
            games.push_back(std::make_unique<GameProcess>(Folder(store) / "calibration.sqlite",
                                                          Folder(store) / "errors"));
        }
        for (auto& game : games) {
            while (game->Ask("screen").value_or("__LOBBY__") != "__LOBBY__") {
                game->Send("frames 1");
            }
        }
        auto taken = std::chrono::steady_clock::now() - started;
        return static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(taken).count());
    }

    // Kills the game on one store again and again, checking the store after every kill.
    Progress SurviveKills(const fs::path& folder, unsigned seed, int lobbyMs) {
        std::mt19937 random(seed);
        Progress last;
        for (int kill = 0; kill < kKillsEach && !HasFailure(); ++kill) {
            SCOPED_TRACE(folder.filename().string() + ", kill " + std::to_string(kill));
            GameProcess game(folder / "prefs.sqlite", folder / "errors", {"--today", "2026-12-23"});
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
            EXPECT_EQ(game.Finish(), -1)
                << "the game played on until it was killed: " << Contents(folder / "errors");
            Progress now = CheckStore(folder / "prefs.sqlite");
            ExpectNoStepBack(last, now);
            last = now;
        }
        return last;
    }

    fs::path m_Dir = fs::temp_directory_path() / ("zembrit-kills-" + std::to_string(getpid()));
};

TEST_F(KillTest, TheStoreSurvivesTwoHundredKillsAtRandomMomentsOfPlay) {
    const int lobbyMs = TimeToTheLobbyMs();
    std::vector<Progress> reached(kStores);
    std::vector<std::thread> stores;
    for (int store = 0; store < kStores; ++store) {
        stores.emplace_back([&, store] {
            reached[store] = SurviveKills(Folder(store), 20261223 + store, lobbyMs);
        });
    }
    for (auto& store : stores) {
        store.join();
    }
    for (int store = 0; store < kStores; ++store) {
        EXPECT_GT(reached[store].launches, kKillsEach / 4)
            << "the games on store " << store << " got as far as the lobby";
    }
    for (const auto& entry : fs::recursive_directory_iterator(m_Dir)) {
        EXPECT_EQ(entry.path().string().find(".corrupt"), std::string::npos) << entry.path();
    }
}

}  // namespace
