#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// What one read of an asset file gave: the whole file, or why not.
struct AssetRead {
    enum class Outcome { Read, TooLarge, Failed };
    Outcome outcome = Outcome::Failed;
    // The whole file, when read.
    std::string bytes;
    // The file's size in bytes, when it was read or found too large.
    size_t size = 0;
    // Why the file was not read, in the system's words ("No such file or directory"); the
    // caller names the file.
    std::string error;

    bool read() const { return outcome == Outcome::Read; }

    static AssetRead Whole(std::string bytes) {
        AssetRead read = Made(Outcome::Read, bytes.size(), {});
        read.bytes = std::move(bytes);
        return read;
    }
    static AssetRead Oversized(size_t size, size_t maxBytes) {
        return Made(Outcome::TooLarge, size,
                    std::to_string(size) + " bytes, more than " + std::to_string(maxBytes));
    }
    static AssetRead Failure(std::string why) { return Made(Outcome::Failed, 0, std::move(why)); }

private:
    static AssetRead Made(Outcome outcome, size_t size, std::string error) {
        AssetRead read;
        read.outcome = outcome;
        read.size = size;
        read.error = std::move(error);
        return read;
    }
};

// Reads whole asset files wherever the platform keeps them: a folder on a desktop, the
// application package on a phone. Every asset (templates, documents, sprites, sounds, fonts)
// is read through one of these, so the game never opens an asset file itself.
//
//   at the path                  IsFile   Read(path, maxBytes)
//   a file of n <= maxBytes      true     Read: the n bytes as they are, NULs included
//   an empty file                true     Read: no bytes
//   a file of n > maxBytes       true     TooLarge: size n, left unread
//   nothing                      false    Failed: "No such file or directory" on a desktop
//   a folder                     false    Failed: "Is a directory" on a desktop
//   a pipe, a device             false    Failed at once, never waiting on it: "not a regular
//                                         file" on a desktop
class AssetFiles {
public:
    // For Read: a file of any size.
    static constexpr size_t kAnySize = std::numeric_limits<size_t>::max();

    virtual ~AssetFiles() = default;

    // True when `file` is there to be read: a file, not missing, a folder, a pipe or a device.
    virtual bool IsFile(const std::filesystem::path& file) = 0;
    // The whole of `file` in one read, or why it cannot be read (table above).
    virtual AssetRead Read(const std::filesystem::path& file, size_t maxBytes) = 0;
};

}  // namespace engine
