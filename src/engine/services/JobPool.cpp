#include "engine/services/JobPool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

namespace {
int WorkersForThisMachine() {
    int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, JobPool::kMaxWorkers);
}

// The queue and its workers, for the whole process; the workers stop and are joined when it ends,
// and jobs still queued then are dropped unrun.
class Workers {
public:
    static Workers& Instance() {
        static Workers workers;
        return workers;
    }

    ~Workers() {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_bStopping = true;
        }
        m_Queued.notify_all();
        for (std::thread& worker : m_Threads) {
            worker.join();
        }
    }

    JobPool::Mode mode() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Mode;
    }
    void SetMode(JobPool::Mode mode) {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Mode = mode;
        }
        m_Queued.notify_all();
    }
    int started() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return static_cast<int>(m_Threads.size());
    }

    uint64_t Push(std::function<void()> task) {
        uint64_t number = 0;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            number = ++m_Pushed;
            m_Tasks.push_back({number, std::move(task)});
            if (m_Mode == JobPool::Mode::Threaded && m_Threads.empty()) {
                for (int i = 0; i < WorkersForThisMachine(); ++i) {
                    m_Threads.emplace_back([this] { Work(); });
                }
            }
        }
        m_Queued.notify_one();
        return number;
    }

    void RunIfQueued(uint64_t job) {
        while (std::function<void()> task = Unqueue(job)) {
            task();
        }
    }

private:
    struct Task {
        uint64_t number;
        std::function<void()> run;
    };

    Workers() = default;

    // The next task to run on the way to job `job`: inline, the oldest queued, while it is not
    // past it; threaded, that job itself while no worker has taken it. Nothing once there is none.
    std::function<void()> Unqueue(uint64_t job) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        auto next = m_Tasks.begin();
        if (m_Mode == JobPool::Mode::Threaded) {
            next = std::find_if(m_Tasks.begin(), m_Tasks.end(),
                                [job](const Task& task) { return task.number == job; });
        }
        if (next == m_Tasks.end() || next->number > job) {
            return nullptr;
        }
        std::function<void()> run = std::move(next->run);
        m_Tasks.erase(next);
        return run;
    }

    // A worker: runs what is queued, oldest first, while the threaded mode lasts.
    void Work() {
        while (true) {
            std::function<void()> task;
            {
                std::unique_lock<std::mutex> lock(m_Mutex);
                m_Queued.wait(lock, [this] {
                    return m_bStopping || (m_Mode == JobPool::Mode::Threaded && !m_Tasks.empty());
                });
                if (m_bStopping) {
                    return;
                }
                task = std::move(m_Tasks.front().run);
                m_Tasks.pop_front();
            }
            task();
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Queued;
    std::deque<Task> m_Tasks;
    uint64_t m_Pushed = 0;
    std::vector<std::thread> m_Threads;
    JobPool::Mode m_Mode = JobPool::StartingMode();
    bool m_bStopping = false;
};
}  // namespace

JobPool::Mode JobPool::mode() {
    return Workers::Instance().mode();
}

int JobPool::workerCount() {
    return mode() == Mode::Threaded ? WorkersForThisMachine() : 0;
}

int JobPool::workersStarted() {
    return Workers::Instance().started();
}

void JobPool::SetMode(Mode mode) {
    Workers::Instance().SetMode(mode);
}

uint64_t JobPool::Push(std::function<void()> task) {
    return Workers::Instance().Push(std::move(task));
}

void JobPool::RunIfQueued(uint64_t job) {
    Workers::Instance().RunIfQueued(job);
}

}  // namespace engine
