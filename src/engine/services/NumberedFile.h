#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Files that each take a name of their own in a folder, numbered: NAME-1.EXT, NAME-2.EXT, ...
class NumberedFile {
public:
    // Names tried before a folder is taken to be full of them.
    static constexpr int kMostNumbers = 100000;

    // Writes `bytes` into `folder` (made if missing, parents too) under the first of NAME-1.EXT,
    // NAME-2.EXT, ... that nothing in the folder holds, whole or not at all and never over
    // anything there (RegularFile::WriteNew): its path, or an empty path and `why` says why.
    // `extension` comes with its dot (".png").
    static std::filesystem::path Write(const std::filesystem::path& folder, const std::string& name,
                                       const std::string& extension, std::string_view bytes,
                                       std::string& why);
};

}  // namespace engine
