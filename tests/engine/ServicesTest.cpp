#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "engine/services/Application.h"
#include "engine/services/LocalDate.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/NumberedFile.h"
#include "engine/services/Random.h"
#include "engine/services/RegularFile.h"
#include "support/SceneFixture.h"

namespace {

using namespace engine;

class ServicesTest : public testing_support::SceneFixture {};

TEST_F(ServicesTest, IntegerRangeGivesMinToMaxMinusOne) {
    // With four possible values, 2000 even draws have practically no chance of missing either end,
    // so the check does not depend on a seed.
    bool sawMin = false, sawTop = false;
    for (int i = 0; i < 2000; ++i) {
        int draw = Random::Range(0, 4);
        ASSERT_GE(draw, 0);
        ASSERT_LT(draw, 4);
        sawMin |= draw == 0;
        sawTop |= draw == 3;
    }
    EXPECT_TRUE(sawMin && sawTop);
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its start";
}

TEST_F(ServicesTest, FloatRangeStaysWithinBothEnds) {
    for (int i = 0; i < 2000; ++i) {
        float draw = Random::Range(0.0f, 1.0f);
        ASSERT_GE(draw, 0.0f);
        ASSERT_LE(draw, 1.0f);
    }
}

TEST_F(ServicesTest, SeedRepeatsAndScriptChoosesEachDraw) {
    Random::Seed(7);
    int first = Random::Range(0, 1000000);
    Random::Seed(7);
    EXPECT_EQ(Random::Range(0, 1000000), first);

    // Scripted numbers are the results themselves, not fractions of the range, and each draw uses
    // up one. The third draw asks for 0 to 2 and is given 3, so it yields 2.
    Random::Script({0.6, 99, 3, 1.0});
    EXPECT_FLOAT_EQ(Random::Range(0.0f, 1.0f), 0.6f);
    EXPECT_EQ(Random::Range(0, 100), 99);
    EXPECT_EQ(Random::Range(0, 3), 2) << "a scripted value past the range is clamped into it";
    EXPECT_FLOAT_EQ(Random::Range(0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Random::ScriptedLeft(), 0u);
}

TEST_F(ServicesTest, DatesParseToDayOfYearFormatBackAndOverrideToday) {
    struct Case {
        const char* text;
        int year;
        int day;
    };
    for (const Case& c : {Case{"2026-01-01", 2026, 1}, Case{"2026-12-31", 2026, 365},
                          Case{"2024-12-31", 2024, 366}, Case{"2024-03-01", 2024, 61}}) {
        auto date = LocalDate::Parse(c.text);
        ASSERT_TRUE(date) << c.text;
        EXPECT_EQ(date->year, c.year);
        EXPECT_EQ(date->dayOfYear, c.day) << c.text;
        EXPECT_EQ(LocalDate::Format(*date), c.text) << "back to its calendar day";
    }
    for (const char* bad : {"2026-02-30", "2026-13-01", "26-01-01", "today"}) {
        EXPECT_FALSE(LocalDate::Parse(bad)) << bad;
    }
    LocalDate::Override(Date{2027, 42});
    EXPECT_EQ(LocalDate::Today().dayOfYear, 42);
}

TEST_F(ServicesTest, ActionsPostedFromOtherThreadsRunInOrderOnTheFrame) {
    std::vector<int> ran;
    std::thread poster([&] {
        for (int i = 0; i < 3; ++i) {
            MainThreadQueue::Post([&ran, i] { ran.push_back(i); });
        }
    });
    // Joining first means all three posts are complete, so an empty `ran` shows that posting alone
    // runs nothing. The actions then run inside RunFrames, which lets `ran` do without a lock.
    poster.join();
    EXPECT_TRUE(ran.empty());
    RunFrames(1);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
}

TEST_F(ServicesTest, ReachabilityIsTheForcedAnswerElseTheProbesAskedEachTime) {
    using R = NetworkReachability;
    EXPECT_EQ(Application::internetReachability(), R::ReachableViaLocalAreaNetwork)
        << "no probe, nothing forced";
    R machine = R::NotReachable;
    // The probe holds a reference to `machine`, so changing the variable changes the next answer
    // unless an earlier one was cached.
    Application::SetReachabilityProbe([&machine] { return machine; });
    EXPECT_EQ(Application::internetReachability(), R::NotReachable);
    machine = R::ReachableViaCarrierDataNetwork;
    EXPECT_EQ(Application::internetReachability(), R::ReachableViaCarrierDataNetwork);
    Application::ForceReachability(R::NotReachable);
    EXPECT_EQ(Application::internetReachability(), R::NotReachable);
    Application::Reset();
    EXPECT_EQ(Application::internetReachability(), R::ReachableViaCarrierDataNetwork)
        << "a fresh start forces nothing";
    // Reset keeps the probe, as the check above shows, so it must be removed by hand before
    // `machine` goes out of scope.
    Application::SetReachabilityProbe(nullptr);
}

}  // namespace

namespace {

using namespace engine;
namespace fs = std::filesystem;

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class RegularFileTest : public ::testing::Test {
protected:
    RegularFileTest() {
        fs::remove_all(dir);
        fs::create_directories(dir / "folder");
        std::ofstream(dir / "old.png") << "the earlier file";
        fs::create_symlink(dir / "old.png", dir / "link.png");
        ::mkfifo((dir / "pipe").c_str(), 0600);
    }
    ~RegularFileTest() override { fs::remove_all(dir); }

    fs::path dir = fs::temp_directory_path() / ("zembrit-regular-" + std::to_string(getpid()));
};

TEST_F(RegularFileTest, WhatIsWrittenWholeReplacesAFileAtOnceAndGoesStraightIntoADevice) {
    struct Case {
        const char* what;
        fs::path path;
        const char* why;
        fs::path holds;  // where the bytes are read back; empty: nowhere
    };
    const Case cases[] = {
        {"a new file", dir / "new.png", "", dir / "new.png"},
        {"over an earlier file", dir / "old.png", "", dir / "old.png"},
        {"through a link, which stays one", dir / "link.png", "", dir / "old.png"},
        {"into a device", "/dev/null", "", {}},
        {"into a pipe nobody reads, without waiting",
         dir / "pipe",
         "No such device or address",
         {}},
        {"over a folder", dir / "folder", "Is a directory", {}},
        {"into a missing folder", dir / "missing" / "x.png", "No such file or directory", {}},
        {"into a full device", "/dev/full", "No space left on device", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RegularFile::WriteWhole(c.path, "new bytes"), c.why);
        if (!c.holds.empty()) {
            EXPECT_EQ(Contents(c.holds), "new bytes");
        }
    }
    EXPECT_TRUE(fs::is_symlink(dir / "link.png"));
    // folder, old.png, link.png, pipe and new.png
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 5) << "nothing else left beside";
}

TEST_F(RegularFileTest, WhatIsWrittenNewNeverTakesANameThatIsTaken) {
    fs::create_symlink(dir / "gone.png", dir / "dangling.png");
    struct Case {
        const char* what;
        fs::path path;
        const char* why;
        const char* holds;  // what the path reads as afterwards; nothing: not a file
    };
    const Case cases[] = {
        {"a new name", dir / "new.png", "", "new bytes"},
        {"an earlier file", dir / "old.png", "File exists", "the earlier file"},
        {"a link to it", dir / "link.png", "File exists", "the earlier file"},
        {"a link to nowhere", dir / "dangling.png", "File exists", nullptr},
        {"a folder", dir / "folder", "File exists", nullptr},
        {"a pipe nobody reads, without waiting", dir / "pipe", "File exists", nullptr},
        {"in a missing folder", dir / "missing" / "x.png", "No such file or directory", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RegularFile::WriteNew(c.path, "new bytes"), c.why);
        if (c.holds) {
            EXPECT_EQ(Contents(c.path), c.holds);
        }
    }
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.png"));
    EXPECT_FALSE(fs::exists(dir / "gone.png")) << "nothing written through the link";
    // folder, old.png, link.png, pipe, dangling.png and new.png
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 6) << "nothing else left beside";
}

TEST_F(RegularFileTest, ANumberedFileTakesTheFirstFreeNumberInAFolderMadeForIt) {
    const fs::path shelf = dir / "shelf" / "pictures";
    std::string why;
    EXPECT_EQ(NumberedFile::Write(shelf, "card", ".png", "one", why), shelf / "card-1.png") << why;
    fs::create_directories(shelf / "card-2.png");
    fs::create_symlink(shelf / "nowhere", shelf / "card-3.png");
    std::ofstream(shelf / "card-5.png") << "kept";
    struct Case {
        const char* bytes;
        const char* name;
    };
    // Past a folder and a link to nowhere at their names; the gap before a taken name is used.
    for (const Case& c : {Case{"four", "card-4.png"}, Case{"six", "card-6.png"}}) {
        EXPECT_EQ(NumberedFile::Write(shelf, "card", ".png", c.bytes, why), shelf / c.name) << why;
        EXPECT_EQ(Contents(shelf / c.name), c.bytes);
    }
    EXPECT_EQ(Contents(shelf / "card-1.png"), "one");
    EXPECT_EQ(Contents(shelf / "card-5.png"), "kept");
    EXPECT_EQ(std::distance(fs::directory_iterator(shelf), {}), 6) << "nothing else left beside";

    EXPECT_EQ(NumberedFile::Write(dir / "old.png" / "pictures", "card", ".png", "x", why),
              fs::path());
    EXPECT_FALSE(why.empty()) << "a file where its folder should be";
}

TEST_F(RegularFileTest, OnlyARegularFileOpensForReadingAndNothingElseIsWaitedOn) {
    fs::create_symlink(dir / "pipe", dir / "link to pipe");
    struct Case {
        fs::path path;
        bool opens;
        const char* why;
    };
    for (const Case& c : {Case{dir / "old.png", true, ""}, Case{dir / "link.png", true, ""},
                          Case{dir / "pipe", false, "not a regular file"},
                          Case{dir / "link to pipe", false, "not a regular file"},
                          Case{"/dev/zero", false, "not a regular file"},
                          Case{dir / "folder", false, "Is a directory"},
                          Case{dir / "missing", false, "No such file or directory"}}) {
        SCOPED_TRACE(c.path.string());
        RegularFile file = RegularFile::Open(c.path);
        EXPECT_EQ(file.isOpen(), c.opens);
        EXPECT_EQ(file.error(), c.why);
        EXPECT_EQ(file.missing(), c.path == dir / "missing");
    }
    RegularFile file = RegularFile::Open(dir / "old.png");
    std::string bytes(64, '\0');
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    EXPECT_EQ(bytes, "the earlier file");
    EXPECT_EQ(file.size(), bytes.size());
}

}  // namespace
