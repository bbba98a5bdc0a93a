#include "engine/sdl/RasterDiskCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {
// Raised whenever what a raster looks like for the same bytes and size changes.
constexpr uint32_t kFormatVersion = 1;
constexpr char kMagic[4] = {'Z', 'R', 'A', 'S'};
constexpr std::string_view kExtension = ".raster";
constexpr std::string_view kWritingExtension = ".tmp";
constexpr size_t kKeyDigits = 16;

// Written as the machine holds it: a file from a machine of the other byte order reads as foreign.
struct Header {
    char magic[4];
    uint32_t version;
    uint32_t width;
    uint32_t height;
    uint64_t key;
    uint64_t checksum;
};
static_assert(sizeof(Header) == 32);

constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;

uint64_t Mix(uint64_t hash, uint64_t word) {
    hash = (hash ^ word) * kMultiplier;
    return hash ^ (hash >> 32);
}

// A 64-bit hash, eight bytes a step: a full-screen raster takes about a millisecond.
uint64_t Fingerprint(const void* data, size_t size, uint64_t seed) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    uint64_t hash = Mix(seed, size);
    size_t at = 0;
    for (; at + sizeof(uint64_t) <= size; at += sizeof(uint64_t)) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + at, sizeof word);
        hash = Mix(hash, word);
    }
    uint64_t tail = 0;
    std::memcpy(&tail, bytes + at, size - at);
    return Mix(hash, tail);
}

// New libraries may draw the same file a little differently: their rasters are kept apart.
uint64_t KeyOf(std::string_view source) {
    SDL_version sdl;
    SDL_GetVersion(&sdl);
    const SDL_version* image = IMG_Linked_Version();
    uint64_t versions = uint64_t{kFormatVersion} << 48 | uint64_t{sdl.major} << 40 |
                        uint64_t{sdl.minor} << 32 | uint64_t{sdl.patch} << 24 |
                        uint64_t{image->major} << 16 | uint64_t{image->minor} << 8 | image->patch;
    return Fingerprint(source.data(), source.size(), versions);
}

size_t PixelBytes(int width, int height) {
    return static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

uint64_t ChecksumOf(const SDL_Surface& pixels) {
    return Fingerprint(pixels.pixels, PixelBytes(pixels.w, pixels.h), 0);
}

bool Matches(const Header& header, uint64_t key, int width, int height) {
    return std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 &&
           header.version == kFormatVersion && header.key == key &&
           header.width == static_cast<uint32_t>(width) &&
           header.height == static_cast<uint32_t>(height);
}

bool IsKeyDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// "<16 hex digits>-<w>x<h>.raster", or that with ".<16 hex digits>.tmp" while being written: a
// regular file, not a link to one.
bool IsOurs(const fs::directory_entry& entry) {
    std::error_code error;
    std::string name = entry.path().filename().string();
    bool named = name.size() > kKeyDigits && name[kKeyDigits] == '-' &&
                 std::all_of(name.begin(), name.begin() + kKeyDigits, IsKeyDigit) &&
                 (name.ends_with(kExtension) ||
                  (name.ends_with(kWritingExtension) &&
                   name.find(std::string(kExtension) + ".") != std::string::npos));
    return named && entry.symlink_status(error).type() == fs::file_type::regular;
}

// The folder, made if missing; false when it cannot be, as where a file has its name.
bool MadeFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    return !error;
}

Header HeaderFor(uint64_t key, const SDL_Surface& pixels) {
    Header header{
        {},  kFormatVersion,    static_cast<uint32_t>(pixels.w), static_cast<uint32_t>(pixels.h),
        key, ChecksumOf(pixels)};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    return header;
}

// The header and the pixels in a new file; false, and the file gone, when they cannot be written.
bool WriteWhole(const fs::path& file, const Header& header, const SDL_Surface& pixels) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(static_cast<const char*>(pixels.pixels),
              static_cast<std::streamsize>(PixelBytes(pixels.w, pixels.h)));
    out.close();
    if (!out) {
        std::error_code ignored;
        fs::remove(file, ignored);
    }
    return static_cast<bool>(out);
}

// A name no other writer, in this process or another, is using at the same time.
std::string TemporarySuffix() {
    thread_local std::mt19937_64 draw{std::random_device{}()};
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%016llx", static_cast<unsigned long long>(draw()));
    return suffix + std::string(kWritingExtension);
}
}  // namespace

SurfacePtr RasterDiskCache::Load(std::string_view source, int width, int height) const {
    if (m_Folder.empty() || width <= 0 || height <= 0) {
        return nullptr;
    }
    uint64_t key = KeyOf(source);
    fs::path file = FileFor(key, width, height);
    std::ifstream in(file, std::ios::binary);
    Header header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header) ||
        !Matches(header, key, width, height)) {
        return nullptr;
    }
    SurfacePtr pixels(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    auto bytes = static_cast<std::streamsize>(PixelBytes(width, height));
    if (!pixels || !in.read(static_cast<char*>(pixels->pixels), bytes) ||
        in.peek() != std::ifstream::traits_type::eof() || ChecksumOf(*pixels) != header.checksum) {
        return nullptr;
    }
    // Used now: the eviction goes by last use.
    std::error_code ignored;
    fs::last_write_time(file, fs::file_time_type::clock::now(), ignored);
    return pixels;
}

bool RasterDiskCache::Store(std::string_view source, const SDL_Surface& pixels) const {
    std::error_code error;
    if (m_Folder.empty() || pixels.format->format != SDL_PIXELFORMAT_ARGB8888 ||
        pixels.pitch != pixels.w * 4 || !MadeFolder(m_Folder)) {
        return false;
    }
    uint64_t key = KeyOf(source);
    fs::path file = FileFor(key, pixels.w, pixels.h);
    fs::path written = file;
    written += TemporarySuffix();
    // No flush to the disk: a file a power cut leaves short or damaged is passed over on load.
    if (!WriteWhole(written, HeaderFor(key, pixels), pixels)) {
        return false;
    }
    fs::rename(written, file, error);
    if (error) {
        fs::remove(written, error);
        return false;
    }
    Trim();
    return true;
}

fs::path RasterDiskCache::FileFor(uint64_t key, int width, int height) const {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d", static_cast<unsigned long long>(key), width,
                  height);
    return m_Folder / (name + std::string(kExtension));
}

void RasterDiskCache::Trim() const {
    struct Kept {
        fs::file_time_type used;
        uintmax_t bytes;
        fs::path file;
    };
    std::vector<Kept> kept;
    uintmax_t total = 0;
    std::error_code error;
    for (fs::directory_iterator it(m_Folder, error), end; !error && it != end;
         it.increment(error)) {
        if (!IsOurs(*it)) {
            continue;
        }
        Kept file{it->last_write_time(error), it->file_size(error), it->path()};
        if (!error) {
            kept.push_back(file);
            total += file.bytes;
        }
        error.clear();
    }
    std::sort(kept.begin(), kept.end(),
              [](const Kept& a, const Kept& b) { return a.used < b.used; });
    for (const Kept& file : kept) {
        if (total <= m_MaxBytes) {
            break;
        }
        fs::remove(file.file, error);
        total -= file.bytes;
    }
}

}  // namespace engine
