// A page never sleeps: a world at rest pauses emscripten's main loop (FrameLoop) instead, and SDL,
// which hears the page's input, resizing and visibility, resumes it with its next event.

#include "engine/sdl/FrameWait.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <cmath>

namespace engine {

namespace {
// The browser's display frame: a shorter rest is over by the next frame anyway.
constexpr double kDisplayFrame = 1.0 / 60;
// The frames are paused for a rest; only then are they resumed.
bool g_bResting = false;
// The timer ending the current rest; 0 when none runs.
long g_RestTimer = 0;

void EndRest() {
    if (g_RestTimer != 0) {
        emscripten_clear_timeout(g_RestTimer);
        g_RestTimer = 0;
    }
    if (g_bResting) {
        g_bResting = false;
        emscripten_resume_main_loop();
    }
}

void RestOver(void*) {
    g_RestTimer = 0;
    EndRest();
}

// clang-format off
// A script's frames run without the browser's loop: there is nothing to pause then.
EM_JS(bool, BrowserCallsFrames, (), {
    return !!Browser.mainLoop.func;
});
// clang-format on

int EndRestOnEvent(void*, SDL_Event*) {
    EndRest();
    return 0;
}
}  // namespace

void FrameWait::Sleep(double) {}

void FrameWait::UntilEvent(double seconds) {
    static const bool watching = (SDL_AddEventWatch(EndRestOnEvent, nullptr), true);
    if (!watching || seconds < kDisplayFrame || !BrowserCallsFrames()) {
        return;
    }
    emscripten_pause_main_loop();
    g_bResting = true;
    if (!std::isinf(seconds)) {
        g_RestTimer = emscripten_set_timeout(RestOver, seconds * 1000, nullptr);
    }
}

}  // namespace engine
