#include "ads/networks/DemoAdWorker.h"

#include <future>

#include "engine/services/JobPool.h"

DemoAdWorker::DemoAdWorker() {
    if (engine::JobPool::mode() == engine::JobPool::Mode::Threaded) {
        m_Thread = std::thread([this] { Loop(); });
    }
}

DemoAdWorker::~DemoAdWorker() {
    {
        std::lock_guard lock(m_Mutex);
        m_bStopping = true;
    }
    m_Changed.notify_all();
    if (m_Thread.joinable()) {
        m_Thread.join();
    }
}

void DemoAdWorker::Deliver(std::function<void()> raise) {
    if (!m_Thread.joinable()) {
        raise();
        return;
    }
    std::packaged_task<void()> job(std::move(raise));
    std::future<void> done = job.get_future();
    {
        std::lock_guard lock(m_Mutex);
        m_Jobs.emplace_back([&job] { job(); });
    }
    m_Changed.notify_all();
    done.get();
}

void DemoAdWorker::Loop() {
    std::unique_lock lock(m_Mutex);
    while (true) {
        m_Changed.wait(lock, [this] { return m_bStopping || !m_Jobs.empty(); });
        // Stopping ends the loop only once the queue is empty, so jobs already queued still run.
        if (m_Jobs.empty()) {
            return;
        }
        auto job = std::move(m_Jobs.front());
        m_Jobs.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
}
