#include "engine/null/FileMapping.h"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>

#include <memory>
#include <string_view>

#include "engine/services/RegularFile.h"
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

}  // namespace

std::optional<AssetRead> FileMapping::Map(const std::filesystem::path& file, size_t maxBytes) {
    RegularFile opened = RegularFile::Open(file);
    if (!opened.isOpen() || opened.size() == 0 || opened.size() > maxBytes) {
        return std::nullopt;
    }
    auto size = static_cast<size_t>(opened.size());
    // The mapping holds the file; the descriptor is not needed past here.
    void* start = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, opened.descriptor(), 0);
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
