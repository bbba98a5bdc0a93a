#include "engine/sdl/RasterDiskCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/services/RegularFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Raised whenever what a raster looks like for the same bytes and size changes, or the file's
// layout does.
constexpr uint32_t kFormatVersion = 4;
constexpr char kMagic[4] = {'Z', 'R', 'A', 'S'};
constexpr std::string_view kExtension = ".raster";
constexpr std::string_view kWritingExtension = ".tmp";
constexpr size_t kKeyDigits = 16;
constexpr uint32_t kOpaque = 1;

// Written as the machine holds it: a file from a machine of the other byte order reads as foreign.
struct Header {
    char magic[4];
    uint32_t version;
    uint32_t width;
    uint32_t height;
    uint64_t key;
    uint64_t checksum;
    uint32_t flags;
    uint32_t unused;
};
static_assert(sizeof(Header) == RasterDiskCache::kHeaderBytes);

constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;

uint64_t Mix(uint64_t hash, uint64_t word) {
    hash = (hash ^ word) * kMultiplier;
    return hash ^ (hash >> 32);
}

uint64_t Word(const unsigned char* bytes) {
    uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// A 64-bit hash in four lanes of eight bytes, so that the multiplications overlap. It names a
// sprite file's bytes, and takes in the ends of rows the pixel sums' lanes leave over.
uint64_t Fingerprint(const void* data, size_t size, uint64_t seed) {
    constexpr size_t kStep = 4 * sizeof(uint64_t);
    const auto* bytes = static_cast<const unsigned char*>(data);
    uint64_t lanes[4] = {Mix(seed, size), Mix(seed, 1), Mix(seed, 2), Mix(seed, 3)};
    size_t at = 0;
    for (; at + kStep <= size; at += kStep) {
        for (size_t lane = 0; lane < 4; ++lane) {
            lanes[lane] = Mix(lanes[lane], Word(bytes + at + lane * sizeof(uint64_t)));
        }
    }
    uint64_t hash = Mix(Mix(Mix(lanes[0], lanes[1]), lanes[2]), lanes[3]);
    for (; at + sizeof(uint64_t) <= size; at += sizeof(uint64_t)) {
        hash = Mix(hash, Word(bytes + at));
    }
    uint64_t tail = 0;
    std::memcpy(&tail, bytes + at, size - at);
    return Mix(hash, tail);
}

// Rasters drawn by another SDL or SDL_image are kept apart, as it may draw the same file a little
// differently. For SDL_image, the one the game was built against names them: the library is not
// loaded just to ask (a start whose rasters are all kept never loads it).
uint64_t KeyOf(std::string_view source) {
    SDL_version sdl;
    SDL_GetVersion(&sdl);
    uint64_t versions = uint64_t{kFormatVersion} << 48 | uint64_t{sdl.major} << 40 |
                        uint64_t{sdl.minor} << 32 | uint64_t{sdl.patch} << 24 |
                        uint64_t{SDL_IMAGE_MAJOR_VERSION} << 16 |
                        uint64_t{SDL_IMAGE_MINOR_VERSION} << 8 | SDL_IMAGE_PATCHLEVEL;
    return Fingerprint(source.data(), source.size(), versions);
}

size_t RowBytes(const PixelRows& rows) {
    return static_cast<size_t>(rows.width) * 4;
}

size_t PixelBytes(const PixelRows& rows) {
    return RowBytes(rows) * static_cast<size_t>(rows.height);
}

bool Contiguous(const PixelRows& rows) {
    return static_cast<size_t>(rows.pitch) == RowBytes(rows);
}

unsigned char* Row(const PixelRows& rows, int y) {
    return static_cast<unsigned char*>(rows.pixels) + static_cast<ptrdiff_t>(y) * rows.pitch;
}

bool Usable(const PixelRows& rows) {
    return rows.pixels && rows.width > 0 && rows.height > 0 &&
           static_cast<size_t>(rows.pitch) >= RowBytes(rows);
}

// Sums of the pixels' 64-bit words and of those sums (Fletcher's checksum), in eight lanes of
// plain additions that the compiler makes vector ones: a damaged or shifted word changes them, and
// a full-screen raster sums in a tenth of the time a multiplying hash takes.
class PixelSums {
public:
    void Add(const unsigned char* bytes, size_t size) {
        constexpr size_t kStep = kLanes * sizeof(uint64_t);
        // Summed in locals: the pixels' bytes may alias anything, the members among them.
        std::array<uint64_t, kLanes> sum = m_Sum;
        std::array<uint64_t, kLanes> sumOfSums = m_SumOfSums;
        size_t at = 0;
        for (; at + kStep <= size; at += kStep) {
            std::array<uint64_t, kLanes> words;
            std::memcpy(words.data(), bytes + at, kStep);
            for (size_t lane = 0; lane < kLanes; ++lane) {
                sum[lane] += words[lane];
                sumOfSums[lane] += sum[lane];
            }
        }
        m_Sum = sum;
        m_SumOfSums = sumOfSums;
        m_Tail = Fingerprint(bytes + at, size - at, m_Tail);
    }
    uint64_t Checksum() const {
        uint64_t hash = m_Tail;
        for (size_t lane = 0; lane < kLanes; ++lane) {
            hash = Mix(Mix(hash, m_Sum[lane]), m_SumOfSums[lane]);
        }
        return hash;
    }

private:
    static constexpr size_t kLanes = 8;
    std::array<uint64_t, kLanes> m_Sum = {};
    std::array<uint64_t, kLanes> m_SumOfSums = {};
    uint64_t m_Tail = 0;
};

// The whole header but the checksum itself, then the pixels row by row, so that the same pixels
// laid out with other gaps between rows sum alike: no bit of the file escapes it.
uint64_t ChecksumOf(Header header, const PixelRows& rows) {
    header.checksum = 0;
    PixelSums sums;
    sums.Add(reinterpret_cast<const unsigned char*>(&header), sizeof header);
    for (int y = 0; y < rows.height; ++y) {
        sums.Add(Row(rows, y), RowBytes(rows));
    }
    return sums.Checksum();
}

bool Matches(const Header& header, uint64_t key, const PixelRows& rows) {
    return std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 &&
           header.version == kFormatVersion && header.key == key &&
           header.width == static_cast<uint32_t>(rows.width) &&
           header.height == static_cast<uint32_t>(rows.height);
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

Header HeaderFor(uint64_t key, const PixelRows& pixels, bool opaque) {
    Header header{{},
                  kFormatVersion,
                  static_cast<uint32_t>(pixels.width),
                  static_cast<uint32_t>(pixels.height),
                  key,
                  0,
                  opaque ? kOpaque : 0,
                  0};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.checksum = ChecksumOf(header, pixels);
    return header;
}

// Writes exactly `size` bytes, through short counts and interruptions.
bool WriteFully(int file, const void* from, size_t size) {
    const auto* at = static_cast<const char*>(from);
    while (size > 0) {
        ssize_t moved = ::write(file, at, size);
        if (moved < 0 && errno == EINTR) {
            continue;
        }
        if (moved <= 0) {
            return false;
        }
        at += moved;
        size -= static_cast<size_t>(moved);
    }
    return true;
}

// Hands each row to `move` (a read or a write of so many bytes at a place), or all of them at
// once where they lie end to end.
template <class Move>
bool EachRow(const PixelRows& rows, Move move) {
    if (Contiguous(rows)) {
        return move(rows.pixels, PixelBytes(rows));
    }
    for (int y = 0; y < rows.height; ++y) {
        if (!move(Row(rows, y), RowBytes(rows))) {
            return false;
        }
    }
    return true;
}

bool ReadRows(RegularFile& file, const PixelRows& rows) {
    return EachRow(rows, [&file](void* at, size_t size) { return file.Read(at, size) == size; });
}

bool WriteRows(int file, const PixelRows& rows) {
    return EachRow(rows, [file](void* at, size_t size) { return WriteFully(file, at, size); });
}

// The header and the pixels in a new file; false, and the file gone, when they cannot be written.
bool WriteWhole(const fs::path& file, const Header& header, const PixelRows& pixels) {
    int out = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        return false;
    }
    bool written = WriteFully(out, &header, sizeof header) && WriteRows(out, pixels);
    written = ::close(out) == 0 && written;
    if (!written) {
        ::unlink(file.c_str());
    }
    return written;
}

// A name no other writer, in this process or another, is using at the same time.
std::string TemporarySuffix() {
    thread_local std::mt19937_64 draw{std::random_device{}()};
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%016llx", static_cast<unsigned long long>(draw()));
    return suffix + std::string(kWritingExtension);
}
}  // namespace

bool RasterDiskCache::Load(std::string_view source, const PixelRows& into, bool& opaque) const {
    if (m_Folder.empty() || !Usable(into)) {
        return false;
    }
    uint64_t key = KeyOf(source);
    RegularFile in = RegularFile::Open(FileFor(key, into.width, into.height));
    Header header{};
    if (!in.isOpen() || in.size() != sizeof header + PixelBytes(into) ||
        in.Read(&header, sizeof header) != sizeof header || !Matches(header, key, into) ||
        !ReadRows(in, into) || ChecksumOf(header, into) != header.checksum) {
        return false;
    }
    opaque = (header.flags & kOpaque) != 0;
    // Used now: the eviction goes by last use.
    ::futimens(in.descriptor(), nullptr);
    return true;
}

bool RasterDiskCache::Store(std::string_view source, const PixelRows& pixels, bool opaque) const {
    std::error_code error;
    if (m_Folder.empty() || !Usable(pixels) || !MadeFolder(m_Folder)) {
        return false;
    }
    uint64_t key = KeyOf(source);
    fs::path file = FileFor(key, pixels.width, pixels.height);
    fs::path written = file;
    written += TemporarySuffix();
    // No flush to the disk: a file a power cut leaves short or damaged is passed over on load.
    if (!WriteWhole(written, HeaderFor(key, pixels, opaque), pixels)) {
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
