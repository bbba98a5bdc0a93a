#include "Pipe.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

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
    auto used = std::async(std::launch::async, use);
    if (used.wait_for(kHeld) == std::future_status::ready) {
        return true;
    }
    int writer = ::open(m_Path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0) {
        ::close(writer);
    }
    used.wait();
    return false;
}

}  // namespace engine::test
