#pragma once

#include <memory>

#include "engine/sdl/DesignMapping.h"
#include "engine/sdl/SdlFree.h"
#include "engine/sdl/SdlPlatform.h"

namespace engine {

// The offscreen run: SDL's software renderer draws real pixels into a memory surface, with no
// video driver, window or sound device; no events, fixed 1/60 s frames, unpaced.
class SdlOffscreenPlatform final : public SdlPlatform {
public:
    static constexpr float kFrameStep = 1.0f / 60.0f;

    // A surface of the options' size. Throws std::runtime_error as SdlPlatform::Make says.
    explicit SdlOffscreenPlatform(const SdlOptions& options);
    ~SdlOffscreenPlatform() override;

    void PollEvents(std::vector<PlatformEvent>&) override {}
    float FrameDelta() override { return kFrameStep; }
    void Render(World& world) override;
    void Pace(int, double) override {}
    void WaitForEvent() override {}
    void SetTextInput(bool, const Rect&) override {}
    Vec2 ScreenSize() const override;
    std::string SaveScreenshot(const std::string& path) override;
    Rect WindowRect(const Rect& design) const override { return m_Mapping.ToPixels(design); }

protected:
    Insets SafeInsets() const override { return m_SafeInsets; }

private:
    SurfacePtr m_Canvas;
    RendererPtr m_Renderer;
    std::unique_ptr<WorldPainter> m_Painter;
    DesignMapping m_Mapping;  // the last frame's
    Insets m_SafeInsets;      // as given: the surface is its own window
};

}  // namespace engine
