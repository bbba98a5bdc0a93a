#include "engine/sdl/OffscreenPicture.h"

#include <cmath>

#include "engine/sdl/PngFile.h"
#include "engine/sdl/SdlFree.h"
#include "engine/sdl/WorldPainter.h"

namespace engine {

std::string OffscreenPicture::Draw(GameObject& root, Vec2 pixels, FontLibrary& fonts,
                                   TextMeasurer& measurer, std::string& why) {
    const int width = static_cast<int>(std::lround(pixels.x));
    const int height = static_cast<int>(std::lround(pixels.y));
    if (width <= 0 || height <= 0) {
        why = "a picture of no pixels";
        return {};
    }
    SurfacePtr canvas(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    RendererPtr renderer(canvas ? SDL_CreateSoftwareRenderer(canvas.get()) : nullptr);
    if (!renderer) {
        why = SDL_GetError();
        return {};
    }
    {
        // Its caches hold textures of this renderer: they go before it.
        WorldPainter painter(renderer.get(), fonts, measurer);
        painter.PaintTree(root, {static_cast<float>(width), static_cast<float>(height)});
        SDL_RenderFlush(renderer.get());
    }
    std::string png;
    why = PngFile::Encode(canvas.get(), png);
    return why.empty() ? png : std::string();
}

}  // namespace engine
