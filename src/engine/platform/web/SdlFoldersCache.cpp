// A page keeps no raster cache: its files live in memory until copied to the browser's storage,
// and drawn sprites would make every copy and every start's read of the profile's folder heavier.

#include "engine/sdl/SdlFolders.h"

namespace engine {

std::filesystem::path SdlFolders::Cache(const std::string&, const std::string&) {
    return {};
}

}  // namespace engine
