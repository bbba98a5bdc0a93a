#include "Pipe.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace engine::test {

namespace {
// Far beyond any read of a file, however loaded the machine running the tests.
constexpr auto kHeld = std::chrono::seconds(20);
}  // namespace

Pipe::Pipe(std::filesystem::path path) : m_Path(std::move(path)) {
    EXPECT_EQ(::mkfifo(m_Path.c_str(), 0600), 0) << m_Path;
}

Pipe::~Pipe() {
    std::error_code ignored;
    std::filesystem::remove(m_Path, ignored);
}

bool Pipe::NeverHolds(const std::function<void()>& use) const {
    // `use` runs here; a watchdog frees it should it wait on the pipe.
    std::mutex mutex;
    std::condition_variable over;
    bool done = false;
    bool held = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (!over.wait_for(lock, kHeld, [&] { return done; })) {
            held = true;
            int writer = ::open(m_Path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0) {
                ::close(writer);
            }
        }
    });
    use();
    {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    over.notify_one();
    watchdog.join();
    return !held;
}

}  // namespace engine::test
