#include "engine/services/JobPool.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

namespace {
constexpr std::string_view kInline = "inline";

JobPool::Mode ModeFromEnvironment() {
    const char* chosen = std::getenv("ZEMBRIT_JOBS");
    return chosen && chosen == kInline ? JobPool::Mode::Inline : JobPool::Mode::Threaded;
}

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

    void Push(std::function<void()> task) {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Tasks.push_back(std::move(task));
            if (m_Mode == JobPool::Mode::Threaded && m_Threads.empty()) {
                for (int i = 0; i < WorkersForThisMachine(); ++i) {
                    m_Threads.emplace_back([this] { Work(); });
                }
            }
        }
        m_Queued.notify_one();
    }

    bool RunOne() {
        std::function<void()> task;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (m_Tasks.empty()) {
                return false;
            }
            task = std::move(m_Tasks.front());
            m_Tasks.pop_front();
        }
        task();
        return true;
    }

private:
    Workers() = default;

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
                task = std::move(m_Tasks.front());
                m_Tasks.pop_front();
            }
            task();
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Queued;
    std::deque<std::function<void()>> m_Tasks;
    std::vector<std::thread> m_Threads;
    JobPool::Mode m_Mode = ModeFromEnvironment();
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

void JobPool::Push(std::function<void()> task) {
    Workers::Instance().Push(std::move(task));
}

bool JobPool::RunOneQueued() {
    return Workers::Instance().RunOne();
}

}  // namespace engine
