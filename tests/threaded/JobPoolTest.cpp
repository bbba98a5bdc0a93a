#include "engine/services/JobPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::Job;
using engine::JobPool;

// The pool in `mode` while this lives, the run's own mode put back after it.
class InMode {
public:
    explicit InMode(JobPool::Mode mode) { JobPool::SetMode(mode); }
    ~InMode() { JobPool::SetMode(m_RunsMode); }
    InMode(const InMode&) = delete;
    InMode& operator=(const InMode&) = delete;

private:
    JobPool::Mode m_RunsMode = JobPool::mode();
};

// What holds in both modes.
class JobPoolTest : public ::testing::TestWithParam<JobPool::Mode> {
    InMode m_Mode{GetParam()};
};

TEST_P(JobPoolTest, EveryJobGivesItsResultOrItsExceptionOnce) {
    std::vector<Job<std::string>> jobs;
    for (int i = 0; i < 50; ++i) {
        jobs.push_back(JobPool::Submit([i] { return std::string(static_cast<size_t>(i), 'x'); }));
    }
    Job<int> failing = JobPool::Submit([]() -> int { throw std::runtime_error("no bytes"); });
    for (int i = 49; i >= 0; --i) {
        EXPECT_EQ(jobs[i].Take(), std::string(static_cast<size_t>(i), 'x'));
        EXPECT_FALSE(jobs[i].valid());
    }
    EXPECT_THROW(failing.Take(), std::runtime_error);
}

// A decode split into stretches waits for its stretches: with every worker busy so, the waiting
// ones run the queued stretches themselves.
TEST_P(JobPoolTest, AJobWaitingForJobsOfItsOwnNeverHoldsThePool) {
    constexpr int kParents = JobPool::kMaxWorkers * 2;
    std::vector<Job<int>> parents;
    for (int p = 0; p < kParents; ++p) {
        parents.push_back(JobPool::Submit([p] {
            std::vector<Job<int>> stretches;
            for (int s = 0; s < 8; ++s) {
                stretches.push_back(JobPool::Submit([p, s] { return p * 100 + s; }));
            }
            int sum = 0;
            for (auto& stretch : stretches) {
                sum += stretch.Take();
            }
            return sum;
        }));
    }
    for (int p = 0; p < kParents; ++p) {
        EXPECT_EQ(parents[p].Take(), p * 800 + 28);
    }
}

TEST(JobPoolInlineTest, JobsRunOnTheTakingThreadInTheOrderTheyCame) {
    InMode inlineMode(JobPool::Mode::Inline);
    EXPECT_EQ(JobPool::workerCount(), 0);
    std::vector<int> order;
    std::vector<Job<std::thread::id>> jobs;
    for (int i = 0; i < 5; ++i) {
        jobs.push_back(JobPool::Submit([i, &order] {
            order.push_back(i);
            return std::this_thread::get_id();
        }));
    }
    EXPECT_TRUE(order.empty()) << "nothing runs before a result is asked for";
    EXPECT_EQ(jobs[2].Take(), std::this_thread::get_id());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2})) << "up to and including its own, oldest first";
    for (auto& job : jobs) {
        if (job.valid()) {
            job.Take();
        }
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

// With every worker busy, a result taken runs its own job on the taking thread, and nothing else:
// the frame's thread never ends up running a long job it did not ask for.
TEST(JobPoolThreadedTest, ATakenJobNoWorkerBeganRunsOnTheTakingThreadAndNoOtherDoes) {
    InMode threaded(JobPool::Mode::Threaded);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> busy{0};
    std::vector<Job<void>> holding;
    for (int i = 0; i < JobPool::workerCount(); ++i) {
        holding.push_back(JobPool::Submit([released, &busy] {
            ++busy;
            released.wait();
        }));
    }
    while (busy < JobPool::workerCount()) {
        std::this_thread::yield();
    }
    std::atomic<bool> otherRan{false};
    Job<void> other = JobPool::Submit([&otherRan] { otherRan = true; });
    Job<std::thread::id> mine = JobPool::Submit([] { return std::this_thread::get_id(); });
    EXPECT_EQ(mine.Take(), std::this_thread::get_id());
    EXPECT_FALSE(otherRan) << "an older job it did not ask for stays queued";
    release.set_value();
    other.Take();
    for (auto& job : holding) {
        job.Take();
    }
    EXPECT_TRUE(otherRan);
}

TEST(JobPoolThreadedTest, AFewWorkersStartAndNoMore) {
    InMode threaded(JobPool::Mode::Threaded);
    std::vector<Job<void>> jobs;
    for (int i = 0; i < 100; ++i) {
        jobs.push_back(JobPool::Submit([] {}));
    }
    for (auto& job : jobs) {
        job.Take();
    }
    int cores = static_cast<int>(std::thread::hardware_concurrency());
    EXPECT_GE(JobPool::workerCount(), 1);
    EXPECT_LE(JobPool::workerCount(), std::max(1, std::min(cores - 1, JobPool::kMaxWorkers)));
    EXPECT_EQ(JobPool::workersStarted(), JobPool::workerCount());
}

INSTANTIATE_TEST_SUITE_P(Modes, JobPoolTest,
                         ::testing::Values(JobPool::Mode::Threaded, JobPool::Mode::Inline),
                         [](const auto& info) {
                             return info.param == JobPool::Mode::Inline ? "Inline" : "Threaded";
                         });

}  // namespace
