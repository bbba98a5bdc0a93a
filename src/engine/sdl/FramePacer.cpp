#include "engine/sdl/FramePacer.h"

#include <SDL.h>

#include <limits>

#include "engine/sdl/FrameWait.h"

namespace engine {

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
        FrameWait::Sleep(SecondsBetween(now, due));
        m_FrameEnd = due;  // on time: keep the beat without drifting
    } else {
        m_FrameEnd = now;
    }
    FrameWait::UntilEvent(idleSeconds - SecondsBetween(m_LastDelta, SDL_GetPerformanceCounter()));
}

void FramePacer::WaitForEvent() {
    FrameWait::UntilEvent(std::numeric_limits<double>::infinity());
}

double FramePacer::SecondsBetween(uint64_t from, uint64_t to) const {
    return static_cast<double>(to - from) / static_cast<double>(m_Frequency);
}

}  // namespace engine
