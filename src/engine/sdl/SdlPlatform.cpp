#include "engine/sdl/SdlPlatform.h"

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/NetworkProbe.h"
#include "engine/sdl/OffscreenPicture.h"
#include "engine/sdl/PictureSharing.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "engine/sdl/SdlOffscreenPlatform.h"
#include "engine/sdl/SdlWindowPlatform.h"
#include "engine/sdl/WorldPainter.h"
#include "engine/services/Application.h"
#include "engine/services/Debug.h"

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

std::string SdlPlatform::DrawPicture(GameObject& root, Vec2 pixels) {
    std::string why;
    std::string png = OffscreenPicture::Draw(root, pixels, *m_Fonts, m_Measurer, why);
    if (!why.empty()) {
        Debug::Log("Picture: cannot draw " + root.name + " (" + why + ")");
    }
    return png;
}

ShareOutcome SdlPlatform::SharePicture(const SharedPicture& picture) {
    return PictureSharing::Share(picture);
}

std::unique_ptr<WorldPainter> SdlPlatform::MakePainter(SDL_Renderer* renderer) {
    // The painter gets the same measurer that layout uses, so measured and drawn text agree.
    return std::make_unique<WorldPainter>(renderer, *m_Fonts, m_Measurer);
}

}  // namespace engine
