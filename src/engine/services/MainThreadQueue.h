#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Actions posted from any thread, run in posting order on the frame loop's thread.
class MainThreadQueue {
public:
    // Safe from any thread.
    static void Post(std::function<void()> action);
    // Runs every action posted before the call; actions they post wait for the next call.
    static void RunPending();
};

}  // namespace engine
