// The browser calls each frame through emscripten's main loop; the program's main returns.

#include "engine/sdl/FrameLoop.h"

#include <SDL.h>
#include <emscripten.h>

#include <memory>

namespace {
struct Frames {
    std::function<bool()> frame;
    std::function<void()> finish;
    engine::FrameLoop::Script script;
};
std::unique_ptr<Frames> g_Frames;

// clang-format off
EM_JS(void, WatchPageHiding, (), {
    // Chromium and Firefox say `visibilitychange` before a page goes; Safari at times only
    // `pagehide`.
    var hidden = function() { Module["_zembrit_page_hidden"](); };
    document.addEventListener("visibilitychange", function() {
        if (document.hidden) {
            hidden();
        }
    });
    window.addEventListener("pagehide", hidden);
    Module["zembritScript"] = function(text) {
        return Module["ccall"]("zembrit_script", "string", ["string"], [text]);
    };
});

EM_JS(void, TellPageFramesStopped, (), {
    delete Module["zembritScript"];
    if (Module["onFramesStopped"]) {
        Module["onFramesStopped"]();
    }
});
// clang-format on

void Step() {
    if (!g_Frames || g_Frames->frame()) {
        return;
    }
    emscripten_cancel_main_loop();
    // What the frames hold goes after `finish`, as on the desktop.
    std::unique_ptr<Frames> ended = std::move(g_Frames);
    ended->finish();
    ended.reset();
    TellPageFramesStopped();
}

// Any SDL event ends a rest (FrameWait): the world's next due time may have moved.
void WakeFrames() {
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void zembrit_page_hidden() {
    SDL_Event away{};
    away.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&away);
    Step();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* zembrit_script(const char* text) {
    static std::string printed;
    printed = g_Frames ? g_Frames->script(text) : "1\nthe game has stopped\n";
    WakeFrames();
    return printed.c_str();
}

namespace engine {

void FrameLoop::Run(std::function<bool()> frame, std::function<void()> finish, Script script) {
    g_Frames =
        std::make_unique<Frames>(Frames{std::move(frame), std::move(finish), std::move(script)});
    WatchPageHiding();
    // 0 frames a second: the browser's own pace (requestAnimationFrame); and this returns.
    emscripten_set_main_loop(Step, 0, false);
}

}  // namespace engine
