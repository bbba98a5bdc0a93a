#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Actions posted from any thread, run in posting order on the frame loop's thread.
class MainThreadQueue {
public:
    // Safe from any thread; calls the waker, if any, once the action is queued.
    static void Post(std::function<void()> action);
    // Runs every action posted before the call; actions they post wait for the next call. True
    // when any ran.
    static bool RunPending();
    // What wakes the frame loop when it waits for events; called on the posting thread, under
    // the queue's lock, so it must not post. Once this returns, the old waker is never called.
    static void SetWaker(std::function<void()> waker);
};

}  // namespace engine
