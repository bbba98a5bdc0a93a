#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace engine {

// The game's random draws. Seedable for reproducible runs; scriptable so tests choose each result.
class Random {
public:
    // An integer from min to max - 1; min when max <= min.
    static int Range(int min, int max);
    // A float from min to max, both ends included.
    static float Range(float min, float max);

    // Restarts the generator from `seed` and drops any script.
    static void Seed(uint64_t seed);
    // The next draws return these values in order, whatever their kind; once used up, draws come
    // from the generator again. A scripted integer outside its range is clamped into it.
    static void Script(std::deque<double> values);
    // How many scripted values are still waiting.
    static size_t ScriptedLeft();
};

}  // namespace engine
