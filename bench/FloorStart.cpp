// The floor under the game's start: SDL and SDL2_ttf up, one line of DejaVu Sans drawn into a
// 720x1280 software surface, and out. What the game's start costs beyond this is the game's own.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

namespace {
constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr int kPixelSize = 40;
constexpr const char* kLine = "Chơi ngay";

int Fail(const char* what) {
    std::fprintf(stderr, "zembrit_floor_start: %s: %s\n", what, SDL_GetError());
    return 1;
}

// One line drawn as the game draws text: a blended glyph surface, as a texture, on the canvas.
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
    SDL_RenderCopy(renderer, texture, nullptr, &at);
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(texture);
    return 0;
}

int DrawOn(SDL_Surface* canvas) {
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(canvas);
    if (!renderer) {
        return Fail("cannot draw offscreen");
    }
    TTF_Font* font = TTF_OpenFont(ZEMBRIT_FLOOR_FONT, kPixelSize);
    int status = font ? DrawLine(renderer, font) : Fail("cannot open " ZEMBRIT_FLOOR_FONT);
    if (font) {
        TTF_CloseFont(font);
    }
    SDL_DestroyRenderer(renderer);
    return status;
}
}  // namespace

int main(int, char**) {
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        return Fail("SDL cannot start");
    }
    SDL_Surface* canvas =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    int status = canvas ? DrawOn(canvas) : Fail("cannot make the surface");
    SDL_FreeSurface(canvas);
    TTF_Quit();
    SDL_Quit();
    return status;
}
