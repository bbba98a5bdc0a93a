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
//
// Idle means idle: a frame whose picture is the same as the last one's is not shown again
// (unless the window lost it), and once the picture has held still for kSettleFrames the loop
// sleeps until an event, a post to the main-thread queue, or the world's next due moment. In the
// background it sleeps until an event or a post, however long; back from a phone's background the
// next frame is shown whatever it holds, since the phone may have taken the picture away.
class SdlWindowPlatform final : public SdlPlatform {
public:
    // Still frames before the loop may sleep past the frame rate: an update that animates
    // something by itself may leave a frame or two unchanged.
    static constexpr int kSettleFrames = 15;

    // A window of the options' size. Throws std::runtime_error as SdlPlatform::Make says.
    explicit SdlWindowPlatform(const SdlOptions& options);
    ~SdlWindowPlatform() override;

    void PollEvents(std::vector<PlatformEvent>& events) override;
    float FrameDelta() override;
    void Render(World& world) override;
    void Pace(int targetFrameRate, double idleSeconds) override;
    void WaitForEvent() override;
    void SetTextInput(bool active, const Rect& area) override;
    Vec2 ScreenSize() const override;
    std::string SaveScreenshot(const std::string& path) override;
    Rect WindowRect(const Rect& design) const override;

    // Frames shown in the window so far.
    uint64_t framesPresented() const { return m_Presented; }

protected:
    Insets SafeInsets() const override;

private:
    void ApplyDisplaySettings();
    // Makes again what a reset of the render device or its targets took away, and notes an
    // event after which the window must be shown again.
    void RecoverFrom(const SDL_Event& event);
    // The frame texture at `output` pixels, or nothing where targets are not supported.
    SDL_Texture* FrameTexture(Vec2 output);
    void Present(SDL_Texture* frame);
    void TrackScreen(const DesignMapping& mapping);

    bool m_bWindowed;
    SdlSubsystems m_Video;
    WindowPtr m_Window;
    RendererPtr m_Renderer;
    TexturePtr m_Frame;
    std::unique_ptr<WorldPainter> m_Painter;
    std::filesystem::path m_RasterCache;
    std::optional<Insets> m_GivenInsets;  // --safe-area, over what the platform tells
    EventTranslator m_Events;
    FramePacer m_Pacer;
    bool m_bFullScreen = false;
    // The window lost what it showed (exposed, resized, its renderer reset).
    bool m_bSpoiled = false;
    int m_StillFrames = 0;
    uint64_t m_Presented = 0;
};

}  // namespace engine
