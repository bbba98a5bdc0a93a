#include "engine/sdl/SdlPlatform.h"

#include <SDL.h>

#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/NetworkProbe.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "engine/sdl/SdlOffscreenPlatform.h"
#include "engine/sdl/SdlWindowPlatform.h"
#include "engine/sdl/WorldPainter.h"
#include "engine/services/Application.h"

namespace engine {

std::unique_ptr<SdlPlatform> SdlPlatform::Make(const SdlOptions& options) {
    if (options.offscreen) {
        return std::make_unique<SdlOffscreenPlatform>(options);
    }
    return std::make_unique<SdlWindowPlatform>(options);
}

SdlPlatform::SdlPlatform(const std::filesystem::path& fontDir, bool silent)
    : m_Fonts(std::make_unique<FontLibrary>(fontDir)),
      m_Audio(SdlAudioDevice::Open(silent)),
      m_Measurer(*m_Fonts) {
    // A held button shrinks its textures a little: smooth, not blocky.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Application::SetReachabilityProbe(NetworkProbe::Probe);
}

SdlPlatform::~SdlPlatform() {
    Application::SetReachabilityProbe(nullptr);
}

TextMeasurer& SdlPlatform::Measurer() {
    return m_Measurer;
}

AudioDevice& SdlPlatform::Audio() {
    return *m_Audio;
}

Rect SdlPlatform::SafeArea() const {
    return SafeDesignArea(ScreenSize(), SafeInsets());
}

std::unique_ptr<WorldPainter> SdlPlatform::MakePainter(SDL_Renderer* renderer) {
    return std::make_unique<WorldPainter>(renderer, *m_Fonts, m_Measurer);
}

}  // namespace engine
