#pragma once

#include <filesystem>
#include <functional>

namespace engine::test {

// A named pipe that nobody writes into, at a file's name: what a hostile folder may hold. A plain
// open for reading waits on it for a writer for ever.
class Pipe {
public:
    explicit Pipe(std::filesystem::path path);
    ~Pipe();
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    const std::filesystem::path& path() const { return m_Path; }
    // Whether `use` comes back without waiting on the pipe. One that has not come back after a
    // while far beyond any file's read is held: the pipe is opened for writing, which lets it go,
    // and the answer is false.
    bool NeverHolds(const std::function<void()>& use) const;

private:
    std::filesystem::path m_Path;
};

}  // namespace engine::test
