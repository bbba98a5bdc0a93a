#pragma once

#include <memory>

#include "engine/sdl/EventTranslator.h"
#include "engine/sdl/FramePacer.h"
#include "engine/sdl/SdlFree.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlSubsystems.h"

namespace engine {

// The run in a resizable window: input, real frame times, paced. Full screen and a screen kept
// awake when the game asks; addresses open in the system's browser. The frame is drawn on a
// texture first, so a screenshot can read it after it was shown.
class SdlWindowPlatform final : public SdlPlatform {
public:
    // A window of the options' size. Throws std::runtime_error as SdlPlatform::Make says.
    explicit SdlWindowPlatform(const SdlOptions& options);
    ~SdlWindowPlatform() override;

    void PollEvents(std::vector<PlatformEvent>& events) override;
    float FrameDelta() override;
    void Render(World& world) override;
    void Pace(int targetFrameRate) override;
    void SetTextInput(bool active) override;
    Vec2 ScreenSize() const override;
    bool SaveScreenshot(const std::string& path) override;

private:
    void ApplyDisplaySettings();
    // Makes again what a reset of the render device or its targets took away.
    void RecoverFrom(const SDL_Event& event);
    // The frame texture at `output` pixels, or nothing where targets are not supported.
    SDL_Texture* FrameTexture(Vec2 output);
    void TrackScreen(const DesignMapping& mapping);

    bool m_bWindowed;
    SdlSubsystems m_Video;
    WindowPtr m_Window;
    RendererPtr m_Renderer;
    TexturePtr m_Frame;
    std::unique_ptr<WorldPainter> m_Painter;
    EventTranslator m_Events;
    FramePacer m_Pacer;
    bool m_bFullScreen = false;
};

}  // namespace engine
