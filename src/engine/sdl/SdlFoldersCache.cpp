// Where a platform keeps no rule of its own for caches: a folder in the preferences folder.

#include <SDL.h>

#include "engine/sdl/SdlFolders.h"

namespace engine {

std::filesystem::path SdlFolders::Cache(const std::string& organisation,
                                        const std::string& application) {
    char* preferences = SDL_GetPrefPath(organisation.c_str(), application.c_str());
    std::filesystem::path folder = preferences ? std::filesystem::path(preferences) / "cache" : "";
    SDL_free(preferences);
    return folder;
}

}  // namespace engine
