/*
 * Times frames with SDL's performance counter and sleeps between them. Two marks are kept apart:
 * Delta() moves m_LastDelta, which the idle wait is measured from, while Pace() moves m_FrameEnd,
 * the beat of the frame rate. Pace() first delays to the beat, deaf to events, and then lets an
 * event cut the idle wait short.
 */
#include "engine/sdl/FramePacer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Rounded up, so a sleep ends a little late rather than early.
int Milliseconds(double seconds) {
    // Capped while still a double, as casting a value past int's range is undefined.
    return static_cast<int>(
        std::min(std::ceil(seconds * 1000), static_cast<double>(std::numeric_limits<int>::max())));
}

void WaitForEventUpTo(double seconds) {
    // The event stays queued for the next frame to read.
    if (std::isinf(seconds)) {
        SDL_WaitEvent(nullptr);
    } else if (seconds > 0) {
        SDL_WaitEventTimeout(nullptr, Milliseconds(seconds));
    }
}
}  // namespace

FramePacer::FramePacer()
    : m_Frequency(SDL_GetPerformanceFrequency()),
      m_LastDelta(SDL_GetPerformanceCounter()),
      m_FrameEnd(m_LastDelta) {}

float FramePacer::Delta() {
    uint64_t now = SDL_GetPerformanceCounter();
    float seconds = static_cast<float>(SecondsBetween(m_LastDelta, now));
    m_LastDelta = now;
    return seconds;
}

void FramePacer::Pace(int framesPerSecond, double idleSeconds) {
    int rate = framesPerSecond > 0 ? framesPerSecond : kDefaultFrameRate;
    uint64_t due = m_FrameEnd + m_Frequency / static_cast<uint64_t>(rate);
    uint64_t now = SDL_GetPerformanceCounter();
    if (now < due) {
        SDL_Delay(static_cast<Uint32>(Milliseconds(SecondsBetween(now, due))));
        m_FrameEnd = due;  // on time: keep the beat without drifting
    } else {
        // Restarting the beat from now keeps later frames from running short to catch up.
        m_FrameEnd = now;
    }
    // With 0.5 idle seconds and 0.02 gone since Delta(), 0.48 remain; zero or less does not wait,
    // and infinity stays infinite.
    WaitForEventUpTo(idleSeconds - SecondsBetween(m_LastDelta, SDL_GetPerformanceCounter()));
}

void FramePacer::WaitForEvent() {
    WaitForEventUpTo(std::numeric_limits<double>::infinity());
}

double FramePacer::SecondsBetween(uint64_t from, uint64_t to) const {
    return static_cast<double>(to - from) / static_cast<double>(m_Frequency);
}

}  // namespace engine
