#include "engine/null/PlainAssetFiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {

namespace fs = std::filesystem;

namespace {
struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, CloseFile>;

// A file open for reading and its size, or the errno value that says why there is none.
struct OpenFile {
    FilePtr stream;
    size_t size = 0;
    int error = 0;
};

// A folder opens as a stream that reads nothing, so it is refused here as the system would
// refuse to read it.
OpenFile Open(const fs::path& file) {
    FilePtr stream(std::fopen(file.c_str(), "rb"));
    struct stat status {};
    if (!stream || fstat(fileno(stream.get()), &status) != 0) {
        return {nullptr, 0, errno};
    }
    if (S_ISDIR(status.st_mode)) {
        return {nullptr, 0, EISDIR};
    }
    return {std::move(stream), static_cast<size_t>(status.st_size), 0};
}

}  // namespace

bool PlainAssetFiles::IsFile(const fs::path& file) {
    return Open(file).stream != nullptr;
}

AssetRead PlainAssetFiles::Read(const fs::path& file, size_t maxBytes) {
    OpenFile opened = Open(file);
    if (!opened.stream) {
        return AssetRead::Failure(std::strerror(opened.error));
    }
    if (opened.size > maxBytes) {
        return AssetRead::Oversized(opened.size, maxBytes);
    }
    std::string bytes(opened.size, '\0');
    size_t got = std::fread(bytes.data(), 1, bytes.size(), opened.stream.get());
    if (std::ferror(opened.stream.get())) {
        return AssetRead::Failure(std::strerror(errno));
    }
    bytes.resize(got);
    return AssetRead::Whole(std::move(bytes));
}

}  // namespace engine
