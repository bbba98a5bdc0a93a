#pragma once

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/sdl/DesignMapping.h"
#include "engine/sdl/DrawCommand.h"

namespace engine {

// How the object being painted, and its subtree, goes onto the screen.
struct PaintState {
    // Design to screen pixels, with the shrink of any held button above.
    DesignMapping mapping;
    // The same without that shrink: textures are made at this scale, so a press never remakes them.
    DesignMapping unpressed;
    // Colour factor: held buttons draw darker.
    float shade = 1;
    // Nothing is drawn outside this rectangle (the window, narrowed by scroll views).
    SDL_Rect clip{};

    // `design` in whole screen pixels, each edge rounded on its own so neighbours stay flush.
    SDL_Rect Snap(const Rect& design) const;
    SDL_Rect SnapUnpressed(const Rect& design) const;
    // The copy of a texture into `target` within the clip, tinted by `color` and the shade.
    DrawCommand Copy(uint64_t textureId, SDL_Texture* texture, const SDL_Rect& target, Color color,
                     SDL_BlendMode blend = SDL_BLENDMODE_BLEND) const;
};

}  // namespace engine
