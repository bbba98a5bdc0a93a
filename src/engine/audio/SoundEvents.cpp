/*
 * Keeps one process-wide list of sound events behind a mutex, so threads can add to it while
 * another empties it.
 */
#include "engine/audio/SoundEvents.h"

#include <mutex>

namespace engine {

namespace {
std::mutex g_Mutex;
std::vector<std::string> g_Events;
}  // namespace

void SoundEvents::Record(std::string event) {
    std::lock_guard lock(g_Mutex);
    g_Events.push_back(std::move(event));
}

std::vector<std::string> SoundEvents::Take() {
    std::lock_guard lock(g_Mutex);
    std::vector<std::string> events;
    // Swapping with an empty list hands over the events and clears the record under one lock.
    events.swap(g_Events);
    return events;
}

std::string SoundEvents::TakeLine() {
    std::string line;
    for (const auto& event : Take()) {
        line += line.empty() ? event : ", " + event;
    }
    return line;
}

}  // namespace engine
