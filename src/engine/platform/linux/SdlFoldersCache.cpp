// The freedesktop rule for caches: $XDG_CACHE_HOME/<application in lower case>, by default under
// ~/.cache.

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/sdl/SdlFolders.h"

namespace engine {

namespace {
// An absolute path from the environment; empty when unset or relative (XDG ignores those).
std::filesystem::path AbsoluteFrom(const char* variable) {
    const char* value = std::getenv(variable);
    std::filesystem::path path = value ? value : "";
    return path.is_absolute() ? path : std::filesystem::path();
}
}  // namespace

std::filesystem::path SdlFolders::Cache(const std::string&, const std::string& application) {
    std::filesystem::path home = AbsoluteFrom("XDG_CACHE_HOME");
    if (home.empty()) {
        std::filesystem::path user = AbsoluteFrom("HOME");
        if (user.empty()) {
            return {};
        }
        home = user / ".cache";
    }
    std::string folder = application;
    std::transform(folder.begin(), folder.end(), folder.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return home / folder;
}

}  // namespace engine
