// Where a platform keeps no rule of its own for pictures: a folder in the home folder.

#include <cstdlib>

#include "engine/sdl/SdlFolders.h"

namespace engine {

std::filesystem::path SdlFolders::Pictures() {
    const char* home = std::getenv("HOME");
    std::filesystem::path folder = home ? home : "";
    return folder.is_absolute() ? folder / "Pictures" : std::filesystem::path();
}

}  // namespace engine
