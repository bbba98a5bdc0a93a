// The page's script (web/zembrit-runtime.js) copies the profile's folder to IndexedDB.

#include "engine/services/LastingFiles.h"

#include <emscripten.h>

namespace {
// clang-format off
EM_JS(void, PersistProfile, (), {
    if (Module["zembritPersist"]) {
        Module["zembritPersist"]();
    }
});
// clang-format on
}  // namespace

namespace engine {

void LastingFiles::Written() {
    PersistProfile();
}

}  // namespace engine
