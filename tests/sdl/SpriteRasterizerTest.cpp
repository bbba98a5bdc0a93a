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

TEST(SpriteRasterizerTest, PngIsScaledToTheDrawnSize) {
    SurfacePtr source(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(source.get(), nullptr, SDL_MapRGBA(source->format, 0, 255, 0, 255));
    auto file = std::filesystem::temp_directory_path() / "zembrit-rasterizer-test.png";
    ASSERT_EQ(IMG_SavePNG(source.get(), file.string().c_str()), 0);
    std::ostringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    std::filesystem::remove(file);
    auto sprite = SpriteAsset::FromBytes("green", bytes.str(), false);
    ASSERT_TRUE(sprite);
    for (int size : {2, 16}) {
        SurfacePtr pixels = SpriteRasterizer::Rasterize(*sprite, size, size);
        ASSERT_TRUE(pixels);
        EXPECT_EQ(pixels->w, size);
        EXPECT_EQ(Canvas::PixelOf(pixels.get(), size - 1, size - 1).g, 255);
    }
}

TEST(SpriteRasterizerTest, UnreadableOrEmptyDrawsNothing) {
    SpriteAsset notSvg("broken", "<html></html>", true, {10, 10});
    EXPECT_FALSE(SpriteRasterizer::Rasterize(notSvg, 10, 10));
    EXPECT_FALSE(SpriteRasterizer::Rasterize(*HalvesSvg("width=\"100\" height=\"100\""), 0, 10));
}

}  // namespace
}  // namespace engine
