#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>

#include "engine/assets/AssetFiles.h"

namespace engine {

// Whole files of the file system mapped read-only into memory, where the system can map them.
//
//   at the path                           Map(file, maxBytes)
//   a regular file of 1 to maxBytes bytes  Read, its bytes mapped: view() has them, no copy
//   an empty file, a larger one, nothing,  nothing: the caller reads the file instead, and the
//   a folder, a pipe, a file that will     read says what it is
//   not map, a system without mappings
class FileMapping {
public:
    static std::optional<AssetRead> Map(const std::filesystem::path& file, size_t maxBytes);
};

}  // namespace engine
