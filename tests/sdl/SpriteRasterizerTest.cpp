#include "engine/sdl/SpriteRasterizer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Canvas.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SpriteAsset.h"

namespace engine {
namespace {

using test::Canvas;

// Red on the left half, blue on the right.
std::shared_ptr<SpriteAsset> HalvesSvg(const std::string& sizing) {
    return SpriteAsset::FromBytes(
        "halves",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" " + sizing +
            "><rect width=\"50\" height=\"100\" fill=\"#ff0000\"/>"
            "<rect x=\"50\" width=\"50\" height=\"100\" fill=\"#0000ff\"/></svg>",
        true);
}

TEST(SpriteRasterizerTest, SvgFillsTheDrawnSizeOnBothAxes) {
    const char* sizings[] = {
        "width=\"100\" height=\"100\"",
        "viewBox=\"0 0 100 100\"",
        "width='100px' height='100px' viewBox='0 0 100 100' preserveAspectRatio='xMidYMid'",
    };
    for (const char* sizing : sizings) {
        SCOPED_TRACE(sizing);
        auto sprite = HalvesSvg(sizing);
        ASSERT_TRUE(sprite);
        SurfacePtr pixels = SpriteRasterizer::Rasterize(*sprite, 300, 40);
        ASSERT_TRUE(pixels) << SDL_GetError();
        EXPECT_EQ(pixels->w, 300);
        EXPECT_EQ(pixels->h, 40);
        EXPECT_EQ(Canvas::PixelOf(pixels.get(), 5, 20).r, 255);
        EXPECT_EQ(Canvas::PixelOf(pixels.get(), 145, 20).r, 255);
        EXPECT_EQ(Canvas::PixelOf(pixels.get(), 155, 20).b, 255);
        EXPECT_EQ(Canvas::PixelOf(pixels.get(), 295, 5).b, 255);
    }
}

TEST(SpriteRasterizerTest, BandsDrawTheSamePictureAsOnePass) {
    // Each band follows its edges from its own first row, so anti-aliased edges may land a
    // fraction of a pixel apart; nothing may move further than that.
    Resources::SetRoot(ZEMBRIT_TEST_ASSETS);
    auto background = Resources::LoadSprite("loading_bg");
    ASSERT_TRUE(background);
    SurfacePtr once = SpriteRasterizer::Rasterize(*background, 450, 800, 1);
    SurfacePtr banded = SpriteRasterizer::Rasterize(*background, 450, 800, 8);
    ASSERT_TRUE(once && banded);
    int worst = 0;
    int differing = 0;
    for (int y = 0; y < 800; ++y) {
        for (int x = 0; x < 450; ++x) {
            SDL_Color a = Canvas::PixelOf(once.get(), x, y);
            SDL_Color b = Canvas::PixelOf(banded.get(), x, y);
            int difference = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g),
                                       std::abs(a.b - b.b), std::abs(a.a - b.a)});
            worst = std::max(worst, difference);
            differing += difference > 2;
        }
    }
    EXPECT_LT(worst, 128);
    EXPECT_LT(differing, 450 * 800 / 50);
}

// A green PNG of `width` x `height` pixels.
std::shared_ptr<SpriteAsset> GreenPng(int width, int height) {
    SurfacePtr source(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(source.get(), nullptr, SDL_MapRGBA(source->format, 0, 255, 0, 255));
    auto file = std::filesystem::temp_directory_path() / "zembrit-rasterizer-test.png";
    if (IMG_SavePNG(source.get(), file.string().c_str()) != 0) {
        return nullptr;
    }
    std::ostringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    std::filesystem::remove(file);
    return SpriteAsset::FromBytes("green", bytes.str(), false);
}

TEST(SpriteRasterizerTest, PngIsScaledToTheDrawnSize) {
    auto sprite = GreenPng(2, 2);
    ASSERT_TRUE(sprite);
    for (int size : {2, 16}) {
        SurfacePtr pixels = SpriteRasterizer::Rasterize(*sprite, size, size);
        ASSERT_TRUE(pixels);
        EXPECT_EQ(pixels->w, size);
        EXPECT_EQ(Canvas::PixelOf(pixels.get(), size - 1, size - 1).g, 255);
    }
}

TEST(SpriteRasterizerTest, APngStoredPastTheLargestSideIsNeverDecoded) {
    auto sprite = GreenPng(SpriteRasterizer::kMaxSide + 1, 1);
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(SpriteRasterizer::Rasterize(*sprite, 10, 10));
    EXPECT_STREQ(SDL_GetError(), "sprite green is stored at 4097x1, more than 4096 pixels a side");
}

TEST(SpriteRasterizerTest, OddSvgTagsNeitherThrowNorTakeTheStack) {
    const std::string longRun(100'000, '1');
    struct Case {
        const char* what;
        std::string sizing;
        bool readable;  // the size falls back to what can be read
    };
    const Case cases[] = {
        {"width of dots", R"(width="...." height="100" viewBox="0 0 100 100")", true},
        {"view box of letters", R"(width="100" height="100" viewBox="e e 100 100")", true},
        {"width no float holds", R"(width="1e99" height="100")", false},
        {"view box no float holds", R"(viewBox="0 0 1e99 100")", false},
        {"height of 100 000 digits", R"(width="100" height=")" + longRun + "\"", false},
        {"view box after 100 000 spaces",
         R"(viewBox=")" + std::string(100'000, ' ') + R"(0 0 100 100")", true},
        {"a note of 100 000 digits", R"(width="100" height="100" data-note=")" + longRun + "\"",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto sprite = HalvesSvg(c.sizing);
        ASSERT_EQ(static_cast<bool>(sprite), c.readable);
        if (sprite) {
            EXPECT_EQ(sprite->NaturalSize(), (Vec2{100, 100}));
            SurfacePtr pixels = SpriteRasterizer::Rasterize(*sprite, 20, 20);
            ASSERT_TRUE(pixels) << SDL_GetError();
            EXPECT_EQ(Canvas::PixelOf(pixels.get(), 5, 10).r, 255);
            EXPECT_EQ(Canvas::PixelOf(pixels.get(), 15, 10).b, 255);
        }
    }
}

TEST(SpriteRasterizerTest, UnreadableOrEmptyDrawsNothing) {
    SpriteAsset notSvg("broken", "<html></html>", true, {10, 10});
    EXPECT_FALSE(SpriteRasterizer::Rasterize(notSvg, 10, 10));
    EXPECT_FALSE(SpriteRasterizer::Rasterize(*HalvesSvg("width=\"100\" height=\"100\""), 0, 10));
}

}  // namespace
}  // namespace engine
