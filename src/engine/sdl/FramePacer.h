#pragma once

#include <cstdint>

namespace engine {

// Real frame times, and waiting out the rest of a frame to hold a frame rate.
class FramePacer {
public:
    // The pace when the game leaves it to the platform (a display's usual refresh).
    static constexpr int kDefaultFrameRate = 60;

    FramePacer();

    // Seconds since the previous call (the first: since construction).
    float Delta();
    // Waits until 1/framesPerSecond has passed since the previous frame ended; a frame that ran
    // late starts the next one at once. framesPerSecond <= 0: kDefaultFrameRate.
    void Pace(int framesPerSecond);

private:
    void WaitUntil(uint64_t due) const;

    uint64_t m_Frequency;
    uint64_t m_LastDelta;
    uint64_t m_FrameEnd;
};

}  // namespace engine
