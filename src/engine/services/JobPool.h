#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

template <class T>
class Job;

// The one place the game's threads start: a few workers that run jobs, or in the inline mode none.
// The rule for a job: it gets bytes and gives back bytes or pixels (or a connection of its own
// making); it never touches a game object, the world, a renderer or the store's open connection;
// and its result is taken on the frame's thread.
//
//   mode                            workers                        a job runs
//   threaded, the default           the cores less one, at least   on a worker, oldest first;
//                                   one, at most kMaxWorkers,      a thread taking a result
//                                   started with the first job     runs queued jobs meanwhile
//   inline: ZEMBRIT_JOBS=inline,    none                           on the thread that takes a
//   or a platform without threads                                  result, oldest first, up to
//                                                                  and including its own
//
// A job whose result is never taken still runs in the threaded mode, and stays queued in the
// inline one until a later result is taken; either way what it holds goes with it.
class JobPool {
public:
    enum class Mode { Threaded, Inline };
    static constexpr int kMaxWorkers = 4;

    // The mode the run was started in: from ZEMBRIT_JOBS, read once, and the platform.
    static Mode mode();
    // The workers the threaded mode starts; 0 inline.
    static int workerCount();
    // Workers started so far.
    static int workersStarted();
    // For tests: another mode from now on. Only while no job is queued or running.
    static void SetMode(Mode mode);

    // Queues `work` (a callable taking nothing) and gives the handle to its result.
    template <class Work>
    static Job<std::invoke_result_t<Work>> Submit(Work work);

private:
    template <class T>
    friend class Job;

    static void Push(std::function<void()> task);
    // Runs the oldest queued job on this thread; false when none is queued.
    static bool RunOneQueued();
};

// The result of one job, taken once.
template <class T>
class Job {
public:
    Job() = default;

    // A job was submitted and its result not yet taken.
    bool valid() const { return m_Result.valid(); }
    // The result (or the exception the job threw): waits for it, running queued jobs meanwhile,
    // its own among them where it has not begun.
    T Take() {
        while (m_Result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            if (!JobPool::RunOneQueued()) {
                m_Result.wait();
            }
        }
        return m_Result.get();
    }

private:
    friend class JobPool;
    explicit Job(std::future<T> result) : m_Result(std::move(result)) {}

    std::future<T> m_Result;
};

template <class Work>
Job<std::invoke_result_t<Work>> JobPool::Submit(Work work) {
    using Result = std::invoke_result_t<Work>;
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
    Job<Result> job(task->get_future());
    Push([task] { (*task)(); });
    return job;
}

}  // namespace engine
