#pragma once

#include <functional>
#include <string>

namespace engine {

// The one diagnostic channel: every line goes to standard error, and to a sink when one is set.
class Debug {
public:
    using Sink = std::function<void(const std::string&)>;

    // Writes one line.
    static void Log(const std::string& message);
    // Also sends every later line to `sink` (tests read the log this way); an empty sink clears it.
    static void SetSink(Sink sink);
    // Silences standard error (tests that expect errors keep their output readable).
    static void SetQuiet(bool quiet);
};

}  // namespace engine
