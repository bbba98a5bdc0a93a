#pragma once

#include "engine/assets/AssetFiles.h"

namespace engine {

// Asset files as plain files of the file system, read with the C library: what the null backend,
// the tests and the tools read through.
class PlainAssetFiles : public AssetFiles {
public:
    bool IsFile(const std::filesystem::path& file) override;
    AssetRead Read(const std::filesystem::path& file, size_t maxBytes) override;
};

}  // namespace engine
