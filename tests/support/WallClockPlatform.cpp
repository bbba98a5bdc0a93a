/*
 * Runs on a simulated clock: pacing and waiting move `now` forward, and FrameDelta hands out what
 * has gathered since its last call.
 */
#include "support/WallClockPlatform.h"

namespace testing_support {

float WallClockPlatform::FrameDelta() {
    float delta = static_cast<float>(now - m_LastDelta);
    m_LastDelta = now;
    return delta;
}

void WallClockPlatform::Pace(int targetFrameRate, double idleSeconds) {
    NullPlatform::Pace(targetFrameRate, idleSeconds);
    now += kFrameStep;
}

void WallClockPlatform::WaitForEvent() {
    NullPlatform::WaitForEvent();
    now += absence;
}

}  // namespace testing_support
