#pragma once

#include <cstdlib>

#include "engine/sdl/SdlPlatform.h"

namespace engine::test {

// Options for a real window run on SDL's dummy video and sound drivers, with the build's fonts:
// no display or sound card needed.
inline SdlOptions DummyWindowOptions() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlOptions options;
    options.fontDir = ZEMBRIT_TEST_ASSETS "/Fonts";
    return options;
}

}  // namespace engine::test
