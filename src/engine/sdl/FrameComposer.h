#pragma once

#include <vector>

#include "engine/sdl/DrawCommand.h"

namespace engine {

// Draws a frame's commands onto a target that still holds the previous frame, redrawing only the
// rectangle where the two frames' commands differ: a still screen costs nothing, a pulsing star
// costs its own box. A target that lost its pixels (or a new size) is drawn whole.
class FrameComposer {
public:
    explicit FrameComposer(SDL_Renderer* renderer) : m_Renderer(renderer) {}

    // Draws `commands` (in order, later on top) on a black screen of `screen` pixels.
    void Compose(std::vector<DrawCommand> commands, const SDL_Rect& screen);
    // The target no longer holds the previous frame: the next one is drawn whole.
    void Invalidate() { m_bValid = false; }
    // The rectangle the last frame redrew (empty when nothing changed).
    const SDL_Rect& lastDamage() const { return m_LastDamage; }

private:
    SDL_Rect Damage(const std::vector<DrawCommand>& commands) const;
    void Redraw(const std::vector<DrawCommand>& commands, const SDL_Rect& damage);
    void Draw(const DrawCommand& command, const SDL_Rect& damage);

    SDL_Renderer* m_Renderer;
    std::vector<DrawCommand> m_Previous;
    SDL_Rect m_Screen{};
    SDL_Rect m_LastDamage{};
    bool m_bValid = false;
};

}  // namespace engine
