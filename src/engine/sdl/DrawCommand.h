#pragma once

#include <SDL.h>

#include <cstdint>

namespace engine {

// One texture copy of a frame: what the painter asks for and the composer draws.
struct DrawCommand {
    // Tells textures apart for good: a new texture may reuse a freed one's address.
    uint64_t textureId = 0;
    SDL_Texture* texture = nullptr;
    SDL_Rect target{};
    SDL_Rect clip{};
    SDL_Color tint{255, 255, 255, 255};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;

    // A fresh texture id, never handed out before.
    static uint64_t NewTextureId();

    // Draws the same pixels as `other` (the texture pointer aside, which the id stands for).
    bool SameAs(const DrawCommand& other) const;
    // The part of the screen it can change: its target within its clip.
    SDL_Rect Reach() const;
};

}  // namespace engine
