#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace engine {

// ARGB8888 pixels in memory the caller owns: `height` rows of `width` pixels, `pitch` bytes apart.
struct PixelRows {
    void* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

// Sprite rasters kept on disk between runs, so that a later start draws none of them again: one
// file for each sprite file's content (a hash of its bytes) and drawn size, its ARGB8888 pixels
// raw behind a small header, so that it loads in one read with nothing to decode, straight into
// the memory it is drawn from. A file that is
// missing, cut short, damaged anywhere (its header included) or not one of ours, and anything at
// its name that is no regular file (a pipe is never waited on), is passed over, and the caller
// draws the sprite and stores it again. Files are written whole under a name of their own and then
// renamed; past the folder's bound the least recently used go. Only files named as this cache names
// them are ever replaced or removed. Usable from several threads and processes at once.
class RasterDiskCache {
public:
    // The header before the pixels.
    static constexpr size_t kHeaderBytes = 40;
    // Some seventeen full-screen backgrounds at 720x1280, far more than a run draws.
    static constexpr uintmax_t kMaxBytes = 64 * 1024 * 1024;

    // Keeps nothing.
    RasterDiskCache() = default;
    // Keeps rasters in `folder`, made when the first is stored, up to `maxBytes`. Nothing when
    // the folder is empty or relative: a cache never lands in whatever the working folder is.
    explicit RasterDiskCache(std::filesystem::path folder, uintmax_t maxBytes = kMaxBytes)
        : m_Folder(folder.is_absolute() ? std::move(folder) : std::filesystem::path()),
          m_MaxBytes(maxBytes) {}

    // Reads the raster stored for a sprite file of these bytes at the rows' size into them, and
    // whether it was stored as opaque; false, the rows in any state, when none is kept.
    bool Load(std::string_view source, const PixelRows& into, bool& opaque) const;
    // Stores the raster of a sprite file of these bytes and whether every pixel of it is fully
    // covered; false when it cannot be.
    bool Store(std::string_view source, const PixelRows& pixels, bool opaque) const;

private:
    std::filesystem::path FileFor(uint64_t key, int width, int height) const;
    // Removes the least recently used files until the folder holds m_MaxBytes or less.
    void Trim() const;

    std::filesystem::path m_Folder;
    uintmax_t m_MaxBytes = kMaxBytes;
};

}  // namespace engine
