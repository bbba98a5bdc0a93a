// The floor under the game's start: what a bare SDL program does to show one line of text.
//
//   zembrit_floor_start            SDL's video on its offscreen driver, a 720x1280 window there,
//                                  its software renderer, SDL2_ttf, one line of DejaVu Sans
//                                  drawn and presented, and out: under the offscreen start
//   zembrit_floor_start --window   the same in a 450x800 window on the display SDL finds, with the
//                                  renderer the game asks for, and the audio device opened as the
//                                  game opens it: under the windowed start with sound
//
// What the game's start costs beyond this is the game's own.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>

namespace {
constexpr int kPixelSize = 40;
constexpr const char* kLine = "Chơi ngay";
// The game's sound device: 44.1 kHz stereo, 1 024 frames a chunk.
constexpr int kRate = 44100;
constexpr Uint8 kChannels = 2;
constexpr Uint16 kChunkFrames = 1024;

struct Shape {
    const char* videoDriver;  // nullptr: the one SDL finds
    int width;
    int height;
    Uint32 renderer;
    bool sound;
};
constexpr Shape kOffscreen{"dummy", 720, 1280, SDL_RENDERER_SOFTWARE, false};
constexpr Shape kWindow{nullptr, 450, 800, SDL_RENDERER_ACCELERATED, true};

int Fail(const char* what) {
    std::fprintf(stderr, "zembrit_floor_start: %s: %s\n", what, SDL_GetError());
    return 1;
}

// One line drawn as the game draws text: a blended glyph surface, as a texture, presented.
int DrawLine(SDL_Renderer* renderer, TTF_Font* font) {
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, kLine, SDL_Color{255, 255, 255, 255});
    if (!glyphs) {
        return Fail("cannot draw the line");
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, glyphs);
    SDL_Rect at{0, 0, glyphs->w, glyphs->h};
    SDL_FreeSurface(glyphs);
    if (!texture) {
        return Fail("cannot make the line's texture");
    }
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &at);
    SDL_RenderPresent(renderer);
    SDL_DestroyTexture(texture);
    return 0;
}

// The game's renderer: the one asked for, else any SDL has.
SDL_Renderer* MakeRenderer(SDL_Window* window, Uint32 flags) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    return renderer ? renderer : SDL_CreateRenderer(window, -1, 0);
}

int DrawIn(SDL_Window* window, const Shape& shape) {
    SDL_Renderer* renderer = MakeRenderer(window, shape.renderer);
    if (!renderer) {
        return Fail("cannot draw in the window");
    }
    TTF_Font* font = TTF_OpenFont(ZEMBRIT_FLOOR_FONT, kPixelSize);
    int status = font ? DrawLine(renderer, font) : Fail("cannot open " ZEMBRIT_FLOOR_FONT);
    if (font) {
        TTF_CloseFont(font);
    }
    SDL_DestroyRenderer(renderer);
    return status;
}

int OpenSound() {
    SDL_AudioSpec wanted{};
    wanted.freq = kRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kChannels;
    wanted.samples = kChunkFrames;
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        return Fail("cannot open the sound device");
    }
    SDL_PauseAudioDevice(device, 0);
    SDL_CloseAudioDevice(device);
    return 0;
}

int Show(const Shape& shape) {
    // Over whatever the environment asks for: the offscreen floor never opens a display.
    if (shape.videoDriver) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, shape.videoDriver, SDL_HINT_OVERRIDE);
    }
    Uint32 systems = SDL_INIT_VIDEO | (shape.sound ? SDL_INIT_AUDIO : 0);
    if (SDL_Init(systems) != 0 || TTF_Init() != 0) {
        return Fail("SDL cannot start");
    }
    SDL_Window* window = SDL_CreateWindow("zembrit_floor_start", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, shape.width, shape.height, 0);
    int status = window ? DrawIn(window, shape) : Fail("cannot open the window");
    if (status == 0 && shape.sound) {
        status = OpenSound();
    }
    if (window) {
        SDL_DestroyWindow(window);
    }
    TTF_Quit();
    SDL_Quit();
    return status;
}
}  // namespace

int main(int argc, char** argv) {
    bool window = argc > 1 && std::strcmp(argv[1], "--window") == 0;
    return Show(window ? kWindow : kOffscreen);
}
