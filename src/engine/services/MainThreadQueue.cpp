/*
 * Hands actions from posting threads to the thread that calls RunPending(), through a vector
 * guarded by one mutex.
 */
#include "engine/services/MainThreadQueue.h"

namespace engine {

namespace {
std::mutex g_Mutex;
std::vector<std::function<void()>> g_Pending;
std::function<void()> g_Waker;
}  // namespace

void MainThreadQueue::Post(std::function<void()> action) {
    std::lock_guard lock(g_Mutex);
    g_Pending.push_back(std::move(action));
    if (g_Waker) {
        g_Waker();
    }
}

bool MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(g_Mutex);
        // Taking the whole batch lets the actions run without the lock, so they can call Post()
        // themselves without deadlock.
        batch.swap(g_Pending);
    }
    for (auto& action : batch) {
        action();
    }
    return !batch.empty();
}

void MainThreadQueue::SetWaker(std::function<void()> waker) {
    std::lock_guard lock(g_Mutex);
    g_Waker = std::move(waker);
}

}  // namespace engine
