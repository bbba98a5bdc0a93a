/*
 * Paints sprites that may spill past the design area and checks that what is seen, what takes taps
 * and how sharp it is drawn all agree. AddSprite builds the scene and Paint draws it and returns
 * the mapping that turns canvas pixels back into design positions. The canvas is shared within a
 * test, so pixels read from it belong to the scene painted last.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Canvas.h"
#include "TempAssets.h"
#include "engine/core/World.h"
#include "engine/null/NullPlatform.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/FrameComposer.h"
#include "engine/sdl/SdlTextMeasurer.h"
#include "engine/sdl/WorldPainter.h"
#include "engine/ui/Collider.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

using test::Canvas;

// Alpha is left out, since only the visible colour tells whether something was drawn over the
// background.
bool IsClear(SDL_Color c) {
    SDL_Color clear = FrameComposer::kClearColor;
    return c.r == clear.r && c.g == clear.g && c.b == clear.b;
}

// Full-bleed sprites on a 360x800 canvas: the design area is 360x640 in its middle, with a band
// of 80 pixels above and below that only a full-bleed sprite reaches.
class FullBleedTest : public ::testing::Test {
protected:
    FullBleedTest() { assets.AddSolidSprite("blue", 100, 100, "#0000ff"); }

    // The sprite's name also names the object. An empty name leaves the component without a
    // picture, which one of the cases below relies on.
    Ref<Sprite> AddSprite(World& into, const char* sprite, Vec2 position, Vec2 size, bool bleed,
                          Transform* parent = nullptr) {
        auto object = into.CreateObject(sprite, parent);
        object->transform().localPosition = position;
        object->transform().size = size;
        auto picture = object->AddComponent<Sprite>();
        picture->spriteName = sprite;
        picture->fullBleed = bleed;
        return picture;
    }

    // Declaration order matters: the measurer is built on the fonts, and the painter on the
    // canvas's renderer, the fonts and the measurer. Destruction runs the other way round.
    test::TempAssets assets;
    NullPlatform platform;
    World world{platform};
    FontLibrary fonts{ZEMBRIT_TEST_ASSETS "/Fonts"};
    SdlTextMeasurer measurer{fonts};
    Canvas canvas{360, 800};
    WorldPainter painter{canvas.renderer(), fonts, measurer};
};

TEST_F(FullBleedTest, ATapReachesABackdropWhereverItIsSeen) {
    struct Case {
        const char* what;
        const char* sprite;
        Vec2 position, size;
        bool bleed, inScrollView, covers;
    };
    const Case cases[] = {
        {"a full-bleed backdrop", "blue", {0, 0}, {720, 1280}, true, false, true},
        {"a small one off centre", "blue", {200, 300}, {100, 100}, true, false, true},
        {"one inside a scroll view", "blue", {0, 0}, {720, 1280}, true, true, true},
        {"one with no picture", "", {0, 0}, {720, 1280}, true, false, false},
        {"one of no size", "blue", {0, 0}, {0, 0}, true, false, false},
        {"a plain sprite", "blue", {0, 0}, {720, 1280}, false, false, false},
    };
    // Both corners lie in the bands, 80 pixels outside the design area. At the scale of 360 / 720
    // = 0.5 that is 160 design units, so a plain 720x1280 sprite cannot reach them.
    const SDL_Point corners[] = {{0, 0}, {359, 799}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World scene(platform);
        Transform* parent = nullptr;
        if (c.inScrollView) {
            auto scroll = scene.CreateObject("Scroll");
            // At half scale this view is 50x50 pixels, far from both corners, so its bounds must
            // limit neither the backdrop's picture nor its taps.
            scroll->transform().size = {100, 100};
            scroll->AddComponent<ScrollView>();
            parent = &scroll->transform();
        }
        auto backdrop = AddSprite(scene, c.sprite, c.position, c.size, c.bleed, parent);
        backdrop->gameObject()->AddComponent<Collider>();
        DesignMapping mapping = painter.Paint(scene, canvas.size());
        for (SDL_Point corner : corners) {
            // Seen and tappable are checked against the same flag: a covered corner is not clear
            // and hits the backdrop, an uncovered one is clear and hits something else or nothing.
            EXPECT_NE(IsClear(canvas.Pixel(corner.x, corner.y)), c.covers);
            // Half a pixel is added to aim at the pixel's centre, not at its edge.
            Vec2 tapped = mapping.ToDesign({corner.x + 0.5f, corner.y + 0.5f});
            EXPECT_EQ(HitTest(scene, tapped).target.Get() == backdrop->gameObject().Get(),
                      c.covers);
        }
    }
}

TEST_F(FullBleedTest, IsRasterizedAtTheSizeItIsDrawn) {
    // Grown by 800 / 640 to reach the bands, the sprite is drawn at 450x800 pixels: the same
    // pixels as a plain sprite of that size, not a smaller raster stretched.
    assets.AddGlassSprite("glass", "#3080ff");
    AddSprite(world, "glass", {0, 0}, {720, 1280}, true);
    painter.Paint(world, canvas.size());
    World plain(platform);
    // The growth of 800 / 640 = 1.25 turns 720x1280 into 900x1600 design units, which is 450x800
    // pixels at half scale.
    AddSprite(plain, "glass", {0, 0}, {900, 1600}, false);
    Canvas expected(360, 800);
    WorldPainter(expected.renderer(), fonts, measurer).Paint(plain, expected.size());
    int differing = 0;
    // Rows 80 to 719 are the design area. The bands are left out because the plain sprite does not
    // draw there.
    for (int y = 80; y < 720; ++y) {
        for (int x = 0; x < 360; ++x) {
            SDL_Color a = canvas.Pixel(x, y);
            SDL_Color b = expected.Pixel(x, y);
            differing += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    }
    EXPECT_EQ(differing, 0);
    // Row 60 is above row 80, so this pixel lies in the upper band.
    EXPECT_FALSE(IsClear(canvas.Pixel(180, 60))) << "and it reaches into the bands";
}

}  // namespace
}  // namespace engine
