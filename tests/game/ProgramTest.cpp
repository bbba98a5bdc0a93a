/*
 * Calls Program::Run with arguments and in-memory streams, then checks the exit status and the
 * exact text on each stream. The store path lies in a temporary folder named after the process id,
 * which the fixture removes at the end, so parallel test processes keep apart.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "engine/store/StoreLock.h"

namespace {

namespace fs = std::filesystem;

// The program run in-process, as its executable runs it.
class ProgramTest : public testing::Test {
protected:
    ~ProgramTest() override { fs::remove_all(m_Folder); }

    // The script is read only when the arguments name "-" as its source. Text in out and err
    // builds up over several runs until a test clears it.
    int Run(const std::vector<std::string>& args, const std::string& script = "") {
        std::istringstream in(script);
        return Program::Run(args, in, out, err);
    }

    // Makes the folder but not the store file, so a test can tell whether the program wrote one.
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
    // The bad flag wins over the --help after it: no help is printed.
    EXPECT_EQ(Run({"--bogus", "--help"}), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), std::string("zembrit: unknown option --bogus\n") + CommandLine::Usage());
}

TEST_F(ProgramTest, AScriptThatCannotBeReadFailsNamingIt) {
    std::string folder = fs::path(Prefs()).parent_path().string();
    // The folder exists but is no script, and the second path does not exist; both must give the
    // same message.
    for (const std::string& script : {folder, folder + "/missing.script"}) {
        err.str("");
        EXPECT_EQ(Run({"--headless", "--script", script, "--prefs", Prefs()}), 1);
        EXPECT_EQ(err.str(), "zembrit: cannot read the script " + script + "\n");
    }
}

TEST_F(ProgramTest, ASecondGameOnTheSameProfileStopsBeforeItWritesAnything) {
    // The test itself holds the lock while the program runs, playing the part of the first game.
    engine::StoreLock running(Prefs());
    ASSERT_FALSE(running.heldElsewhere());
    EXPECT_EQ(Run({"--headless", "--script", "-", "--prefs", Prefs()}, "frames 3\n"), 1);
    EXPECT_EQ(err.str(),
              "zembrit: the game is already running on this profile (" + Prefs() + ")\n");
    EXPECT_FALSE(fs::exists(Prefs()));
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
