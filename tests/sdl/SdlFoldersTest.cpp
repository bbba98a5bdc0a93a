#include "engine/sdl/SdlFolders.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>

#include "support/ScopedVariable.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::ScopedVariable;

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

TEST(SdlFoldersTest, ThePicturesFolderFollowsXdgAndTheUsersOwnFolders) {
#if !defined(__unix__) || defined(__ANDROID__)
    GTEST_SKIP() << "XDG folders only";
#endif
    ScratchPrefix scratch(100);
    const fs::path home = scratch.root() / "home";
    const fs::path config = scratch.root() / "config";
    // Where user-dirs.dirs is written: none, or the config folder given or the home's default.
    enum class Dirs { None, InConfigHome, InHomeConfig };
    struct Case {
        const char* what;
        std::optional<std::string> picturesDir, configHome;
        Dirs dirs;
        const char* lines;
        bool withHome;
        fs::path expected;
    };
    const Case cases[] = {
        {"XDG_PICTURES_DIR first", "/data/pictures", config.string(), Dirs::InConfigHome,
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", true, "/data/pictures"},
        {"the user's folders under the home", std::nullopt, config.string(), Dirs::InConfigHome,
         "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         true, home / "Bilder"},
        {"in ~/.config without XDG_CONFIG_HOME, an absolute folder", std::nullopt, std::nullopt,
         Dirs::InHomeConfig, "  XDG_PICTURES_DIR=\"/srv/photos\"\r\n", true, "/srv/photos"},
        {"a relative XDG_PICTURES_DIR is ignored", "pictures", config.string(), Dirs::InConfigHome,
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", true, home / "Bilder"},
        {"the home itself", std::nullopt, config.string(), Dirs::InConfigHome,
         "XDG_PICTURES_DIR=\"$HOME\"\n", true, home},
        {"a commented entry, another variable: ~/Pictures", std::nullopt, config.string(),
         Dirs::InConfigHome, "#XDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_PICTURES_DIR=\"$HOMER/x\"\n",
         true, home / "Pictures"},
        {"no entry for pictures", std::nullopt, config.string(), Dirs::InConfigHome,
         "XDG_MUSIC_DIR=\"$HOME/Musik\"\n", true, home / "Pictures"},
        {"neither", std::nullopt, config.string(), Dirs::None, "", true, home / "Pictures"},
        {"no home at all", std::nullopt, std::nullopt, Dirs::None, "", false, ""},
        {"no home, but XDG_PICTURES_DIR", "/data/pictures", std::nullopt, Dirs::None, "", false,
         "/data/pictures"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(home);
        fs::remove_all(config);
        if (c.dirs != Dirs::None) {
            const fs::path folder = c.dirs == Dirs::InConfigHome ? config : home / ".config";
            fs::create_directories(folder);
            std::ofstream(folder / "user-dirs.dirs", std::ios::binary) << c.lines;
        }
        ScopedVariable picturesDir("XDG_PICTURES_DIR", c.picturesDir);
        ScopedVariable configHome("XDG_CONFIG_HOME", c.configHome);
        ScopedVariable homeVariable("HOME",
                                    c.withHome ? std::optional(home.string()) : std::nullopt);
        EXPECT_EQ(SdlFolders::Pictures(), c.expected);
    }
}

}  // namespace
}  // namespace engine
