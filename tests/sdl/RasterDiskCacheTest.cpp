#include "engine/sdl/RasterDiskCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Pipe.h"
#include "TempAssets.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/sdl/SpriteRasterizer.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using test::TempAssets;

const std::string kGlass = TempAssets::GlassSvg("#3080ff");

// Gives null when the SVG's bytes make no sprite, so callers check the result before they use its
// pixels.
SurfacePtr Raster(const std::string& svg, int width, int height) {
    auto sprite = SpriteAsset::FromBytes("glass", svg, true);
    return sprite ? SpriteRasterizer::Rasterize(*sprite, width, height) : nullptr;
}

// A view, not a copy: the surface has to outlive it. The pitch goes along because a surface's rows
// may be longer than their pixels.
PixelRows RowsOf(SDL_Surface& surface) {
    return {surface.pixels, surface.w, surface.h, surface.pitch};
}

// Pixels read back from the folder, rows `pitch` bytes apart (as a texture may lay them out).
struct Loaded {
    // The rows below point into this buffer. Moving a Loaded keeps them valid, since the vector
    // hands over its memory, but a copy's rows would still point into the original.
    std::vector<unsigned char> bytes;
    PixelRows rows;
    bool opaque = false;
};

std::optional<Loaded> Load(const RasterDiskCache& disk, const std::string& svg, int width,
                           int height, int pitch = 0) {
    Loaded loaded;
    // Zero stands for tightly packed rows of four bytes a pixel.
    pitch = pitch ? pitch : width * 4;
    // The filler makes pixels that a load failed to write show up as differences, where zeros
    // could pass for transparent ones.
    loaded.bytes.assign(static_cast<size_t>(pitch) * height, 0xEE);
    loaded.rows = {loaded.bytes.data(), width, height, pitch};
    if (!disk.Load(svg, loaded.rows, loaded.opaque)) {
        return std::nullopt;
    }
    return loaded;
}

// A missing raster or one of another size counts as different, so a failed load cannot pass a test
// by accident.
bool SamePixels(const std::optional<Loaded>& loaded, SDL_Surface* fresh) {
    if (!loaded || !fresh || loaded->rows.width != fresh->w || loaded->rows.height != fresh->h) {
        return false;
    }
    // Goes row by row because the two pitches may differ. The bytes after each row's pixels are
    // not compared.
    for (int y = 0; y < fresh->h; ++y) {
        if (std::memcmp(loaded->bytes.data() + y * loaded->rows.pitch,
                        static_cast<unsigned char*>(fresh->pixels) + y * fresh->pitch,
                        static_cast<size_t>(fresh->w) * 4) != 0) {
            return false;
        }
    }
    return true;
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    // Iterating over a missing folder would throw, and before the first store there may be none.
    if (!fs::exists(folder)) {
        return files;
    }
    for (const auto& entry : fs::directory_iterator(folder)) {
        files.push_back(entry.path().filename());
    }
    return files;
}

class RasterDiskCacheTest : public ::testing::Test {
protected:
    // Stores the picture at `width` x `height`: the file it went into.
    fs::path Stored(const RasterDiskCache& disk, const std::string& svg, int width, int height) {
        // The new file is found by comparing the folder before and after. Storing over a file that
        // already exists adds no name, so the result is then an empty path.
        auto before = FilesIn(folder);
        SurfacePtr pixels = Raster(svg, width, height);
        EXPECT_TRUE(pixels && disk.Store(svg, RowsOf(*pixels), false));
        for (const fs::path& file : FilesIn(folder)) {
            if (std::find(before.begin(), before.end(), file) == before.end()) {
                return folder / file;
            }
        }
        return {};
    }

    TempAssets temp;
    // Built from the temporary root above and used by the cache below, so these three members have
    // to stay in this order.
    fs::path folder = temp.root() / "rasters";
    RasterDiskCache disk{folder};
};

TEST_F(RasterDiskCacheTest, AStoredRasterComesBackPixelForPixelWithItsCover) {
    SurfacePtr fresh = Raster(kGlass, 37, 23);
    ASSERT_TRUE(fresh);
    EXPECT_FALSE(Load(disk, kGlass, 37, 23)) << "nothing stored yet";
    ASSERT_TRUE(disk.Store(kGlass, RowsOf(*fresh), true));
    auto loaded = Load(disk, kGlass, 37, 23);
    EXPECT_TRUE(SamePixels(loaded, fresh.get()));
    EXPECT_TRUE(loaded && loaded->opaque);
    // Rows of 37 * 4 + 12 = 160 bytes instead of 148, so the pixels have to be placed by the pitch
    // and not in one block.
    EXPECT_TRUE(SamePixels(Load(disk, kGlass, 37, 23, 37 * 4 + 12), fresh.get()))
        << "into rows with room after each";
    // 23x37 has the same 851 pixels as 37x23, so comparing the amount of data would not tell them
    // apart.
    EXPECT_FALSE(Load(disk, kGlass, 23, 37)) << "another size";
    EXPECT_FALSE(Load(disk, TempAssets::GlassSvg("#ff8000"), 37, 23)) << "other bytes";
    EXPECT_EQ(FilesIn(folder).size(), 1u) << "the written file renamed, nothing else left";
    ASSERT_TRUE(disk.Store(kGlass, RowsOf(*fresh), false));
    loaded = Load(disk, kGlass, 37, 23);
    EXPECT_TRUE(loaded && !loaded->opaque) << "stored again, over its own file";
}

TEST_F(RasterDiskCacheTest, WithoutAnAbsoluteFolderNothingIsKeptOrWritten) {
    SurfacePtr fresh = Raster(kGlass, 8, 8);
    const fs::path relative = "zembrit-rasters-here";
    for (const RasterDiskCache& none : {RasterDiskCache(), RasterDiskCache(relative)}) {
        EXPECT_FALSE(none.Store(kGlass, RowsOf(*fresh), false));
        EXPECT_FALSE(Load(none, kGlass, 8, 8));
    }
    // The path is relative to the working directory, so a store that used it would leave a folder
    // there.
    EXPECT_FALSE(fs::exists(relative));
}

TEST_F(RasterDiskCacheTest, AFileWhereTheFolderShouldBeIsLeftAlone) {
    // Takes the very path the cache wants for its folder, so the folder cannot be created.
    temp.AddFile("rasters", "the player's own file");
    SurfacePtr fresh = Raster(kGlass, 8, 8);
    EXPECT_FALSE(disk.Store(kGlass, RowsOf(*fresh), false));
    EXPECT_FALSE(Load(disk, kGlass, 8, 8));
    std::ifstream kept(folder);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the player's own file");
}

TEST_F(RasterDiskCacheTest, ADamagedFileIsPassedOverAndAStoreReplacesIt) {
    using Damage = std::function<void(const fs::path&)>;
    // Returns a damage that writes over bytes in place. Opening for both reading and writing keeps
    // the rest of the file, so its length stays the same and a check of the size alone finds
    // nothing.
    auto overwrite = [](size_t at, std::string bytes) {
        return [at, bytes](const fs::path& file) {
            std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
            out.seekp(static_cast<std::streamoff>(at));
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        };
    };
    // Some rows change the length, others the first bytes, and the last only the picture: with 12
    // pixels a row, pixel 30 is the one at column 6 of row 2. Strings holding zero bytes are given
    // their length of 4, as they would otherwise end at the first zero.
    const std::pair<const char*, Damage> damages[] = {
        {"emptied", [](const fs::path& file) { fs::resize_file(file, 0); }},
        {"header cut short", [](const fs::path& file) { fs::resize_file(file, 20); }},
        {"last pixel cut off",
         [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) - 4); }},
        {"a byte too many",
         [](const fs::path& file) { std::ofstream(file, std::ios::app) << 'x'; }},
        {"another program's file", overwrite(0, "\x89PNG")},
        {"a newer format", overwrite(4, std::string("\x07\x00\x00\x00", 4))},
        {"another size in the header", overwrite(8, std::string("\x10\x00\x00\x00", 4))},
        {"a pixel changed", overwrite(RasterDiskCache::kHeaderBytes + 4 * 30, "\x01\x02\x03")},
    };
    SurfacePtr fresh = Raster(kGlass, 12, 10);
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        // Needs a folder without this raster, or no new name would appear and the path would be
        // empty. That is why each row removes its file at the end.
        fs::path file = Stored(disk, kGlass, 12, 10);
        ASSERT_FALSE(file.empty());
        damage(file);
        EXPECT_FALSE(Load(disk, kGlass, 12, 10));
        ASSERT_TRUE(disk.Store(kGlass, RowsOf(*fresh), false));
        EXPECT_TRUE(SamePixels(Load(disk, kGlass, 12, 10), fresh.get()));
        fs::remove(file);
    }
}

TEST_F(RasterDiskCacheTest, ABitFlippedAnywhereInTheHeaderIsCaught) {
    SurfacePtr fresh = Raster(kGlass, 12, 10);
    for (size_t at = 0; at < RasterDiskCache::kHeaderBytes; ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            SCOPED_TRACE("byte " + std::to_string(at) + ", bit " + std::to_string(bit));
            fs::path file = Stored(disk, kGlass, 12, 10);
            ASSERT_FALSE(file.empty());
            std::fstream flipped(file, std::ios::binary | std::ios::in | std::ios::out);
            flipped.seekg(static_cast<std::streamoff>(at));
            char byte = static_cast<char>(flipped.get() ^ (1 << bit));
            flipped.seekp(static_cast<std::streamoff>(at));
            flipped.put(byte);
            flipped.close();
            EXPECT_FALSE(Load(disk, kGlass, 12, 10));
            fs::remove(file);
        }
    }
}

TEST_F(RasterDiskCacheTest, APipeAtARastersNameIsPassedOverWithoutWaitingOnIt) {
    SurfacePtr fresh = Raster(kGlass, 12, 10);
    fs::path file = Stored(disk, kGlass, 12, 10);
    ASSERT_FALSE(file.empty());
    fs::remove(file);
    const fs::path other = Stored(disk, kGlass, 20, 16);
    fs::remove(other);
    test::Pipe pipe(file);
    // And a link to it at another raster's name.
    fs::create_symlink(file, other);
    for (auto [width, height] : {std::pair{12, 10}, std::pair{20, 16}}) {
        bool loaded = true;
        EXPECT_TRUE(
            pipe.NeverHolds([&] { loaded = Load(disk, kGlass, width, height).has_value(); }));
        EXPECT_FALSE(loaded);
    }
    ASSERT_TRUE(disk.Store(kGlass, RowsOf(*fresh), false));
    EXPECT_TRUE(SamePixels(Load(disk, kGlass, 12, 10), fresh.get())) << "drawn and kept again";
}

TEST_F(RasterDiskCacheTest, PastItsBoundTheLeastRecentlyUsedGoAndOnlyFilesOfItsOwn) {
    // Four 16x16 rasters (1 KB each and a header) and a half-written one, where three and a half
    // fit.
    const uintmax_t oneFile = 16 * 16 * 4 + RasterDiskCache::kHeaderBytes;
    // Multiplied before it is divided, so the half file is not lost to integer division.
    RasterDiskCache bounded(folder, oneFile * 7 / 2);
    const std::string pictures[] = {
        TempAssets::GlassSvg("#000001"), TempAssets::GlassSvg("#000002"),
        TempAssets::GlassSvg("#000003"), TempAssets::GlassSvg("#000004")};
    auto now = fs::file_time_type::clock::now();
    for (int i = 0; i < 3; ++i) {
        // The times are set by hand to 3, 2 and 1 hours ago, because files stored moments apart
        // may not differ enough to be put in order.
        fs::last_write_time(Stored(bounded, pictures[i], 16, 16), now - std::chrono::hours(3 - i));
    }
    const fs::path orphan = folder / "00000000000000ff-16x16.raster.0000000000000001.tmp";
    temp.AddFile("rasters/" + orphan.filename().string(), std::string(oneFile, 'o'));
    fs::last_write_time(orphan, now - std::chrono::hours(4));
    // Close to the cache's own names but in capital letters, so it has to be treated as somebody
    // else's file.
    temp.AddFile("rasters/ABCDEF0123456789-1x1.raster", std::string(oneFile, 'u'));
    // Larger than the whole bound by itself: if it were counted, the rasters would have to go to
    // make room.
    temp.AddFile("rasters/notes.txt", std::string(oneFile * 8, 'n'));
    // This folder and the link after it have names like the cache's own, but neither is a regular
    // file, so the name alone must not decide what is removed.
    fs::create_directory(folder / "0000000000000000-1x1.raster");
    fs::create_symlink(folder / "notes.txt", folder / "0000000000000001-1x1.raster");
    // Counts as a use. Without it this raster, at 3 hours, would go before picture 1, at 2 hours.
    ASSERT_TRUE(Load(bounded, pictures[0], 16, 16)) << "the oldest, used again now";
    // Brings the cache's own files to five where three and a half fit. The half-written one goes
    // first at 4 hours, then picture 1 at 2 hours, and the three left are within the bound.
    Stored(bounded, pictures[3], 16, 16);
    EXPECT_TRUE(Load(bounded, pictures[0], 16, 16));
    EXPECT_FALSE(Load(bounded, pictures[1], 16, 16)) << "the least recently used";
    EXPECT_TRUE(Load(bounded, pictures[2], 16, 16));
    EXPECT_TRUE(Load(bounded, pictures[3], 16, 16));
    EXPECT_FALSE(fs::exists(orphan)) << "left by a run that stopped while writing, and oldest";
    EXPECT_TRUE(fs::exists(folder / "ABCDEF0123456789-1x1.raster"));
    EXPECT_EQ(fs::file_size(folder / "notes.txt"), oneFile * 8) << "not its file: kept, uncounted";
    EXPECT_TRUE(fs::is_directory(folder / "0000000000000000-1x1.raster"));
    EXPECT_TRUE(fs::is_symlink(folder / "0000000000000001-1x1.raster"));
}

}  // namespace
}  // namespace engine
