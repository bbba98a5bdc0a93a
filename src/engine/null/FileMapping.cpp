#include "engine/null/FileMapping.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string_view>
#endif

namespace engine {

#if defined(__unix__) || defined(__APPLE__)
namespace {
// A mapping unmapped with its last holder.
struct Mapping {
    void* start;
    size_t length;
    Mapping(void* start, size_t length) : start(start), length(length) {}
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;
    ~Mapping() { munmap(start, length); }
};

// The size of the regular file open as `descriptor`, or 0 when it is none or empty.
size_t RegularSize(int descriptor) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) {
        return 0;
    }
    return static_cast<size_t>(status.st_size);
}
}  // namespace

std::optional<AssetRead> FileMapping::Map(const std::filesystem::path& file, size_t maxBytes) {
    int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    size_t size = RegularSize(descriptor);
    void* start = size > 0 && size <= maxBytes
                      ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0)
                      : MAP_FAILED;
    // The mapping holds the file; the descriptor is not needed past here.
    close(descriptor);
    if (start == MAP_FAILED) {
        return std::nullopt;
    }
    auto mapping = std::make_shared<const Mapping>(start, size);
    return AssetRead::Mapped(mapping, std::string_view(static_cast<const char*>(start), size));
}
#else
std::optional<AssetRead> FileMapping::Map(const std::filesystem::path&, size_t) {
    return std::nullopt;
}
#endif

}  // namespace engine
