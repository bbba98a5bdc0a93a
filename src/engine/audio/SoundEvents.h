#pragma once

#include <string>
#include <vector>

namespace engine {

// The record of what the game asked to hear, on every backend alike: "play NAME" for an effect,
// "music NAME" when a looping source starts, "music stop" when it is stopped while playing.
class SoundEvents {
public:
    static void Record(std::string event);
    // The events since the last call, oldest first; the record is emptied.
    static std::vector<std::string> Take();
    // The events joined by ", ", as the automation interface prints them; the record is emptied.
    static std::string TakeLine();
};

}  // namespace engine
