#include "engine/store/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace fs = std::filesystem;

namespace {
// Where nothing but a regular file may be the store, no lock file is made beside it either.
bool CanHoldAStore(const fs::path& store) {
    std::error_code error;
    fs::file_status status = fs::status(store, error);
    return !fs::exists(status) || fs::is_regular_file(status);
}
}  // namespace

StoreLock::StoreLock(const fs::path& store) {
    if (!CanHoldAStore(store)) {
        m_Why = "the store is not a regular file";
        return;
    }
    fs::path lockFile = store;
    lockFile += ".lock";
    std::error_code ignored;
    if (lockFile.has_parent_path()) {
        fs::create_directories(lockFile.parent_path(), ignored);
    }
    Take(lockFile);
}

StoreLock::~StoreLock() {
    if (m_Fd >= 0) {
        ::close(m_Fd);
    }
}

void StoreLock::Take(const fs::path& lockFile) {
    // Never waiting on a pipe at the lock's name.
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        m_Why = lockFile.string() + ": " + std::strerror(errno);
        return;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        m_Why = lockFile.string() + ": not a regular file";
    } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        m_bHeldElsewhere = errno == EWOULDBLOCK;
        m_Why = lockFile.string() + ": " + std::strerror(errno);
    } else {
        m_Fd = fd;
        return;
    }
    ::close(fd);
}

}  // namespace engine
