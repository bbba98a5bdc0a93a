#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Holds a store for the whole of one run: an advisory lock on a file beside it ("<store>.lock"),
// which the system lets go when the process ends, however it ends. Two runs on one store would
// interleave their reads and writes and lose counts.
//
//   the store's path and its lock file      the lock
//   free                                    taken()
//   held by another running game            heldElsewhere()
//   a lock file that cannot be made or      neither: why() says why, and the run must not write
//   opened for writing, is no regular       the store, as another run may be writing it unseen
//   file (a folder, a pipe), or a system
//   that refuses the lock
//   a store that is no regular file         neither: no lock file is made beside it
class StoreLock {
public:
    explicit StoreLock(const std::filesystem::path& store);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // This run holds the store.
    bool taken() const { return m_Fd >= 0; }
    // Another process holds the store.
    bool heldElsewhere() const { return m_bHeldElsewhere; }
    // Why the lock is not taken, when it is not.
    const std::string& why() const { return m_Why; }

private:
    void Take(const std::filesystem::path& lockFile);

    int m_Fd = -1;
    bool m_bHeldElsewhere = false;
    std::string m_Why;
};

}  // namespace engine
