#include "engine/sdl/DesignMapping.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

struct LetterboxCase {
    const char* what;
    Vec2 screen;
    Rect viewport;
    Vec2 pixel;
    Vec2 design;
};

TEST(DesignMappingTest, LetterboxMapsScreenPixelsToDesignPixelsAndBack) {
    // On a 1280 by 720 screen the scale is 720 / 1280 = 0.5625, so the design is 405 wide and each
    // bar is (1280 - 405) / 2 = 437.5. The lower-half viewport is 720 by 640: scale 0.5, width
    // 360, left edge at 180.
    const LetterboxCase cases[] = {
        {"same size, centre", {720, 1280}, {0, 0, 1, 1}, {360, 640}, {0, 0}},
        {"same size, corner", {720, 1280}, {0, 0, 1, 1}, {0, 0}, {-360, -640}},
        {"half size, far corner", {360, 640}, {0, 0, 1, 1}, {360, 640}, {360, 640}},
        {"wide screen: design's left edge after the bar",
         {1280, 720},
         {0, 0, 1, 1},
         {437.5f, 0},
         {-360, -640}},
        {"wide screen: a bar pixel lies outside the design",
         {1280, 720},
         {0, 0, 1, 1},
         {0, 360},
         {-640 / 0.5625f, 0}},
        {"tall screen: bar above", {720, 1600}, {0, 0, 1, 1}, {360, 160}, {0, -640}},
        {"viewport on the right half", {1440, 1280}, {0.5f, 0, 0.5f, 1}, {720, 0}, {-360, -640}},
        {"viewport on the lower half", {720, 1280}, {0, 0.5f, 1, 0.5f}, {180, 640}, {-360, -640}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto mapping = DesignMapping::Letterbox(c.screen, c.viewport);
        ExpectNear(mapping.ToDesign(c.pixel), c.design);
        // The same pair is checked backwards, so the two directions must be inverses, even for a
        // point on a bar.
        ExpectNear(mapping.ToPixels(c.design), c.pixel);
    }
}

TEST(DesignMappingTest, FitPutsAnyDesignRectangleAsLargeAsItGoesInTheMiddleOfThePixels) {
    struct Case {
        const char* what;
        Rect design;
        Rect pixels;
        Vec2 designPoint;
        Vec2 pixel;
    };
    const Case cases[] = {
        {"a card to its picture: the top left corner",
         {-360, -450, 720, 900},
         {0, 0, 1080, 1350},
         {-360, -450},
         {0, 0}},
        {"a card to its picture: the far corner",
         {-360, -450, 720, 900},
         {0, 0, 1080, 1350},
         {360, 450},
         {1080, 1350}},
        {"off the origin: its own centre lands in the middle",
         {100, 200, 50, 50},
         {0, 0, 200, 100},
         {125, 225},
         {100, 50}},
        {"off the origin, wider pixels: bars left and right",
         {100, 200, 50, 50},
         {0, 0, 200, 100},
         {100, 200},
         {50, 0}},
        {"pixels off the screen's corner",
         {-10, -10, 20, 20},
         {40, 60, 100, 100},
         {0, 0},
         {90, 110}},
        {"a rectangle of no size maps to the middle",
         {0, 0, 0, 10},
         {0, 0, 100, 100},
         {5, 5},
         {50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectNear(DesignMapping::Fit(c.design, c.pixels).ToPixels(c.designPoint), c.pixel);
    }
}

TEST(DesignMappingTest, DesignAreaIsCentredInTheViewport) {
    Rect area = DesignMapping::Letterbox({1280, 720}, {0, 0, 1, 1}).DesignArea();
    EXPECT_FLOAT_EQ(area.x, 437.5f);
    EXPECT_FLOAT_EQ(area.y, 0);
    EXPECT_FLOAT_EQ(area.w, 405);
    EXPECT_FLOAT_EQ(area.h, 720);
}

TEST(DesignMappingTest, ScalingAboutAPivotKeepsThePivotInPlace) {
    auto mapping = DesignMapping::Letterbox({360, 640}, {0, 0, 1, 1});
    auto shrunk = mapping.ScaledAbout({100, 50}, 0.5f);
    ExpectNear(shrunk.ToPixels(Vec2{100, 50}), mapping.ToPixels(Vec2{100, 50}));
    // The scale was 0.5 and is halved to 0.25, so 20 design pixels cover 5 on screen.
    ExpectNear(shrunk.ToPixels(Vec2{120, 50}) - shrunk.ToPixels(Vec2{100, 50}), {5, 0});
    EXPECT_FLOAT_EQ(shrunk.scale(), 0.25f);
}

TEST(DesignMappingTest, AnEmptyScreenMapsEverythingToTheOrigin) {
    // The design has no extent on such a screen, and the answer must still be a plain origin, not
    // an infinity or NaN.
    Vec2 design = DesignMapping::Letterbox({0, 0}, {0, 0, 1, 1}).ToDesign({10, 10});
    EXPECT_EQ(design, (Vec2{0, 0}));
}

}  // namespace
}  // namespace engine
