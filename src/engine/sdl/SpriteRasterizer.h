#pragma once

#include <string>

#include "engine/sdl/SdlFree.h"

namespace engine {

class SpriteAsset;

// Turns a sprite file into pixels at the size it is drawn, filling that size on both axes (a
// widget may stretch its sprite). A large SVG is drawn in horizontal bands at once on several
// threads: a full-screen background is most of a cold start.
class SpriteRasterizer {
public:
    static constexpr int kMaxBands = 8;
    // The largest picture drawn, on either side (64 MB at most): room for a full 4K screen.
    static constexpr int kMaxSide = 4096;

    // The sprite at `width` x `height` pixels in ARGB8888, or nothing (SDL_GetError says why):
    //   width or height below 1 or above kMaxSide     nothing
    //   a PNG stored above kMaxSide on a side         nothing, left undecoded
    //   an SVG without <svg ...>                      nothing
    // `maxBands` caps the bands an SVG is split into (1: one pass).
    static SurfacePtr Rasterize(const SpriteAsset& sprite, int width, int height,
                                int maxBands = kMaxBands);

private:
    static SurfacePtr RasterizeSvg(const SpriteAsset& sprite, int width, int height, int maxBands);
    static SurfacePtr RasterizePng(const SpriteAsset& sprite, int width, int height);
};

}  // namespace engine
