#include "engine/null/PlainAssetFiles.h"

#include "engine/services/RegularFile.h"

namespace engine {

namespace fs = std::filesystem;

bool PlainAssetFiles::IsFile(const fs::path& file) {
    return RegularFile::Open(file).isOpen();
}

AssetRead PlainAssetFiles::Read(const fs::path& file, size_t maxBytes) {
    RegularFile opened = RegularFile::Open(file);
    if (!opened.isOpen()) {
        return AssetRead::Failure(opened.error());
    }
    if (opened.size() > maxBytes) {
        return AssetRead::Oversized(static_cast<size_t>(opened.size()), maxBytes);
    }
    std::string bytes(static_cast<size_t>(opened.size()), '\0');
    size_t got = opened.Read(bytes.data(), bytes.size());
    if (!opened.error().empty()) {
        return AssetRead::Failure(opened.error());
    }
    bytes.resize(got);
    return AssetRead::Whole(std::move(bytes));
}

}  // namespace engine
