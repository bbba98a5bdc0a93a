#include "engine/sdl/FramePacer.h"

#include <SDL.h>

namespace engine {

FramePacer::FramePacer()
    : m_Frequency(SDL_GetPerformanceFrequency()),
      m_LastDelta(SDL_GetPerformanceCounter()),
      m_FrameEnd(m_LastDelta) {}

float FramePacer::Delta() {
    uint64_t now = SDL_GetPerformanceCounter();
    float seconds = static_cast<float>(static_cast<double>(now - m_LastDelta) /
                                       static_cast<double>(m_Frequency));
    m_LastDelta = now;
    return seconds;
}

void FramePacer::Pace(int framesPerSecond) {
    int rate = framesPerSecond > 0 ? framesPerSecond : kDefaultFrameRate;
    uint64_t due = m_FrameEnd + m_Frequency / static_cast<uint64_t>(rate);
    uint64_t now = SDL_GetPerformanceCounter();
    if (now < due) {
        WaitUntil(due);
        m_FrameEnd = due;  // on time: keep the beat without drifting
    } else {
        m_FrameEnd = now;
    }
}

void FramePacer::WaitUntil(uint64_t due) const {
    // Sleep while more than a couple of milliseconds remain (sleeps may overshoot by about one),
    // then spin out the rest.
    const uint64_t perMs = m_Frequency / 1000;
    for (uint64_t now = SDL_GetPerformanceCounter(); now < due; now = SDL_GetPerformanceCounter()) {
        uint64_t remainingMs = (due - now) / perMs;
        if (remainingMs > 2) {
            SDL_Delay(static_cast<Uint32>(remainingMs - 1));
        }
    }
}

}  // namespace engine
