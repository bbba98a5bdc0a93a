#pragma once

#include <cstdint>
#include <string>

#include "engine/sdl/SdlFree.h"

namespace engine {

class SpriteAsset;

// Turns a sprite file into pixels at the size it is drawn, filling that size on both axes (a
// widget may stretch its sprite). An SVG is drawn whole in one pass: SDL_image parses the file at
// every call, so a picture split into bands would be parsed once a band. Several sprites are
// drawn at once on several threads (SpriteTextureCache).
class SpriteRasterizer {
public:
    // The largest picture drawn, on either side (64 MB at most): room for a full 4K screen.
    static constexpr int kMaxSide = 4096;

    // The sprite at `width` x `height` pixels in ARGB8888, or nothing (SDL_GetError says why):
    //   width or height below 1 or above kMaxSide     nothing
    //   a PNG stored above kMaxSide on a side         nothing, left undecoded
    //   an SVG without <svg ...>                      nothing
    static SurfacePtr Rasterize(const SpriteAsset& sprite, int width, int height);
    // Whether the sprite may be drawn at `width` x `height`; if not, SDL_GetError says why.
    static bool Fits(const SpriteAsset& sprite, int width, int height);
    // SVG texts handed to SDL_image's parser so far, on every thread.
    static uint64_t svgParses();

private:
    static SurfacePtr RasterizeSvg(const SpriteAsset& sprite, int width, int height);
    static SurfacePtr RasterizePng(const SpriteAsset& sprite, int width, int height);
};

}  // namespace engine
