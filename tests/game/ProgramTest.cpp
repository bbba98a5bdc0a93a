#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "engine/services/Debug.h"
#include "engine/store/StoreLock.h"
#include "support/ScopedVariable.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScopedVariable;

// The program run in-process, as its executable runs it.
class ProgramTest : public testing::Test {
protected:
    ~ProgramTest() override { fs::remove_all(m_Folder); }

    int Run(const std::vector<std::string>& args, const std::string& script = "") {
        std::istringstream in(script);
        return Program::Run(args, in, out, err);
    }

    std::string Prefs() {
        fs::create_directories(m_Folder);
        return (m_Folder / "prefs.sqlite").string();
    }

    std::ostringstream out;
    std::ostringstream err;

private:
    fs::path m_Folder = fs::temp_directory_path() / ("zembrit-program-" + std::to_string(getpid()));
};

TEST_F(ProgramTest, HelpAndVersionPrintToStandardOutputAndSucceed) {
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_EQ(out.str(), std::string(CommandLine::Usage()) + "\n" + CommandLine::Flags());
    EXPECT_NE(out.str().find("--version"), std::string::npos);
    out.str("");
    EXPECT_EQ(Run({"--version"}), 0);
    EXPECT_EQ(out.str(), "zembrit 0.1\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(ProgramTest, AnUnknownFlagFailsOnStandardError) {
    EXPECT_EQ(Run({"--bogus", "--help"}), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), std::string("zembrit: unknown option --bogus\n") + CommandLine::Usage());
}

TEST_F(ProgramTest, AScriptThatCannotBeReadFailsNamingIt) {
    std::string folder = fs::path(Prefs()).parent_path().string();
    for (const std::string& script : {folder, folder + "/missing.script"}) {
        err.str("");
        EXPECT_EQ(Run({"--headless", "--script", script, "--prefs", Prefs()}), 1);
        EXPECT_EQ(err.str(), "zembrit: cannot read the script " + script + "\n");
    }
}

TEST_F(ProgramTest, ASecondGameOnTheSameProfileStopsBeforeItWritesAnything) {
    engine::StoreLock running(Prefs());
    ASSERT_FALSE(running.heldElsewhere());
    EXPECT_EQ(Run({"--headless", "--script", "-", "--prefs", Prefs()}, "frames 3\n"), 1);
    EXPECT_EQ(err.str(),
              "zembrit: the game is already running on this profile (" + Prefs() + ")\n");
    EXPECT_FALSE(fs::exists(Prefs()));
}

// The log of one run of the program, line by line.
class LoggedRun {
public:
    LoggedRun() {
        engine::Debug::SetQuiet(true);
        engine::Debug::SetSink([this](const std::string& line) { m_Lines.push_back(line); });
    }
    ~LoggedRun() {
        engine::Debug::SetSink(nullptr);
        engine::Debug::SetQuiet(false);
    }
    LoggedRun(const LoggedRun&) = delete;
    LoggedRun& operator=(const LoggedRun&) = delete;

    // How many lines hold `words`.
    size_t Count(const std::string& words) const {
        return static_cast<size_t>(std::count_if(m_Lines.begin(), m_Lines.end(), [&](auto& line) {
            return line.find(words) != std::string::npos;
        }));
    }

private:
    std::vector<std::string> m_Lines;
};

// Where the lock cannot be taken, another run might be writing the store unseen: this one plays
// on what it can read of it, and never writes it.
TEST_F(ProgramTest, ALockThatCannotBeTakenLeavesTheStoreUnwrittenAndSaysSo) {
    const fs::path lock = Prefs() + ".lock";
    for (bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "a pipe at the lock's name" : "a folder at the lock's name");
        fs::remove_all(lock);
        if (pipe) {
            ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0);
        } else {
            fs::create_directories(lock);
        }
        LoggedRun log;
        EXPECT_EQ(Run({"--headless", "--script", "-", "--assets", ZEMBRIT_TEST_ASSETS, "--prefs",
                       Prefs()},
                      "frames 3\nscreen\n"),
                  0)
            << err.str();
        EXPECT_FALSE(fs::exists(Prefs())) << "the store was written";
        EXPECT_EQ(log.Count("cannot hold " + Prefs() + " alone"), 1u);
    }
}

TEST_F(ProgramTest, WithoutAHomeFolderTheProfileStaysInMemoryNeverInTheWorkingFolder) {
    const fs::path working = fs::path(Prefs()).parent_path() / "working";
    fs::create_directories(working);
    const fs::path before = fs::current_path();
    fs::current_path(working);
    {
        ScopedVariable home("HOME", std::nullopt);
        ScopedVariable data("XDG_DATA_HOME", std::nullopt);
        LoggedRun log;
        EXPECT_EQ(Run({"--headless", "--script", "-", "--assets", ZEMBRIT_TEST_ASSETS},
                      "frames 3\nscreen\n"),
                  0)
            << err.str();
        EXPECT_EQ(log.Count("no preference folder"), 1u);
    }
    fs::current_path(before);
    EXPECT_TRUE(fs::is_empty(working)) << "nothing written where the game was started";
}

TEST_F(ProgramTest, AScreenshotThatCannotBeWrittenFailsItsLineWithTheReason) {
    EXPECT_EQ(
        Run({"--headless", "--script", "-", "--assets", ZEMBRIT_TEST_ASSETS, "--prefs", Prefs()},
            "frames 3\nshot /dev/full\n"),
        1);
    EXPECT_EQ(err.str(),
              "script:2: expected to write /dev/full, found it cannot be written (No space left "
              "on device)\n");
}

TEST_F(ProgramTest, PlaysAScriptFromItsInputAgainstTheRealGameOffscreen) {
    int status = Run({"--headless", "--script", "-", "--assets", ZEMBRIT_TEST_ASSETS, "--prefs",
                      Prefs(), "--today", "2026-12-23", "--seed", "3"},
                     "frames 3\nscreen\nexpect nothing here\n");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out.str(), "__LOBBY__\n");
    EXPECT_EQ(err.str(), "script:3: expected a widget at nothing, found none\n");
    EXPECT_TRUE(fs::is_regular_file(Prefs())) << "the run kept its store where it was told";
}

}  // namespace
