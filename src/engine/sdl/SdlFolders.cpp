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

std::filesystem::path SdlFolders::Preferences(const std::string& organisation,
                                              const std::string& application) {
    return Taken(SDL_GetPrefPath(organisation.c_str(), application.c_str()),
                 std::filesystem::current_path());
}

}  // namespace engine
