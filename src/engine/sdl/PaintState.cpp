/*
 * Turns design rectangles into whole pixels and textures into tinted, clipped draw commands, using
 * the mappings, shade and clip held in the state.
 */
#include "engine/sdl/PaintState.h"

#include <cmath>

namespace engine {

namespace {
SDL_Rect Round(const Rect& pixels) {
    int left = static_cast<int>(std::lround(pixels.x));
    int top = static_cast<int>(std::lround(pixels.y));
    // With x 0.4 and w 10.4 the edges 0.4 and 10.8 round to 0 and 11, so the width is 11, though
    // 10.4 alone would round to 10.
    int right = static_cast<int>(std::lround(pixels.x + pixels.w));
    int bottom = static_cast<int>(std::lround(pixels.y + pixels.h));
    return {left, top, right - left, bottom - top};
}

Uint8 Shaded(uint8_t channel, float shade) {
    return static_cast<Uint8>(std::lround(static_cast<float>(channel) * shade));
}
}  // namespace

SDL_Rect PaintState::Snap(const Rect& design) const {
    return Round(mapping.ToPixels(design));
}

SDL_Rect PaintState::SnapUnpressed(const Rect& design) const {
    return Round(unpressed.ToPixels(design));
}

DrawCommand PaintState::Copy(uint64_t textureId, SDL_Texture* texture, const SDL_Rect& target,
                             Color color, SDL_BlendMode blend) const {
    // Alpha is left unshaded, so a held button darkens without turning more transparent.
    SDL_Color tint{Shaded(color.r, shade), Shaded(color.g, shade), Shaded(color.b, shade), color.a};
    return {textureId, texture, target, clip, tint, blend};
}

}  // namespace engine
