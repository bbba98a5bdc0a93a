#pragma once

namespace testing_support {

// The disk under every SQLite file opened while it lives, failing the way a phone's can: an SQLite
// file system layered on the real one, made the default, so real files go through real SQLite
// and only the failure is made up.
class FailingDisk {
public:
    enum class Fault {
        None,
        // Every write and growth fails: the disk is full.
        Full,
        // Files open for reading only, as in a folder the game may not write to.
        ReadOnly,
        // Every read fails: the storage itself gives errors.
        IoError,
    };

    FailingDisk();
    ~FailingDisk();
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    void Set(Fault fault);
};

}  // namespace testing_support
