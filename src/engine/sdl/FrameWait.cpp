// The program's own thread sleeps, in SDL's waits.

#include "engine/sdl/FrameWait.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Rounded up, so a sleep ends a little late rather than early.
int Milliseconds(double seconds) {
    return static_cast<int>(
        std::min(std::ceil(seconds * 1000), static_cast<double>(std::numeric_limits<int>::max())));
}
}  // namespace

void FrameWait::Sleep(double seconds) {
    SDL_Delay(static_cast<Uint32>(Milliseconds(seconds)));
}

void FrameWait::UntilEvent(double seconds) {
    if (std::isinf(seconds)) {
        SDL_WaitEvent(nullptr);
    } else if (seconds > 0) {
        SDL_WaitEventTimeout(nullptr, Milliseconds(seconds));
    }
}

}  // namespace engine
