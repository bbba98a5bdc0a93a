#pragma once

#include <vector>

#include "engine/sdl/DrawCommand.h"

namespace engine {

// Draws a frame's commands onto a target that still holds the previous frame, redrawing only the
// boxes where the two frames' commands differ: a still screen costs nothing, a pulsing star costs
// its own box, however far from it another one pulses. A target that lost its pixels (or a new
// size) is drawn whole.
class FrameComposer {
public:
    // What shows where no command draws.
    static constexpr SDL_Color kClearColor{0, 0, 0, SDL_ALPHA_OPAQUE};

    explicit FrameComposer(SDL_Renderer* renderer) : m_Renderer(renderer) {}

    // Draws `commands` (in order, later on top) on a screen of `screen` pixels of kClearColor.
    void Compose(std::vector<DrawCommand> commands, const SDL_Rect& screen);
    // The target no longer holds the previous frame: the next one is drawn whole.
    void Invalidate() { m_bValid = false; }
    // The rectangle around what the last frame redrew (empty when nothing changed).
    const SDL_Rect& lastDamage() const { return m_LastDamage; }
    // What the last frame redrew: disjoint boxes, each drawn on its own.
    const std::vector<SDL_Rect>& lastDamageAreas() const { return m_DamageAreas; }
    // Where the last frame's picture differs from the one composed before it, whatever the
    // target kept (empty: the same picture; the first frame differs everywhere).
    const SDL_Rect& lastChange() const { return m_LastChange; }

private:
    std::vector<SDL_Rect> Damage(const std::vector<DrawCommand>& commands) const;
    void Redraw(const std::vector<DrawCommand>& commands, const SDL_Rect& damage);
    void Draw(const DrawCommand& command, const SDL_Rect& damage);

    SDL_Renderer* m_Renderer;
    std::vector<DrawCommand> m_Previous;
    SDL_Rect m_Screen{};
    std::vector<SDL_Rect> m_DamageAreas;
    SDL_Rect m_LastDamage{};
    SDL_Rect m_LastChange{};
    bool m_bValid = false;
};

}  // namespace engine
