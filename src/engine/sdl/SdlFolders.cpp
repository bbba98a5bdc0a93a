#include "engine/sdl/SdlFolders.h"

#include <SDL.h>

namespace engine {

namespace {
// SDL's answer as a path, its buffer freed; `fallback` when it has none.
std::filesystem::path Taken(char* folder, std::filesystem::path fallback) {
    std::filesystem::path taken = folder ? std::filesystem::path(folder) : std::move(fallback);
    SDL_free(folder);
    return taken;
}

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
    // Resolved as text, without following links: base /usr/bin/ and application "game" give
    // /usr/share/game.
    std::filesystem::path installed = (base / ".." / "share" / application).lexically_normal();
    // With an error code the checks don't throw: a folder that cannot be examined counts as
    // absent.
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

}  // namespace engine
