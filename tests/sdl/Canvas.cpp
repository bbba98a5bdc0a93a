#include "Canvas.h"

namespace engine::test {

// The renderer draws into the surface, so the surface has to be the member declared first.
Canvas::Canvas(int width, int height)
    : m_Surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
      m_Renderer(SDL_CreateSoftwareRenderer(m_Surface.get())) {}

Vec2 Canvas::size() const {
    return {static_cast<float>(m_Surface->w), static_cast<float>(m_Surface->h)};
}

SDL_Color Canvas::Pixel(int x, int y) const {
    SDL_RenderFlush(m_Renderer.get());
    return PixelOf(m_Surface.get(), x, y);
}

SDL_Color Canvas::PixelOf(SDL_Surface* surface, int x, int y) {
    SDL_Color color;
    SDL_GetRGBA(Raw(surface, x, y), surface->format, &color.r, &color.g, &color.b, &color.a);
    return color;
}

template <class Test>
int Canvas::CountPixels(Test test) const {
    SDL_RenderFlush(m_Renderer.get());
    int count = 0;
    for (int y = 0; y < m_Surface->h; ++y) {
        for (int x = 0; x < m_Surface->w; ++x) {
            count += test(x, y);
        }
    }
    return count;
}

int Canvas::DifferingPixels(const Canvas& other) const {
    // CountPixels flushes just this canvas, so the other one is flushed here.
    SDL_RenderFlush(other.m_Renderer.get());
    return CountPixels([&](int x, int y) { return Raw(x, y) != other.Raw(x, y); });
}

int Canvas::LitPixels() const {
    // The mask drops alpha: opaque black, 0xFF000000, is not lit, while 0xFF000001 is.
    return CountPixels([&](int x, int y) { return (Raw(x, y) & 0xFFFFFF) != 0; });
}

int Canvas::PixelsWhere(const std::function<bool(SDL_Color)>& test) const {
    return CountPixels([&](int x, int y) { return test(Pixel(x, y)); });
}

Uint32 Canvas::Raw(SDL_Surface* surface, int x, int y) {
    // The pitch is in bytes and may include padding, so the row is found before the cast to
    // pixels.
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    return reinterpret_cast<const Uint32*>(row)[x];
}

}  // namespace engine::test
