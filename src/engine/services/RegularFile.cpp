#include "engine/services/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr const char* kNotRegular = "not a regular file";

std::string Why(int errorNumber) {
    return std::strerror(errorNumber);
}

// Plain, waiting reads and writes from here on: a regular file never makes them wait anyway,
// and a pipe opened for writing has its reader.
void StopNonBlocking(int descriptor) {
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
}

// Writes all of `bytes`, through short writes and interruptions; why not, or an empty text.
std::string WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return written < 0 ? Why(errno) : "nothing written";
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return {};
}

// Into a device or a pipe, which cannot be replaced: the bytes go in as they are written.
std::string WriteInto(const fs::path& file, std::string_view bytes) {
    int out = ::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (out < 0) {
        return Why(errno);
    }
    StopNonBlocking(out);
    std::string error = WriteAll(out, bytes);
    if (::close(out) != 0 && error.empty()) {
        error = Why(errno);
    }
    return error;
}

// A name beside `file` that no other writer, in this process or another, uses at the same time.
fs::path TemporaryBeside(const fs::path& file) {
    thread_local std::mt19937_64 draw{std::random_device{}()};
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(draw()));
    fs::path temporary = file;
    temporary += suffix;
    return temporary;
}

// Writes `bytes` whole into a new file at `written`, a name no one else uses: why not, and
// then nothing is left there, or an empty text.
std::string WriteTemporary(const fs::path& written, std::string_view bytes) {
    int out = ::open(written.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        return Why(errno);
    }
    std::string error = WriteAll(out, bytes);
    if (::close(out) != 0 && error.empty()) {
        error = Why(errno);
    }
    if (!error.empty()) {
        ::unlink(written.c_str());
    }
    return error;
}

// The file a link names, so that the link stays a link; the path itself otherwise.
fs::path Followed(const fs::path& file) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(file, error))) {
        return file;
    }
    fs::path target = fs::canonical(file, error);
    return error ? file : target;
}
}  // namespace

RegularFile::RegularFile(int descriptor, uintmax_t size, int errorNumber, std::string error)
    : m_Descriptor(descriptor),
      m_Size(size),
      m_ErrorNumber(errorNumber),
      m_Error(std::move(error)) {}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : m_Descriptor(std::exchange(other.m_Descriptor, -1)),
      m_Size(other.m_Size),
      m_ErrorNumber(other.m_ErrorNumber),
      m_Error(std::move(other.m_Error)) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
    if (this != &other) {
        Close();
        m_Descriptor = std::exchange(other.m_Descriptor, -1);
        m_Size = other.m_Size;
        m_ErrorNumber = other.m_ErrorNumber;
        m_Error = std::move(other.m_Error);
    }
    return *this;
}

RegularFile::~RegularFile() {
    Close();
}

void RegularFile::Close() {
    if (m_Descriptor >= 0) {
        ::close(m_Descriptor);
        m_Descriptor = -1;
    }
}

RegularFile RegularFile::Open(const fs::path& file) {
    // Without waiting for a pipe's writer, and never taking a terminal for the process's own.
    int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) {
        int number = errno;
        return RegularFile(-1, 0, number, Why(number));
    }
    struct stat status {};
    int number = ::fstat(descriptor, &status) != 0 ? errno : 0;
    if (number == 0 && S_ISREG(status.st_mode)) {
        StopNonBlocking(descriptor);
        return RegularFile(descriptor, static_cast<uintmax_t>(status.st_size), 0, {});
    }
    ::close(descriptor);
    if (number == 0 && S_ISDIR(status.st_mode)) {
        number = EISDIR;
    }
    return RegularFile(-1, 0, number, number != 0 ? Why(number) : kNotRegular);
}

bool RegularFile::missing() const {
    return m_Descriptor < 0 && m_ErrorNumber == ENOENT;
}

size_t RegularFile::Read(void* into, size_t size) {
    auto* at = static_cast<char*>(into);
    size_t got = 0;
    while (got < size) {
        ssize_t part = ::read(m_Descriptor, at + got, size - got);
        if (part < 0 && errno == EINTR) {
            continue;
        }
        if (part < 0) {
            m_ErrorNumber = errno;
            m_Error = Why(errno);
        }
        if (part <= 0) {
            break;
        }
        got += static_cast<size_t>(part);
    }
    return got;
}

int RegularFile::Release() {
    return std::exchange(m_Descriptor, -1);
}

std::string RegularFile::WriteWhole(const fs::path& file, std::string_view bytes) {
    std::error_code ignored;
    fs::file_status status = fs::status(file, ignored);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        return WriteInto(file, bytes);
    }
    fs::path target = Followed(file);
    fs::path written = TemporaryBeside(target);
    std::string error = WriteTemporary(written, bytes);
    if (!error.empty()) {
        return error;
    }
    if (::rename(written.c_str(), target.c_str()) != 0) {
        error = Why(errno);
        ::unlink(written.c_str());
    }
    return error;
}

std::string RegularFile::WriteNew(const fs::path& file, std::string_view bytes) {
    fs::path written = TemporaryBeside(file);
    std::string error = WriteTemporary(written, bytes);
    if (!error.empty()) {
        return error;
    }
    // A link, unlike a rename, fails on a name that is taken, however it was taken meanwhile.
    if (::link(written.c_str(), file.c_str()) != 0) {
        error = Why(errno);
    }
    ::unlink(written.c_str());
    return error;
}

}  // namespace engine
