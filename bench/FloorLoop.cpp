// The floor under the game's idle window: the naive loop of an SDL program, a 450x800 window
// polled, cleared and presented at 60 frames a second, paced with SDL_Delay, for SECONDS seconds.
// It opens its window and renderer as the game does, and prints the renderer's name.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {
constexpr int kWidth = 450;
constexpr int kHeight = 800;
constexpr Uint64 kFrameRate = 60;

int Fail(const char* what) {
    std::fprintf(stderr, "zembrit_floor_loop: %s: %s\n", what, SDL_GetError());
    return 1;
}

SDL_Renderer* MakeRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    return renderer ? renderer : SDL_CreateRenderer(window, -1, 0);
}

// False once the window has been asked to close.
bool PollAll() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            return false;
        }
    }
    return true;
}

// Sleeps until `due` (SDL_GetTicks64 milliseconds); a late frame does not sleep.
void WaitUntil(Uint64 due) {
    Uint64 now = SDL_GetTicks64();
    if (now < due) {
        SDL_Delay(static_cast<Uint32>(due - now));
    }
}

void Loop(SDL_Renderer* renderer, Uint64 seconds) {
    const Uint64 start = SDL_GetTicks64();
    for (Uint64 frame = 1; frame <= seconds * kFrameRate && PollAll(); ++frame) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        WaitUntil(start + frame * 1000 / kFrameRate);
    }
}

int Run(SDL_Window* window, Uint64 seconds) {
    SDL_Renderer* renderer = MakeRenderer(window);
    if (!renderer) {
        return Fail("cannot draw in the window");
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        std::printf("renderer %s\n", info.name);
        std::fflush(stdout);
    }
    Loop(renderer, seconds);
    SDL_DestroyRenderer(renderer);
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    long seconds = argc == 2 ? std::strtol(argv[1], nullptr, 10) : 0;
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: zembrit_floor_loop SECONDS\n");
        return 1;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return Fail("SDL cannot start");
    }
    SDL_Window* window =
        SDL_CreateWindow("Zembrit floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                         kHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    int status = window ? Run(window, static_cast<Uint64>(seconds)) : Fail("cannot open a window");
    if (window) {
        SDL_DestroyWindow(window);
    }
    SDL_Quit();
    return status;
}
