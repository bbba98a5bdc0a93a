/*
 * Starts twelve copies of the real program at once on one preferences file, three rounds in a row,
 * and checks that the launch counter matches the number of copies that ran. A copy either exits
 * with 0 and has counted its launch, or exits with another status and names the running game in
 * its error file. Start does not wait for the program, which is what lets the copies overlap;
 * Finish then collects them one by one.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "GameProcess.h"

namespace {

namespace fs = std::filesystem;

// The real executable, started many times at once on one store, as a player tapping the icon
// again and again or a launcher starting it twice would.
class ConcurrentStartTest : public testing::Test {
protected:
    ConcurrentStartTest() {
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
    }
    ~ConcurrentStartTest() override { fs::remove_all(m_Dir); }

    // The copies share the preferences file but have an error file each, so a message can be
    // matched to its game. The next round reuses these names, and opening them truncates the old
    // text.
    std::unique_ptr<testing_support::GameProcess> Start(int n) {
        auto game = std::make_unique<testing_support::GameProcess>(
            m_Dir / "prefs.sqlite", m_Dir / ("err-" + std::to_string(n)));
        game->Send("frames 3");
        return game;
    }

    std::string ErrorOf(int n) {
        std::ifstream in(m_Dir / ("err-" + std::to_string(n)));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    int StoredLaunches() {
        sqlite3* db = nullptr;
        sqlite3_open_v2((m_Dir / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* read = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'count_launch'", -1, &read,
                           nullptr);
        // A missing row reads as 0 launches.
        int count = sqlite3_step(read) == SQLITE_ROW ? sqlite3_column_int(read, 0) : 0;
        sqlite3_finalize(read);
        sqlite3_close(db);
        return count;
    }

    fs::path m_Dir = fs::temp_directory_path() / ("zembrit-starts-" + std::to_string(getpid()));
};

TEST_F(ConcurrentStartTest, EveryGameThatRanCountsItsLaunchAndTheOthersSaySoAndStop) {
    constexpr int kAtOnce = 12;
    int ran = 0;
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<testing_support::GameProcess>> games;
        for (int n = 0; n < kAtOnce; ++n) {
            games.push_back(Start(n));
        }
        for (int n = 0; n < kAtOnce; ++n) {
            int status = games[n]->Finish();
            // A negative status means that the game was ended by a signal or could not be waited
            // for, so it has no exit code to judge.
            ASSERT_GE(status, 0) << "game " << n << " did not end by itself";
            if (status == 0) {
                ++ran;
            } else {
                EXPECT_NE(ErrorOf(n).find("the game is already running on this profile"),
                          std::string::npos)
                    << ErrorOf(n);
            }
        }
        // Both numbers run on across rounds because the store is kept: if two games run in round 0
        // and one in round 1, 3 is expected after round 1. The store is read after all twelve have
        // ended.
        EXPECT_EQ(StoredLaunches(), ran) << "round " << round;
    }
    EXPECT_GE(ran, 3) << "at least one game a round runs";
}

}  // namespace
