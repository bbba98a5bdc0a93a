#pragma once

#include <chrono>
#include <cstdint>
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
//                                   one, at most kMaxWorkers,      or on the thread that takes
//                                   started with the first job     its result, if none has begun
//                                                                  it by then
//   inline: ZEMBRIT_JOBS=inline,    none                           on the thread that takes a
//   or a platform without threads                                  result, oldest first, up to
//                                                                  and including its own
//
// A thread taking a result runs no one else's job in the threaded mode: the frame's thread never
// waits on a long job it did not ask for. A job that waits for jobs of its own runs those that no
// worker has begun, so it never holds the pool.
//
// A job whose result is never taken still runs in the threaded mode, and stays queued in the
// inline one until a later result is taken; either way what it holds goes with it.
class JobPool {
public:
    enum class Mode { Threaded, Inline };
    static constexpr int kMaxWorkers = 4;

    // The mode the run was started in: StartingMode(), read once (or the last SetMode).
    static Mode mode();
    // Inline where ZEMBRIT_JOBS=inline or the platform has no threads (the browser); threaded
    // otherwise.
    static Mode StartingMode();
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

    // Queues the task; its number, counted up from 1.
    static uint64_t Push(std::function<void()> task);
    // Runs the job numbered `job` on this thread if no worker has begun it; in the inline mode,
    // every queued job up to it first.
    static void RunIfQueued(uint64_t job);
};

// The result of one job, taken once.
template <class T>
class Job {
public:
    Job() = default;

    // A job was submitted and its result not yet taken.
    bool valid() const { return m_Result.valid(); }
    // The result (or the exception the job threw): runs the job here if it has not begun (see
    // the table), else waits for it.
    T Take() {
        if (m_Result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            JobPool::RunIfQueued(m_Number);
        }
        return m_Result.get();
    }

private:
    friend class JobPool;
    Job(std::future<T> result, uint64_t number) : m_Result(std::move(result)), m_Number(number) {}

    std::future<T> m_Result;
    uint64_t m_Number = 0;
};

template <class Work>
Job<std::invoke_result_t<Work>> JobPool::Submit(Work work) {
    using Result = std::invoke_result_t<Work>;
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
    std::future<Result> result = task->get_future();
    uint64_t number = Push([task] { (*task)(); });
    return Job<Result>(std::move(result), number);
}

}  // namespace engine
