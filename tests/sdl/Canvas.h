#pragma once

#include <functional>

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/sdl/SdlFree.h"

namespace engine::test {

// A memory surface with SDL's software renderer on it, read back pixel by pixel.
class Canvas {
public:
    Canvas(int width, int height);

    SDL_Renderer* renderer() const { return m_Renderer.get(); }
    SDL_Surface* surface() const { return m_Surface.get(); }
    Vec2 size() const;

    // Runs the queued drawing, then reads one pixel.
    SDL_Color Pixel(int x, int y) const;
    // One pixel of any 32-bit surface.
    static SDL_Color PixelOf(SDL_Surface* surface, int x, int y);
    // Pixels that differ between this canvas and another of the same size.
    int DifferingPixels(const Canvas& other) const;
    // Pixels that are not black.
    int LitPixels() const;
    // Pixels whose colour passes `test`.
    int PixelsWhere(const std::function<bool(SDL_Color)>& test) const;

private:
    template <class Test>
    int CountPixels(Test test) const;
    // The pixel as stored.
    static Uint32 Raw(SDL_Surface* surface, int x, int y);
    Uint32 Raw(int x, int y) const { return Raw(m_Surface.get(), x, y); }

    SurfacePtr m_Surface;
    RendererPtr m_Renderer;
};

}  // namespace engine::test
