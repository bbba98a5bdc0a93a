#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// The thread the demo network A raises its events on, as a real client's callbacks arrive off the
// frame loop. Each delivery is waited for, so events keep the order the demo raised them in and a
// scripted run stays the same from one run to the next. Where the job pool runs inline (a browser
// has no threads to start) the events are raised on the caller's thread instead.
class DemoAdWorker {
public:
    DemoAdWorker();
    ~DemoAdWorker();
    DemoAdWorker(const DemoAdWorker&) = delete;
    DemoAdWorker& operator=(const DemoAdWorker&) = delete;

    // Runs `raise` on the worker thread, or here without one, and returns once it has run.
    void Deliver(std::function<void()> raise);

private:
    void Loop();

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::deque<std::function<void()>> m_Jobs;
    bool m_bStopping = false;
    std::thread m_Thread;  // none where the pool runs inline
};
