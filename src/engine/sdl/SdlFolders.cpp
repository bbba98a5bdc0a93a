#include "engine/sdl/SdlFolders.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace engine {

namespace {
// SDL's answer as a path, its buffer freed; `fallback` when it has none.
std::filesystem::path Taken(char* folder, std::filesystem::path fallback) {
    std::filesystem::path taken = folder ? std::filesystem::path(folder) : std::move(fallback);
    SDL_free(folder);
    return taken;
}

#if defined(__unix__) && !defined(__ANDROID__)
// An absolute path from the environment; empty when unset or relative (XDG ignores those).
std::filesystem::path AbsoluteFrom(const char* variable) {
    const char* value = std::getenv(variable);
    std::filesystem::path path = value ? value : "";
    return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path XdgCache(std::string application) {
    std::filesystem::path home = AbsoluteFrom("XDG_CACHE_HOME");
    if (home.empty()) {
        std::filesystem::path user = AbsoluteFrom("HOME");
        if (user.empty()) {
            return {};
        }
        home = user / ".cache";
    }
    std::transform(application.begin(), application.end(), application.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return home / application;
}
#endif
}  // namespace

std::filesystem::path SdlFolders::Base() {
    return Taken(SDL_GetBasePath(), std::filesystem::current_path());
}

std::filesystem::path SdlFolders::Assets(const std::string& application) {
    return AssetsFor(Base(), application);
}

std::filesystem::path SdlFolders::AssetsFor(const std::filesystem::path& base,
                                            const std::string& application) {
    std::filesystem::path beside = base / "assets";
    std::filesystem::path installed = (base / ".." / "share" / application).lexically_normal();
    std::error_code unreadable;
    if (!std::filesystem::is_directory(beside, unreadable) &&
        std::filesystem::is_directory(installed, unreadable)) {
        return installed;
    }
    return beside;
}

std::filesystem::path SdlFolders::Preferences(const std::string& organisation,
                                              const std::string& application, std::string& why) {
    std::filesystem::path folder =
        Taken(SDL_GetPrefPath(organisation.c_str(), application.c_str()), {});
    why = folder.empty() ? SDL_GetError() : "";
    return folder;
}

std::filesystem::path SdlFolders::Cache([[maybe_unused]] const std::string& organisation,
                                        const std::string& application) {
#if defined(__unix__) && !defined(__ANDROID__)
    return XdgCache(application);
#else
    std::filesystem::path preferences =
        Taken(SDL_GetPrefPath(organisation.c_str(), application.c_str()), {});
    return preferences.empty() ? preferences : preferences / "cache";
#endif
}

}  // namespace engine
