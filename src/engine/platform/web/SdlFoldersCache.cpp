// A page keeps no raster cache: its files live in memory until copied to the browser's storage,
// and drawn sprites would make every copy and every start's read of the profile's folder heavier.
// Tried in IndexedDB: some 35 MB on a 1082x2402 phone, 0.2 s off a second visit and as much onto
// a first, and those 35 MB held in the tab's memory throughout.

#include "engine/sdl/SdlFolders.h"

namespace engine {

std::filesystem::path SdlFolders::Cache(const std::string&, const std::string&) {
    return {};
}

}  // namespace engine
