#pragma once

#include <cstdint>

namespace engine {

// Real frame times, and sleeping out the rest of a frame to hold a frame rate, or longer, until
// an event comes, while nothing else is due or the app is in the background.
class FramePacer {
public:
    // The pace when the game leaves it to the platform (a display's usual refresh).
    static constexpr int kDefaultFrameRate = 60;

    FramePacer();

    // Seconds since the previous call (the first: since construction).
    float Delta();
    // Sleeps until 1/framesPerSecond has passed since the previous frame ended; a frame that ran
    // late starts the next one at once. framesPerSecond <= 0: kDefaultFrameRate. Then waits for
    // an SDL event until `idleSeconds` have passed since the last Delta() (infinity: until one
    // comes), so the next Delta() reports the whole wait.
    void Pace(int framesPerSecond, double idleSeconds);
    // Waits for an SDL event however long it takes (the app in the background); the next
    // Delta() reports the whole wait.
    void WaitForEvent();

private:
    double SecondsBetween(uint64_t from, uint64_t to) const;

    uint64_t m_Frequency;
    uint64_t m_LastDelta;
    uint64_t m_FrameEnd;
};

}  // namespace engine
