/*
 * Asks the texture cache for sprites as a frame would and checks three things: whether a texture
 * came back, what was logged, and how many sprites were rasterized instead of read from disk. Log
 * lines are caught in a vector, so a test can show that a failure repeated over two frames is
 * reported once. For rasters on disk, further caches are pointed at the same folder; they share
 * nothing else with the first, so they stand for later runs of the program.
 */
#include "engine/sdl/SpriteTextureCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Canvas.h"
#include "TempAssets.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/sdl/SpriteRasterizer.h"
#include "engine/services/Debug.h"

namespace engine {
namespace {

// A valid SVG of exactly `bytes` bytes, padded with a comment.
std::string SvgOfSize(size_t bytes) {
    const std::string head =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
        "<rect width=\"10\" height=\"10\" fill=\"#00ff00\"/><!--";
    const std::string tail = "--></svg>";
    // `bytes` must be at least the length of head and tail together, or the unsigned subtraction
    // wraps. The padding is spaces, since two hyphens in a row may not appear inside an XML
    // comment.
    return head + std::string(bytes - head.size() - tail.size(), ' ') + tail;
}

class SpriteTextureCacheTest : public ::testing::Test {
protected:
    SpriteTextureCacheTest() {
        Debug::SetQuiet(true);
        // The sink holds a pointer to this fixture, so the destructor takes it away before the log
        // is destroyed.
        Debug::SetSink([this](const std::string& line) { log.push_back(line); });
    }
    ~SpriteTextureCacheTest() override {
        Debug::SetSink({});
        Debug::SetQuiet(false);
    }

    // Two frames asking for the sprite at `width` x `height`; whether it was drawn.
    bool DrawnTwice(const std::string& name, int width, int height) {
        bool drawn = true;
        for (int frame = 0; frame < 2; ++frame) {
            // The request stands before `&& drawn`, so the second frame asks again even when the
            // first one failed.
            drawn = cache.GetAll({{name, width, height}})[0].texture && drawn;
            cache.EndFrame();
        }
        return drawn;
    }

    test::TempAssets assets;
    test::Canvas canvas{64, 64};
    // Built on the canvas's renderer, so the canvas is declared earlier and outlives it.
    SpriteTextureCache cache{canvas.renderer()};
    std::vector<std::string> log;
};

TEST_F(SpriteTextureCacheTest, ASpriteFilePastTheLimitIsLoggedOnceNamingItAndIsMissing) {
    // One file of exactly 4,194,304 bytes, which must pass, and one a single byte larger, which
    // must not.
    assets.AddFile("Sprites/limit.svg", SvgOfSize(SpriteAsset::kMaxFileBytes));
    assets.AddFile("Sprites/huge.svg", SvgOfSize(SpriteAsset::kMaxFileBytes + 1));
    EXPECT_TRUE(DrawnTwice("limit", 10, 10));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(DrawnTwice("huge", 10, 10));
    std::string file = (assets.root() / "Sprites/huge.svg").string();
    // Comparing the whole vector checks the order and the number of lines too: the reason first,
    // then the missing sprite, neither repeated in the second frame.
    EXPECT_EQ(log, (std::vector<std::string>{"Sprite file " + file +
                                                 ": 4194305 bytes, more than the 4194304 a sprite "
                                                 "may have",
                                             "Sprite \"huge\" not found"}));
}

TEST_F(SpriteTextureCacheTest, ASpriteDrawnPastTheLargestSideIsReportedOnceAndLeftOut) {
    const int most = SpriteRasterizer::kMaxSide;
    assets.AddSolidSprite("wide", 10, 10, "#ff0000");
    assets.AddSolidSprite("tall", 10, 10, "#ff0000");
    // The limit of 4096 is inclusive. The same sprite fails at 4097 right after, so the size is
    // refused and not the sprite.
    EXPECT_TRUE(DrawnTwice("wide", most, 1));
    EXPECT_FALSE(DrawnTwice("wide", most + 1, 1));
    EXPECT_FALSE(DrawnTwice("tall", 1, 100'000));
    // Four failed requests, two for each sprite, leave two lines. This must hold before the lines
    // are read by index.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0],
              "Sprite \"wide\" cannot be drawn: sprite wide drawn at 4097x1, outside 1 to "
              "4096 pixels a side");
    EXPECT_NE(log[1].find("tall drawn at 1x100000"), std::string::npos) << log[1];
}

TEST_F(SpriteTextureCacheTest, ASecondCacheOnTheSameFolderLoadsWhatTheFirstRasterized) {
    const std::filesystem::path folder = assets.root() / "rasters";
    assets.AddSolidSprite("red", 10, 10, "#ff0000");
    assets.AddSolidSprite("blue", 10, 10, "#0000ff");
    const std::vector<SpriteTextureCache::Request> frame = {{"red", 10, 10}, {"blue", 30, 5}};
    // Set before the first request, so that both rasters are written to the folder.
    cache.KeepRastersIn(folder);
    cache.GetAll(frame);
    EXPECT_EQ(cache.rasterized(), 2);

    SpriteTextureCache again(canvas.renderer());
    again.KeepRastersIn(folder);
    for (const auto& texture : again.GetAll(frame)) {
        EXPECT_TRUE(texture.texture);
    }
    // Both textures were made, but neither was rasterized: they came from the files of the first
    // cache.
    EXPECT_EQ(again.made(), 2);
    EXPECT_EQ(again.rasterized(), 0);
    again.GetAll({{"red", 11, 10}});
    EXPECT_EQ(again.rasterized(), 1) << "another size is another raster";
    assets.AddSolidSprite("crimson", 10, 10, "#ff0000");
    again.GetAll({{"crimson", 10, 10}});
    // The count stays at 1, so a stored raster is found by the sprite's contents and drawn size,
    // not by its name.
    EXPECT_EQ(again.rasterized(), 1) << "the same bytes under another name are the same raster";
    // Overwrites the first red file with another colour. A new cache is then used, so that no
    // texture already in memory can answer.
    assets.AddSolidSprite("red", 10, 10, "#ee0000");
    SpriteTextureCache edited(canvas.renderer());
    edited.KeepRastersIn(folder);
    edited.GetAll({{"red", 10, 10}});
    EXPECT_EQ(edited.rasterized(), 1) << "a file edited since is drawn again";
}

TEST_F(SpriteTextureCacheTest, ADamagedRasterFileIsDrawnAgainAndReplaced) {
    const std::filesystem::path folder = assets.root() / "rasters";
    assets.AddSolidSprite("red", 10, 10, "#ff0000");
    cache.KeepRastersIn(folder);
    cache.GetAll({{"red", 10, 10}});
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Cuts each stored raster short but leaves it in place, so the cache finds a file it
        // cannot use.
        std::filesystem::resize_file(entry.path(), 40);
    }
    // Each call makes its own cache, so the count it returns depends on the state of the folder
    // alone. It uses EXPECT because ASSERT cannot be used in a function that returns a value.
    auto rasterizedIn = [&](const char* run) {
        SCOPED_TRACE(run);
        SpriteTextureCache later(canvas.renderer());
        later.KeepRastersIn(folder);
        EXPECT_TRUE(later.GetAll({{"red", 10, 10}})[0].texture);
        return later.rasterized();
    };
    // The order matters: this call draws the sprite again and replaces the file, which the next
    // call then loads.
    EXPECT_EQ(rasterizedIn("after the damage"), 1);
    EXPECT_EQ(rasterizedIn("after the file was written again"), 0);
    // Damage is repaired without a log line. The front line is read only when the check fails, and
    // then the log is not empty.
    EXPECT_TRUE(log.empty()) << log.front();
}

}  // namespace
}  // namespace engine
