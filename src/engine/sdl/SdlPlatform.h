#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Platform.h"

namespace engine {

struct SdlOptions {
    // Draw offscreen with SDL's software renderer into a memory surface: no video driver, no
    // window, no audio device; fixed 1/60 s frames, unpaced.
    bool headless = false;
    // Keep a desktop window even when the game asks for full screen.
    bool windowed = false;
    // The window's (or the offscreen surface's) size in pixels.
    int width = 450;
    int height = 800;
    // Where DejaVuSans.ttf and DejaVuSans-Bold.ttf are.
    std::filesystem::path fontDir;
    // The window's title.
    std::string title;
};

// The real backend over SDL2: a window or an offscreen surface, the renderer, input, and the mixer.
class SdlPlatform : public Platform {
public:
    // Starts SDL. Throws std::runtime_error with a clear message when it cannot (a missing font
    // names the file looked for). Without an audio device the game runs silently and says so once.
    explicit SdlPlatform(const SdlOptions& options);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    void PollEvents(std::vector<PlatformEvent>& events) override;
    float FrameDelta() override;
    void Render(World& world) override;
    void Pace(int targetFrameRate) override;
    void SetTextInput(bool active) override;
    Vec2 ScreenSize() const override;
    TextMeasurer& Measurer() override;
    AudioDevice& Audio() override;

    // Writes the last rendered frame as a PNG file; false when the file cannot be written.
    bool SaveScreenshot(const std::string& path);

private:
    struct State;
    std::unique_ptr<State> m_State;
};

}  // namespace engine
