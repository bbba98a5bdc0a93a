/*
 * Gives draw commands an identity, a field-by-field comparison and the area they touch.
 */
#include "engine/sdl/DrawCommand.h"

#include <atomic>

namespace engine {

uint64_t DrawCommand::NewTextureId() {
    // Atomic, so threads asking at once get different ids; starting at 1 keeps the default 0
    // distinct.
    static std::atomic<uint64_t> next{1};
    return next++;
}

bool DrawCommand::SameAs(const DrawCommand& other) const {
    return textureId == other.textureId && SDL_RectEquals(&target, &other.target) &&
           SDL_RectEquals(&clip, &other.clip) && tint.r == other.tint.r && tint.g == other.tint.g &&
           tint.b == other.tint.b && tint.a == other.tint.a && blend == other.blend;
}

SDL_Rect DrawCommand::Reach() const {
    SDL_Rect reach{};
    SDL_IntersectRect(&target, &clip, &reach);
    return reach;
}

}  // namespace engine
