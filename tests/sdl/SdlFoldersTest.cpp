#include "engine/sdl/SdlFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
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
            m_Old = old;
        }
        Set(value);
    }
    ~ScopedVariable() { Set(m_Old); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void Set(const std::optional<std::string>& value) {
        value ? setenv(m_Name, value->c_str(), 1) : unsetenv(m_Name);
    }

    const char* m_Name;
    std::optional<std::string> m_Old;
};

TEST(SdlFoldersTest, TheCacheFolderFollowsXdgAndNeverFallsBackToTheWorkingFolder) {
#if !defined(__unix__) || defined(__ANDROID__)
    GTEST_SKIP() << "XDG folders only";
#endif
    struct Case {
        const char* what;
        std::optional<std::string> cacheHome, home;
        fs::path expected;
    };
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
        ScopedVariable cacheHome("XDG_CACHE_HOME", c.cacheHome);
        ScopedVariable home("HOME", c.home);
        EXPECT_EQ(SdlFolders::Cache("Zembrit", "Zembrit"), c.expected);
    }
}

}  // namespace
}  // namespace engine
