/*
 * Checks which asset folder and which cache folder are chosen, running tables of cases against the
 * real file system and environment. An asset case builds a scratch prefix, passes its bin folder
 * to the lookup and compares the path that comes back. A cache case swaps two environment
 * variables for as long as it runs. Both helpers undo their change in the destructor, so a case
 * leaves nothing to the next one even after a failed expectation. The environment belongs to the
 * whole process, so cache cases must not run in parallel threads.
 */
#include "engine/sdl/SdlFolders.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable (or unsets it, for nothing) until it goes out of scope.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<std::string>& value) : m_Name(name) {
        if (const char* old = std::getenv(name)) {
            // Copied before Set runs, because the text getenv points at may change once the
            // variable is set again.
            m_Old = old;
        }
        Set(value);
    }
    ~ScopedVariable() { Set(m_Old); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void Set(const std::optional<std::string>& value) {
        // Nothing and an empty string differ here: nothing unsets the variable, while "" leaves it
        // set but empty, which the cache cases test separately.
        value ? setenv(m_Name, value->c_str(), 1) : unsetenv(m_Name);
    }

    // Kept as a pointer, so the name must outlive this object; the string literals passed here do.
    const char* m_Name;
    // Stays empty if the variable was not set, which makes the destructor unset it again.
    std::optional<std::string> m_Old;
};

// A prefix of its own for each process and case, removed afterwards: bin/ for the executable, and
// whatever the case puts beside it.
class ScratchPrefix {
public:
    explicit ScratchPrefix(int number)
        : m_Root(fs::temp_directory_path() /
                 ("zembrit-folders-" + std::to_string(getpid()) + "-" + std::to_string(number))) {
        // The bin folder must exist before AddFile("bin/assets"), as an output stream creates no
        // parent folders.
        fs::create_directories(m_Root / "bin");
    }
    ~ScratchPrefix() { fs::remove_all(m_Root); }
    ScratchPrefix(const ScratchPrefix&) = delete;
    ScratchPrefix& operator=(const ScratchPrefix&) = delete;

    void AddFolder(const fs::path& path) { fs::create_directories(m_Root / path); }
    // The temporary stream is closed at the end of the statement, so the file is on disk when this
    // returns.
    void AddFile(const fs::path& path) { std::ofstream(m_Root / path) << "not a folder"; }
    const fs::path& root() const { return m_Root; }

private:
    fs::path m_Root;
};

TEST(SdlFoldersTest, TheAssetsAreBesideTheExecutableElseInTheShareFolderOfItsPrefix) {
    enum class Beside { None, Folder, File };
    struct Case {
        const char* what;
        Beside beside;
        const char* share;
        const char* expected;
    };
    // Expected paths are relative to the scratch prefix. With share/other present and the program
    // named zembrit, nothing matches, so the answer is bin/assets although that folder does not
    // exist.
    const Case cases[] = {
        {"a build tree", Beside::Folder, nullptr, "bin/assets"},
        {"an installed copy", Beside::None, "zembrit", "share/zembrit"},
        {"a build tree wins over the prefix", Beside::Folder, "zembrit", "bin/assets"},
        {"a file named assets is no asset folder", Beside::File, "zembrit", "share/zembrit"},
        {"another program's share folder is not ours", Beside::None, "other", "bin/assets"},
        {"neither: beside, so a failed load names it", Beside::None, nullptr, "bin/assets"},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchPrefix prefix(number++);
        if (c.beside == Beside::Folder) {
            prefix.AddFolder("bin/assets");
        } else if (c.beside == Beside::File) {
            prefix.AddFile("bin/assets");
        }
        if (c.share) {
            prefix.AddFolder(fs::path("share") / c.share);
        }
        // SDL names the executable's folder with a separator at its end.
        for (const fs::path& base : {prefix.root() / "bin", prefix.root() / "bin/"}) {
            // Paths compare element by element without a look at the disk, so an answer spelled
            // bin/../share/zembrit would fail even though it leads to the same folder.
            EXPECT_EQ(SdlFolders::AssetsFor(base, "zembrit"), prefix.root() / c.expected) << base;
        }
    }
}

TEST(SdlFoldersTest, AProgramOfTheBuildTreeFindsTheBuildsAssets) {
    // Compares the folders the two paths lead to, so a different spelling or a symbolic link does
    // not matter.
    EXPECT_TRUE(fs::equivalent(SdlFolders::Assets("zembrit"), ZEMBRIT_TEST_ASSETS));
}

TEST(SdlFoldersTest, TheCacheFolderFollowsXdgAndNeverFallsBackToTheWorkingFolder) {
#if !defined(__unix__) || defined(__ANDROID__)
    GTEST_SKIP() << "XDG folders only";
#endif
    struct Case {
        const char* what;
        std::optional<std::string> cacheHome, home;
        fs::path expected;
    };
    // An empty expected path means that no cache folder is available.
    const Case cases[] = {
        {"XDG_CACHE_HOME first", "/data/cache", "/home/ann", "/data/cache/zembrit"},
        {"else ~/.cache", std::nullopt, "/home/ann", "/home/ann/.cache/zembrit"},
        {"a relative XDG_CACHE_HOME is ignored", "cache", "/home/ann", "/home/ann/.cache/zembrit"},
        {"an empty XDG_CACHE_HOME is ignored", "", "/home/ann", "/home/ann/.cache/zembrit"},
        {"no home at all", std::nullopt, std::nullopt, ""},
        {"a relative home is none", std::nullopt, "ann", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both variables are replaced in each case, so the settings of whoever runs the tests
        // cannot decide a result.
        ScopedVariable cacheHome("XDG_CACHE_HOME", c.cacheHome);
        ScopedVariable home("HOME", c.home);
        // The names go in capitalised and the expected folder is lower case, so the lowering is
        // tested too.
        EXPECT_EQ(SdlFolders::Cache("Zembrit", "Zembrit"), c.expected);
    }
}

}  // namespace
}  // namespace engine
