#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "engine/sdl/SdlFree.h"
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

    // The build's assets with a bank of no questions, where a match is won at once: its result
    // board is up a frame after Play.
    std::string EmptyBankAssets() {
        const fs::path assets = m_Folder / "assets";
        fs::create_directories(assets / "Data");
        for (const char* shared : {"Templates", "Sprites", "Sounds", "Fonts"}) {
            fs::create_directory_symlink(fs::path(ZEMBRIT_TEST_ASSETS) / shared, assets / shared);
        }
        fs::create_symlink(fs::path(ZEMBRIT_TEST_ASSETS) / "Data" / "stories.json",
                           assets / "Data" / "stories.json");
        std::ofstream(assets / "Data" / "questions.json") << R"({"Items": []})";
        return assets.string();
    }
    fs::path Folder() const { return m_Folder; }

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

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A PNG of the card's 1080 x 1350 pixels.
void ExpectACard(const std::string& written) {
    SDL_RWops* bytes = SDL_RWFromConstMem(written.data(), static_cast<int>(written.size()));
    engine::SurfacePtr picture(IMG_Load_RW(bytes, 1));
    ASSERT_TRUE(picture) << "a PNG";
    EXPECT_EQ(picture->w, 1080);
    EXPECT_EQ(picture->h, 1350);
}

TEST_F(ProgramTest, TheResultBoardsCardIsWhatAScriptWritesAndWhatItsButtonKeeps) {
    const std::string assets = EmptyBankAssets();
    const fs::path pictures = Folder() / "Pictures";
    const fs::path card = Folder() / "card.png";
    ScopedVariable folder("XDG_PICTURES_DIR", pictures.string());
    // A profile of its own for each run: the lobby's third opening asks for a nickname.
    int run = 0;
    auto args = [&] {
        std::string profile = (Folder() / ("run-" + std::to_string(++run) + ".sqlite")).string();
        return std::vector<std::string>{"--headless", "--script", "-",       "--assets",  assets,
                                        "--prefs",    profile,    "--today", "2026-12-23"};
    };
    EXPECT_EQ(Run(args(), "frames 3\nshare " + card.string() + "\n"), 1);
    EXPECT_EQ(err.str(), "script:2: expected a result board on screen, found none\n");
    EXPECT_FALSE(fs::exists(card));

    err.str("");
    const std::string saved = "Đã lưu ảnh vào " + (pictures / "zembrit-2026-12-23-").string();
    EXPECT_EQ(Run(args(), "frames 3\ntap 0/0\nframes 3\nshare " + card.string() +
                              "\nwait 4.1\ntap 5/8\nexpect 5/9/0 text \"" + saved +
                              "1.png\"\ntap 5/8\nexpect 5/9/0 text \"" + saved + "2.png\"\n"),
              0)
        << err.str();
    const std::string written = Bytes(card);
    ExpectACard(written);
    EXPECT_EQ(Bytes(pictures / "zembrit-2026-12-23-1.png"), written) << "the same card";
    EXPECT_EQ(Bytes(pictures / "zembrit-2026-12-23-2.png"), written);

    // A pictures folder that cannot be made: the board says the card was not kept.
    std::ofstream(Folder() / "a file") << "not a folder";
    ScopedVariable underAFile("XDG_PICTURES_DIR", (Folder() / "a file" / "Pictures").string());
    EXPECT_EQ(Run(args(),
                  "frames 3\ntap 0/0\nframes 3\nwait 4.1\ntap 5/8\nexpect 5/9/0 text "
                  "\"Huhu, không lưu được ảnh rồi!\"\n"),
              0)
        << err.str();
}

TEST_F(ProgramTest, TheDaysResultCardIsWhatAScriptWritesAndWhatItsButtonKeeps) {
    const fs::path pictures = Folder() / "Pictures";
    const fs::path card = Folder() / "daily.png";
    ScopedVariable folder("XDG_PICTURES_DIR", pictures.string());
    const std::vector<std::string> args = {"--headless", "--script",          "-",
                                           "--assets",   ZEMBRIT_TEST_ASSETS, "--prefs",
                                           Prefs(),      "--today",           "2027-01-05"};
    const std::string saved = "Đã lưu ảnh vào " + (pictures / "zembrit-2027-01-05-1.png").string();
    const std::string toTheDay = "frames 3\ntap 1/1\nframes 2\n";
    EXPECT_EQ(Run(args, toTheDay + "share " + card.string() + "\n"), 1)
        << "before the day's pick there is nothing to show off";
    err.str("");
    EXPECT_EQ(Run(args, toTheDay + "tap 1/0\nframes 2\nshare " + card.string() +
                            "\ntap 4/4\nexpect 4/5/0 text \"" + saved + "\"\n"),
              0)
        << err.str();
    const std::string written = Bytes(card);
    ExpectACard(written);
    EXPECT_EQ(Bytes(pictures / "zembrit-2027-01-05-1.png"), written) << "the same card";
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
