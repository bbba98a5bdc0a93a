#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The real executable, started many times at once on one store, as a player tapping the icon
// again and again or a launcher starting it twice would.
class ConcurrentStartTest : public testing::Test {
protected:
    ConcurrentStartTest() {
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
        std::ofstream(m_Dir / "start.script") << "frames 3\nquit\n";
    }
    ~ConcurrentStartTest() override { fs::remove_all(m_Dir); }

    pid_t Start(int n) {
        std::string script = (m_Dir / "start.script").string();
        std::string prefs = (m_Dir / "prefs.sqlite").string();
        std::string err = (m_Dir / ("err-" + std::to_string(n))).string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        std::vector<std::string> args = {ZEMBRIT_PROGRAM, "--headless", "--script",
                                         script,          "--prefs",    prefs};
        std::vector<char*> argv;
        for (auto& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        pid_t pid = -1;
        EXPECT_EQ(posix_spawn(&pid, ZEMBRIT_PROGRAM, &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        return pid;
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
        std::vector<pid_t> games;
        for (int n = 0; n < kAtOnce; ++n) {
            games.push_back(Start(n));
        }
        for (int n = 0; n < kAtOnce; ++n) {
            int status = 0;
            ASSERT_EQ(waitpid(games[n], &status, 0), games[n]);
            ASSERT_TRUE(WIFEXITED(status)) << "game " << n << " did not end by itself";
            if (WEXITSTATUS(status) == 0) {
                ++ran;
            } else {
                EXPECT_NE(ErrorOf(n).find("the game is already running on this profile"),
                          std::string::npos)
                    << ErrorOf(n);
            }
        }
        EXPECT_EQ(StoredLaunches(), ran) << "round " << round;
    }
    EXPECT_GE(ran, 3) << "at least one game a round runs";
}

}  // namespace
