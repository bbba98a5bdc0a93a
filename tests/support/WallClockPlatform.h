#pragma once

#include "engine/null/NullPlatform.h"

namespace testing_support {

// The null backend on a made-up wall clock, as a window runs in real time: a frame's delta is the
// clock's time since the last one, pacing takes one 1/60 s step, and a wait for an event (the app
// in the background) lasts `absence`, so a long stay away costs the test no real time.
class WallClockPlatform : public engine::NullPlatform {
public:
    float FrameDelta() override;
    void Pace(int targetFrameRate, double idleSeconds) override;
    void WaitForEvent() override;

    // Seconds on the wall clock since the platform began.
    double now = 0;
    // How long each wait for an event lasts.
    double absence = 0;

private:
    // The first frame is one step long, as a window's first is the time since it opened.
    double m_LastDelta = -kFrameStep;
};

}  // namespace testing_support
