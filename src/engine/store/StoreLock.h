#pragma once

#include <filesystem>

namespace engine {

// Holds a store for the whole of one run: an advisory lock on a file beside it ("<store>.lock"),
// which the system lets go when the process ends, however it ends. Two runs on one store would
// interleave their reads and writes and lose counts.
//
//   the store's path                      the lock
//   free                                  taken: heldElsewhere() is false
//   held by another running game          not taken: heldElsewhere() is true
//   no lock file can be made (a folder    nothing to take: heldElsewhere() is false (the store
//   it may not write to), not a regular   is then not written either)
//   file
class StoreLock {
public:
    explicit StoreLock(const std::filesystem::path& store);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // Another process holds the store.
    bool heldElsewhere() const { return m_bHeldElsewhere; }

private:
    int m_Fd = -1;
    bool m_bHeldElsewhere = false;
};

}  // namespace engine
