#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Platform.h"
#include "engine/null/NullAudioDevice.h"
#include "engine/null/NullTextMeasurer.h"

namespace engine {

// The null backend for in-process runs: no pixels and no sound, fixed 1/60 s frames; its
// events are the ones the caller injects into the world.
class NullPlatform : public Platform {
public:
    static constexpr float kFrameStep = 1.0f / 60.0f;

    void PollEvents(std::vector<PlatformEvent>&) override {}
    float FrameDelta() override { return kFrameStep; }
    void Render(World& world) override;
    void Pace(int, double idleSeconds) override { lastIdleSeconds = idleSeconds; }
    void WaitForEvent() override { ++m_EventWaits; }
    void SetTextInput(bool active, const Rect& area) override {
        m_bTextInput = active;
        m_TextInputArea = area;
    }
    Vec2 ScreenSize() const override { return screenSize; }
    Rect SafeArea() const override { return SafeDesignArea(screenSize, safeInsets); }
    // No pixels: records what it was asked to draw and gives `picture`.
    std::string DrawPicture(GameObject& root, Vec2 pixels) override;
    // Records the picture and gives `shareOutcome`.
    ShareOutcome SharePicture(const SharedPicture& picture) override;
    TextMeasurer& Measurer() override { return m_Measurer; }
    NullAudioDevice& Audio() override { return m_Audio; }

    bool textInputActive() const { return m_bTextInput; }
    // Where the text goes, as the last SetTextInput said.
    const Rect& textInputArea() const { return m_TextInputArea; }
    int framesRendered() const { return m_FramesRendered; }
    // The world's waits for an event (never taken: the caller alone makes events).
    int eventWaits() const { return m_EventWaits; }
    // Called at each render, for tests that watch the frame order.
    std::function<void()> onRender;
    // The wait the world allowed at the last frame's pacing (never taken: frames are unpaced).
    double lastIdleSeconds = 0;
    Vec2 screenSize{720, 1280};
    Insets safeInsets;
    // A picture asked of DrawPicture: the name of the root drawn and the size.
    struct Drawn {
        std::string root;
        Vec2 pixels;
    };
    std::vector<Drawn> drawn;
    // What DrawPicture gives: the bytes a test chooses, none by default.
    std::string picture;
    // The pictures handed to SharePicture, in order, and what it answers.
    std::vector<SharedPicture> shared;
    ShareOutcome shareOutcome;

private:
    NullTextMeasurer m_Measurer;
    NullAudioDevice m_Audio;
    bool m_bTextInput = false;
    Rect m_TextInputArea;
    int m_FramesRendered = 0;
    int m_EventWaits = 0;
};

}  // namespace engine
