/*
 * Draws numbers from one process-wide generator, first seeded from std::random_device, unless a
 * queue of scripted values has something to give. Both Range() overloads take from the front of
 * that same queue, and nothing here locks either.
 */
#include "engine/services/Random.h"

#include <algorithm>
#include <optional>
#include <random>

namespace engine {

namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

std::deque<double>& Scripted() {
    static std::deque<double> values;
    return values;
}

std::optional<double> NextScripted() {
    auto& values = Scripted();
    if (values.empty()) {
        return std::nullopt;
    }
    double value = values.front();
    values.pop_front();
    return value;
}
}  // namespace

int Random::Range(int min, int max) {
    // An empty range returns before a scripted value is used up.
    if (max <= min) {
        return min;
    }
    if (auto scripted = NextScripted()) {
        // The cast drops the fraction before clamping: for Range(0, 3), 1.9 gives 1 and 7 gives 2.
        return std::clamp(static_cast<int>(*scripted), min, max - 1);
    }
    std::uniform_int_distribution<int> distribution(min, max - 1);
    return distribution(Generator());
}

float Random::Range(float min, float max) {
    // Taken before the range is checked, and returned unclamped.
    if (auto scripted = NextScripted()) {
        return static_cast<float>(*scripted);
    }
    if (max <= min) {
        return min;
    }
    // Dividing by the largest draw makes both ends reachable.
    auto draw = Generator()();
    double unit = static_cast<double>(draw) / static_cast<double>(std::mt19937_64::max());
    return static_cast<float>(min + (max - min) * unit);
}

void Random::Seed(uint64_t seed) {
    Generator().seed(seed);
    Scripted().clear();
}

void Random::Script(std::deque<double> values) {
    Scripted() = std::move(values);
}

size_t Random::ScriptedLeft() {
    return Scripted().size();
}

}  // namespace engine
