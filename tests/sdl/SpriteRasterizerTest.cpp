/*
 * Turns small SVG and PNG sprites into surfaces and checks single pixels, sizes and error texts.
 * Most SVG tests use one two-coloured picture whose colour border shows where the scaling put it,
 * with the sizing attributes of its tag swapped from case to case. A sprite can be turned down at
 * two points: when it is built from bytes, if no size can be read, or when it is rasterized, if a
 * size is out of range or the contents cannot be drawn. Both give null.
 */
#include "engine/sdl/SpriteRasterizer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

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
    // The rectangles cover 100 x 100 units, so the sizing text should describe that area. The
    // result is null when no usable size can be read from it.
    return SpriteAsset::FromBytes(
        "halves",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" " + sizing +
            "><rect width=\"50\" height=\"100\" fill=\"#ff0000\"/>"
            "<rect x=\"50\" width=\"50\" height=\"100\" fill=\"#0000ff\"/></svg>",
        true);
}

TEST(SpriteRasterizerTest, SvgFillsTheDrawnSizeOnBothAxes) {
    // The size is given by width and height, by the view box alone, and by both in single quotes
    // with a px unit. The last also asks to keep its proportions, which must not stop the
    // stretching.
    const char* sizings[] = {
        "width=\"100\" height=\"100\"",
        "viewBox=\"0 0 100 100\"",
        "width='100px' height='100px' viewBox='0 0 100 100' preserveAspectRatio='xMidYMid'",
    };
    for (const char* sizing : sizings) {
        SCOPED_TRACE(sizing);
        auto sprite = HalvesSvg(sizing);
        ASSERT_TRUE(sprite);
        // Stretches the square 3 times across and to 0.4 of its height, so the border at 50 lands
        // on x = 150 and the samples at 145 and 155 lie on either side. With proportions kept, the
        // picture would be 40 wide in the middle, and x = 5 and x = 295 would miss it.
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

// The largest difference of any channel of any pixel between two ARGB surfaces of one size.
int WorstDifference(SDL_Surface* a, SDL_Surface* b) {
    int worst = 0;
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            SDL_Color p = Canvas::PixelOf(a, x, y);
            SDL_Color q = Canvas::PixelOf(b, x, y);
            // The channels widen to int before the subtraction, so 10 - 250 gives -240 and then
            // 240 instead of wrapping round.
            worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b),
                              std::abs(p.a - q.a)});
        }
    }
    return worst;
}

TEST(SpriteRasterizerTest, EverySvgIsParsedOncePerRasterizationWhateverItsSize) {
    Resources::SetRoot(ZEMBRIT_TEST_ASSETS);
    auto background = Resources::LoadSprite("loading_bg");
    auto halves = HalvesSvg("width=\"100\" height=\"100\"");
    ASSERT_TRUE(background && halves);
    struct Case {
        const SpriteAsset& sprite;
        int width, height;
    };
    // Covers a small square, the background at its own 720 x 1280, a reduced copy, and a square
    // that changes its proportions.
    const Case cases[] = {{*halves, 20, 20},
                          {*background, 450, 800},
                          {*background, 720, 1280},
                          {*background, 64, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite.name + " at " + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        // The counter keeps running across rasterizations and tests, so the difference is what
        // counts.
        uint64_t before = SpriteRasterizer::svgParses();
        EXPECT_TRUE(SpriteRasterizer::Rasterize(c.sprite, c.width, c.height));
        EXPECT_EQ(SpriteRasterizer::svgParses() - before, 1u);
    }
}

TEST(SpriteRasterizerTest, AFullScreenSvgDrawsTheSamePixelsAsSdlImageItself) {
    // At the file's own size, stretching changes nothing: every pixel is SDL_image's own.
    Resources::SetRoot(ZEMBRIT_TEST_ASSETS);
    auto background = Resources::LoadSprite("loading_bg");
    ASSERT_TRUE(background);
    SurfacePtr ours = SpriteRasterizer::Rasterize(*background, 720, 1280);
    // Reads the sprite's bytes in place without copying them, so the sprite must stay alive until
    // loading is done.
    SDL_RWops* file =
        SDL_RWFromConstMem(background->bytes.data(), static_cast<int>(background->bytes.size()));
    SurfacePtr loaded(IMG_LoadSizedSVG_RW(file, 720, 1280));
    // The sized SVG loader does not close its source, so it is closed here.
    SDL_RWclose(file);
    ASSERT_TRUE(ours && loaded);
    // Brings SDL_image's surface to ARGB, the format the comparison expects.
    SurfacePtr theirs(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    ASSERT_EQ(theirs->w, 720);
    ASSERT_EQ(theirs->h, 1280);
    // Allows one level out of 255 per channel for rounding.
    EXPECT_LE(WorstDifference(ours.get(), theirs.get()), 1);
}

// A green PNG of `width` x `height` pixels.
std::shared_ptr<SpriteAsset> GreenPng(int width, int height) {
    // Drawn with SDL and saved through a temporary file, because the sprite needs encoded PNG
    // bytes, not pixels. Null means the file could not be written.
    SurfacePtr source(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(source.get(), nullptr, SDL_MapRGBA(source->format, 0, 255, 0, 255));
    // A name of this process's own: the tests run side by side.
    auto file = std::filesystem::temp_directory_path() /
                ("zembrit-rasterizer-" + std::to_string(::getpid()) + ".png");
    if (IMG_SavePNG(source.get(), file.string().c_str()) != 0) {
        return nullptr;
    }
    std::ostringstream bytes;
    // The input stream is a temporary and is closed at the end of this statement, before the file
    // is removed.
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    std::filesystem::remove(file);
    return SpriteAsset::FromBytes("green", bytes.str(), false);
}

TEST(SpriteRasterizerTest, PngIsScaledToTheDrawnSize) {
    auto sprite = GreenPng(2, 2);
    ASSERT_TRUE(sprite);
    // Size 2 is the stored size and needs no scaling; size 16 enlarges it 8 times. The last pixel,
    // such as 15, 15, shows that the picture reaches the far corner.
    for (int size : {2, 16}) {
        SurfacePtr pixels = SpriteRasterizer::Rasterize(*sprite, size, size);
        ASSERT_TRUE(pixels);
        EXPECT_EQ(pixels->w, size);
        EXPECT_EQ(Canvas::PixelOf(pixels.get(), size - 1, size - 1).g, 255);
    }
}

TEST(SpriteRasterizerTest, APngStoredPastTheLargestSideIsNeverDecoded) {
    // One pixel too wide but only one high, so the limit applies to a side and not to the area.
    // The sprite itself can still be built; the refusal comes on rasterizing.
    auto sprite = GreenPng(SpriteRasterizer::kMaxSide + 1, 1);
    ASSERT_TRUE(sprite);
    // The requested 10 x 10 is within the limits, so only the stored size can be the reason.
    EXPECT_FALSE(SpriteRasterizer::Rasterize(*sprite, 10, 10));
    EXPECT_STREQ(SDL_GetError(), "sprite green is stored at 4097x1, more than 4096 pixels a side");
}

TEST(SpriteRasterizerTest, OddSvgTagsNeitherThrowNorTakeTheStack) {
    // Long enough to exhaust the stack of a matcher that recurses once per character.
    const std::string longRun(100'000, '1');
    struct Case {
        const char* what;
        std::string sizing;
        bool readable;  // the size falls back to what can be read
    };
    // A size that cannot be read gives way to the other source: a width of dots leaves the view
    // box, which says 100 x 100. A number too large for a float, such as 1e99, makes the sprite
    // unreadable instead.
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
            // At 20 pixels wide the border is at x = 10, so 5 and 15 are the middles of the two
            // halves.
            EXPECT_EQ(Canvas::PixelOf(pixels.get(), 5, 10).r, 255);
            EXPECT_EQ(Canvas::PixelOf(pixels.get(), 15, 10).b, 255);
        }
    }
}

TEST(SpriteRasterizerTest, UnreadableOrEmptyDrawsNothing) {
    // Built by the constructor with a size supplied, so the contents get as far as the rasterizer
    // instead of being refused by FromBytes.
    SpriteAsset notSvg("broken", "<html></html>", true, {10, 10});
    EXPECT_FALSE(SpriteRasterizer::Rasterize(notSvg, 10, 10));
    // A good picture with a width of zero, so the size alone is the reason for the refusal.
    EXPECT_FALSE(SpriteRasterizer::Rasterize(*HalvesSvg("width=\"100\" height=\"100\""), 0, 10));
}

}  // namespace
}  // namespace engine
