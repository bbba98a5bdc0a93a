#include "engine/store/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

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
        return;
    }
    fs::path lockFile = store;
    lockFile += ".lock";
    std::error_code ignored;
    if (lockFile.has_parent_path()) {
        fs::create_directories(lockFile.parent_path(), ignored);
    }
    m_Fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (m_Fd >= 0 && ::flock(m_Fd, LOCK_EX | LOCK_NB) != 0) {
        m_bHeldElsewhere = errno == EWOULDBLOCK;
        ::close(m_Fd);
        m_Fd = -1;
    }
}

StoreLock::~StoreLock() {
    if (m_Fd >= 0) {
        ::close(m_Fd);
    }
}

}  // namespace engine
