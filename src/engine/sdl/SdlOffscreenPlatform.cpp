#include "engine/sdl/SdlOffscreenPlatform.h"

#include "engine/sdl/PngFile.h"
#include "engine/sdl/SdlChecked.h"
#include "engine/sdl/WorldPainter.h"

namespace engine {

namespace {
SurfacePtr MakeCanvas(const SdlOptions& options) {
    return Checked(SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32,
                                                             SDL_PIXELFORMAT_ARGB8888)),
                   "Cannot make the offscreen surface");
}
}  // namespace

SdlOffscreenPlatform::SdlOffscreenPlatform(const SdlOptions& options)
    : SdlPlatform(options.fontDir, /*silent=*/true),
      m_Canvas(MakeCanvas(options)),
      m_Renderer(Checked(RendererPtr(SDL_CreateSoftwareRenderer(m_Canvas.get())),
                         "Cannot draw offscreen")),
      m_Painter(MakePainter(m_Renderer.get())),
      m_Mapping(DesignMapping::Letterbox(ScreenSize(), {0, 0, 1, 1})),
      m_SafeInsets(options.safeArea.value_or(Insets{})) {
    m_Painter->KeepRastersIn(options.rasterCache);
}

SdlOffscreenPlatform::~SdlOffscreenPlatform() = default;

void SdlOffscreenPlatform::Render(World& world) {
    m_Mapping = m_Painter->Paint(world, ScreenSize());
    SDL_RenderFlush(m_Renderer.get());
}

Vec2 SdlOffscreenPlatform::ScreenSize() const {
    return {static_cast<float>(m_Canvas->w), static_cast<float>(m_Canvas->h)};
}

std::string SdlOffscreenPlatform::SaveScreenshot(const std::string& path) {
    return PngFile::Write(m_Canvas.get(), path);
}

}  // namespace engine
