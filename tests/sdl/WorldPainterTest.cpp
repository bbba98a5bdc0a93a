#include "engine/sdl/WorldPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "Canvas.h"
#include "TempAssets.h"
#include "engine/core/World.h"
#include "engine/null/NullPlatform.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/SdlTextMeasurer.h"
#include "engine/services/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenScale.h"

// Found by argument-dependent lookup: SDL_Color lives in the global namespace.
static bool operator==(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Lets a failed EXPECT_EQ print the colour. The casts matter: the channels are Uint8 and would
// otherwise come out as characters.
static std::ostream& operator<<(std::ostream& out, SDL_Color c) {
    return out << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a)
               << ")";
}

namespace engine {
namespace {

using test::Canvas;

constexpr SDL_Color kBlack{0, 0, 0, 255};
constexpr SDL_Color kRed{255, 0, 0, 255};
constexpr SDL_Color kBlue{0, 0, 255, 255};

// A world painted onto a 360x640 canvas: half a screen pixel per design pixel.
class WorldPainterTest : public ::testing::Test {
protected:
    WorldPainterTest() {
        assets.AddSolidSprite("red", 100, 100, "#ff0000");
        assets.AddSolidSprite("blue", 100, 100, "#0000ff");
    }

    Ref<GameObject> AddSprite(const std::string& sprite, Vec2 position, Vec2 size,
                              Transform* parent = nullptr) {
        auto object = world.CreateObject(sprite, parent);
        object->transform().localPosition = position;
        object->transform().size = size;
        object->AddComponent<Sprite>()->spriteName = sprite;
        return object;
    }

    // White text on a black canvas, so that LitPixels and DifferingPixels can see it.
    Ref<Label> AddLabel(const std::string& text, Vec2 size = {600, 100}) {
        auto object = world.CreateObject("Label");
        object->transform().size = size;
        auto label = object->AddComponent<Label>();
        label->text = text;
        label->color = {255, 255, 255, 255};
        return label;
    }

    void Paint() { painter->Paint(world, canvas->size()); }

    // Plays a scale tween on `object`.
    static void Tween(GameObject& object, Vec2 from, Vec2 to, TweenScale::Style style,
                      float duration) {
        auto tween = object.AddComponent<TweenScale>();
        tween->from = from;
        tween->to = to;
        tween->style = style;
        tween->duration = duration;
        tween->PlayForward();
    }

    // Moves the world on by `frames` frames of 1/60 s, painting each.
    void PlayFrames(int frames, Vec2 outputSize) {
        // Every frame is painted, not just the last, since the raster counters depend on each
        // scale the painter is shown along the way.
        for (int i = 0; i < frames; ++i) {
            world.Frame();
            painter->Paint(world, outputSize);
        }
    }

    // The canvas pixel under a design point.
    SDL_Color At(Vec2 design) const {
        // Design {0, 0} is the middle of the canvas. On 360x640 the scale is 0.5, so design x -90
        // is pixel 180 - 45 = 135. The mapping assumes a camera over the whole screen; a test that
        // moves the UI camera's rect reads canvas pixels directly.
        Vec2 pixel = DesignMapping::Letterbox(canvas->size(), {0, 0, 1, 1}).ToPixels(design);
        return canvas->Pixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }

    // The new painter starts with empty caches and its counters at zero.
    void UseCanvas(int width, int height) {
        canvas = std::make_unique<Canvas>(width, height);
        painter = std::make_unique<WorldPainter>(canvas->renderer(), fonts, measurer);
    }

    test::TempAssets assets;
    NullPlatform platform;
    World world{platform};
    FontLibrary fonts{ZEMBRIT_TEST_ASSETS "/Fonts"};
    SdlTextMeasurer measurer{fonts};
    std::unique_ptr<Canvas> canvas = std::make_unique<Canvas>(360, 640);
    std::unique_ptr<WorldPainter> painter =
        std::make_unique<WorldPainter>(canvas->renderer(), fonts, measurer);
};

// Positions are centres: the red box spans -100 to 100 and the blue one 0 to 100 in x, so x 60 is
// covered by both and shows the order. The faded box starts at y 350, which leaves y 300 in the
// gap between the sprites.
TEST_F(WorldPainterTest, SpritesFillTheirBoxesInTreeOrder) {
    auto red = AddSprite("red", {0, 0}, {200, 200});
    AddSprite("blue", {50, 0}, {100, 100});
    AddSprite("blue", {-300, -500}, {100, 100}, &red->transform())->SetActive(false);
    auto faded = AddSprite("red", {0, 400}, {100, 100});
    faded->GetComponent<Sprite>()->color = {255, 255, 255, 128};
    Paint();
    EXPECT_EQ(At({-90, -90}), kRed);
    EXPECT_EQ(At({60, 0}), kBlue);        // the later sibling on top
    EXPECT_EQ(At({-300, -500}), kBlack);  // an inactive object draws nothing
    EXPECT_EQ(At({0, 300}), kBlack);
    EXPECT_NEAR(At({0, 400}).r, 128, 2);  // the sprite colour's alpha fades it
}

// The design is 720x1280. On 720x640 it scales by 0.5 to 360 pixels wide, leaving bars of 180 on
// each side, so x 100 is black. On 360x800 it is 640 tall with bars of 80, so y 50 is black. In
// the last case the camera's half is 360x640, which the design fills exactly, and the left half
// stays empty.
TEST_F(WorldPainterTest, DesignIsLetterboxedIntoTheUiCameraViewport) {
    struct Case {
        const char* what;
        int width, height;
        Rect uiRect;
        SDL_Point red, black;
    };
    const Case cases[] = {
        {"wide screen: bars left and right", 720, 640, {0, 0, 1, 1}, {360, 320}, {100, 320}},
        {"tall screen: bars above and below", 360, 800, {0, 0, 1, 1}, {180, 400}, {180, 50}},
        {"UI camera on the right half", 720, 640, {0.5f, 0, 0.5f, 1}, {540, 320}, {180, 320}},
    };
    AddSprite("red", {0, 0}, {720, 1280});
    auto cameras = world.CreateObject("Cameras");
    cameras->AddComponent<Camera>()->isMain = true;
    // Only this camera's rect changes between cases; the main camera is there so that the painter
    // has to choose the right one.
    auto ui = world.CreateObject("UI", &cameras->transform())->AddComponent<Camera>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui->rect = c.uiRect;
        UseCanvas(c.width, c.height);
        Paint();
        EXPECT_EQ(canvas->Pixel(c.red.x, c.red.y), kRed);
        EXPECT_EQ(canvas->Pixel(c.black.x, c.black.y), kBlack);
    }
}

TEST_F(WorldPainterTest, ATreePaintedAloneFillsTheTargetWithItsBoxAndNothingElse) {
    world.CreateObject("UIRoot")->AddComponent<Camera>()->rect = {0.5f, 0, 0.5f, 1};
    AddSprite("blue", {0, 0}, {720, 1280});  // the screen behind: never in the picture
    // Off the design area, under another root: where it stands in its world does not matter.
    auto card = AddSprite("red", {900, -900}, {200, 100});
    AddSprite("blue", {50, 0}, {100, 100}, &card->transform());
    AddSprite("blue", {-50, 0}, {100, 100}, &card->transform())->SetActive(false);
    struct Case {
        const char* what;
        int width, height;
        SDL_Point pixel;
        SDL_Color color;
    };
    const Case cases[] = {
        {"its own shape: the top left corner", 400, 200, {0, 0}, kRed},
        {"its own shape: the bottom right corner, its child's", 400, 200, {399, 199}, kBlue},
        {"its own shape: the child's left edge", 400, 200, {201, 100}, kBlue},
        {"its own shape: an inactive child draws nothing", 400, 200, {100, 100}, kRed},
        {"twice as large: the same place", 800, 400, {402, 200}, kBlue},
        {"a square: bars above it", 400, 400, {200, 40}, kBlack},
        {"a square: its box in the middle", 400, 400, {10, 110}, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseCanvas(c.width, c.height);
        painter->PaintTree(*card, canvas->size());
        EXPECT_EQ(canvas->Pixel(c.pixel.x, c.pixel.y), c.color);
    }
}

// The first two screens leave bars at the sides and above and below, the third leaves none.
// Opposite corners are enough to touch the bars on both sides.
TEST_F(WorldPainterTest, FullBleedSpritesCoverTheBarsOfAnyScreenShape) {
    const std::pair<int, int> screens[] = {{720, 640}, {360, 800}, {360, 640}};
    AddSprite("blue", {0, 0}, {720, 1280})->GetComponent<Sprite>()->fullBleed = true;
    AddSprite("red", {0, 0}, {100, 100});
    for (const auto& [width, height] : screens) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        UseCanvas(width, height);
        Paint();
        for (SDL_Point corner : {SDL_Point{0, 0}, SDL_Point{width - 1, height - 1}}) {
            EXPECT_EQ(canvas->Pixel(corner.x, corner.y), kBlue);
        }
        EXPECT_EQ(At({0, 0}), kRed) << "what lies above still draws in the design area";
    }
}

// The outer box spans -150 to 150 on both axes and the inner one, centred on its corner, 0 to 300,
// so blue may show only from 0 to 150. Both sprites are far larger than the boxes, so every edge
// seen comes from clipping.
TEST_F(WorldPainterTest, ScrollViewsClipTheirSubtreeAndNestedClipsIntersect) {
    auto outer = world.CreateObject("Outer");
    outer->transform().size = {300, 300};
    outer->AddComponent<ScrollView>();
    AddSprite("red", {0, 0}, {1000, 1000}, &outer->transform());
    auto inner = world.CreateObject("Inner", &outer->transform());
    inner->transform().localPosition = {150, 150};
    inner->transform().size = {300, 300};
    inner->AddComponent<ScrollView>();
    AddSprite("blue", {0, 0}, {1000, 1000}, &inner->transform());
    Paint();
    EXPECT_EQ(At({-140, -140}), kRed);
    EXPECT_EQ(At({-160, 0}), kBlack);   // outside the outer box
    EXPECT_EQ(At({100, 100}), kBlue);   // in both boxes
    EXPECT_EQ(At({200, 200}), kBlack);  // in the inner box only
}

// A view 400x400 at the centre, drawn 1:1, its red content three times as long: a reach of 800,
// a blue fade over its last 60, and a bar 20 wide and 10 in, a third of the track of 380 long.
TEST_F(WorldPainterTest, AScrollViewDrawsItsCuesOverItsContentUntilItsEnd) {
    UseCanvas(720, 1280);
    assets.AddSolidSprite("white", 100, 100, "#ffffff");
    assets.AddFile("Sprites/pill.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8"
        height="16" viewBox="0 0 8 16"><rect width="8" height="16" rx="4" fill="#fff"/></svg>)");
    auto view = world.CreateObject("View");
    view->transform().size = {400, 400};
    auto scroll = view->AddComponent<ScrollView>();
    scroll->fadeSprite = "white";
    scroll->fadeColor = {0, 0, 255, 255};
    scroll->indicatorSprite = "pill";
    scroll->indicatorColor = {0, 255, 0, 128};
    scroll->indicatorWidth = 20;
    scroll->indicatorInset = 10;
    AddSprite("red", {0, 400}, {400, 1200}, &view->transform());
    Paint();
    EXPECT_EQ(At({0, 190}), kBlue) << "the fade's foot";
    EXPECT_EQ(At({0, 100}), kRed) << "above the fade";

    // The bar: x 170 to 190, y -190 to -63.3.
    SDL_Color bar = At({180, -180});
    EXPECT_NEAR(bar.r, 127, 2);
    EXPECT_NEAR(bar.g, 128, 2);
    for (float y = -188; y < -65; ++y) {
        ASSERT_EQ(At({180, y}), bar) << "one colour from end to end, no seam, at " << y;
    }
    for (Vec2 corner : {Vec2{170, -190}, Vec2{189, -190}, Vec2{170, -64}, Vec2{189, -64}}) {
        EXPECT_EQ(At(corner), kRed)
            << "round ends leave the corners " << corner.x << ", " << corner.y;
    }
    EXPECT_EQ(At({172, -185}), bar) << "an end as round as a circle, not stretched with the bar";
    EXPECT_EQ(At({192, -120}), kRed) << "beside the bar";

    scroll->ScrollTo(scroll->reach() - 30);
    Paint();
    SDL_Color half = At({0, 190});
    EXPECT_NEAR(half.r, 128, 2) << "30 from the end, half faded";
    EXPECT_NEAR(half.b, 128, 2);
    scroll->ScrollTo(scroll->reach());
    Paint();
    EXPECT_EQ(At({0, 190}), kRed) << "at the end, no fade";
    EXPECT_EQ(At({180, 150}), kRed) << "nor a bar";
}

TEST_F(WorldPainterTest, HeldButtonDrawsShrunkAndDarker) {
    auto button = AddSprite("red", {0, 0}, {200, 200});
    button->AddComponent<Button>();
    world.InjectEvent({PlatformEvent::Type::PointerDown, {0, 0}, {}, {}});
    // An injected event takes effect in the next frame, so each press or release needs a Frame
    // before Paint.
    world.Frame();
    ASSERT_TRUE(button->GetComponent<Button>()->isPressed());
    Paint();
    SDL_Color centre = At({0, 0});
    EXPECT_NEAR(centre.r, 217, 2);  // 255 * kPressedShade
    EXPECT_EQ(centre.g, 0);
    // The 200 wide box is drawn 192 wide while held, so its edge moves from -100 to -96 and -98 is
    // left uncovered.
    EXPECT_EQ(At({-98, 0}), kBlack);  // the edge moved 4 design pixels in
    world.InjectEvent({PlatformEvent::Type::PointerUp, {0, 0}, {}, {}});
    world.Frame();
    Paint();
    EXPECT_EQ(At({-98, 0}), kRed);
}

TEST_F(WorldPainterTest, BoldTextDrawsDifferentPixels) {
    auto label = AddLabel("Thành tích tốt nhất");
    Paint();
    // A picture of the regular text, painted by a separate painter before the label changes, to
    // compare the bold text with.
    Canvas regular(360, 640);
    WorldPainter(regular.renderer(), fonts, measurer).Paint(world, regular.size());
    label->text = "[b]Thành tích tốt nhất[/b]";
    Paint();
    EXPECT_GT(canvas->DifferingPixels(regular), 100);
    // Without this the test would also pass if the regular text had not been drawn and only the
    // bold one had.
    EXPECT_GT(regular.LitPixels(), 100);  // the text drew at all
}

// A label shows its colour at its opacity over what lies under it, the same whether that colour
// is drawn into its texture or tinted onto it.
TEST_F(WorldPainterTest, ALabelShowsItsColourAtItsOpacity) {
    AddSprite("blue", {0, 0}, {720, 1280});
    auto label = AddLabel("[b]IIII[/b]");
    label->fontSize = 90;
    struct Case {
        uint8_t alpha;
        SDL_Color core;  // inside a stroke
    };
    for (Case c : {Case{255, {255, 0, 0, 255}}, Case{128, {128, 0, 127, 255}}}) {
        SCOPED_TRACE(c.alpha);
        label->color = {255, 0, 0, c.alpha};
        Paint();
        EXPECT_GT(canvas->PixelsWhere([&](SDL_Color p) { return p == c.core; }), 100);
        EXPECT_EQ(canvas->PixelsWhere([](SDL_Color p) { return p.g != 0; }), 0);
    }
}

// The padding moves the text off the ends of its box: aligned to a padded end, or centred in the
// width left between the two.
TEST_F(WorldPainterTest, APaddedLabelDrawsItsTextInTheWidthItsPaddingLeaves) {
    auto label = AddLabel("[b]IIII[/b]");
    label->fontSize = 60;
    struct Case {
        TextAlignment alignment;
        float left;
        float right;
        // Design x of the end the text is aligned to, or of its centre.
        float at;
    };
    const Case cases[] = {
        {TextAlignment::Left, 200, 0, -100},
        {TextAlignment::Right, 0, 250, 50},
        {TextAlignment::Center, 300, 0, 150},
        {TextAlignment::Center, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " " << c.right);
        label->alignment = c.alignment;
        label->padLeft = c.left;
        label->padRight = c.right;
        Paint();
        SDL_RenderFlush(canvas->renderer());
        SDL_Surface* shot = canvas->surface();
        int first = shot->w;
        int last = -1;
        for (int y = 0; y < shot->h; ++y) {
            for (int x = 0; x < shot->w; ++x) {
                if (Canvas::PixelOf(shot, x, y).r > 0) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        ASSERT_LE(first, last) << "the text drew";
        // Within a few pixels: the glyphs' own side bearings.
        float pixel =
            DesignMapping::Letterbox(canvas->size(), {0, 0, 1, 1}).ToPixels(Vec2{c.at, 0}).x;
        float seen = c.alignment == TextAlignment::Left ? static_cast<float>(first)
                     : c.alignment == TextAlignment::Right
                         ? static_cast<float>(last + 1)
                         : static_cast<float>(first + last + 1) / 2;
        EXPECT_NEAR(seen, pixel, 4);
    }
}

TEST_F(WorldPainterTest, TextIsDrawnAgainOnlyWhenWhatItLooksLikeChanges) {
    auto label = AddLabel("Đáp án: [b]C[/b]");
    auto renders = [&] { return painter->labels().renders(); };
    Paint();
    Paint();
    EXPECT_EQ(renders(), 1);
    label->color = {255, 0, 0, 128};
    Paint();
    EXPECT_EQ(renders(), 2) << "a colour is drawn into the texture";
    label->color = {255, 0, 0, 255};
    Paint();
    EXPECT_EQ(renders(), 2) << "its opacity is the copy's";
    label->text = "Đáp án: [b]D[/b]";
    Paint();
    EXPECT_EQ(renders(), 3);
    label->transform().localScale = {2, 2};
    Paint();
    EXPECT_EQ(renders(), 4);
    label->gameObject()->AddComponent<Button>();
    world.InjectEvent({PlatformEvent::Type::PointerDown, {0, 0}, {}, {}});
    world.Frame();
    Paint();
    EXPECT_EQ(renders(), 4) << "a held button shrinks its text without drawing it again";
    for (int i = 0; i < 3; ++i) {
        label->text = std::to_string(i);
        Paint();
    }
    EXPECT_EQ(renders(), 7);
}

// A still frame has empty damage. Moving the blue box from x -200 to 200 damages one rectangle
// around both places, -250 to 250 in design units, or 250x50 pixels. It crosses the label's box,
// so the label and the red behind it have to be restored there too.
TEST_F(WorldPainterTest, StillFramesRedrawNothingAndChangesOnlyTheirBoxes) {
    AddSprite("red", {0, 0}, {720, 1280});
    auto moving = AddSprite("blue", {-200, 0}, {100, 100});
    AddLabel("Lượt ngu: [b]5[/b]");
    Paint();
    Paint();
    EXPECT_TRUE(SDL_RectEmpty(&painter->composer().lastDamage()));
    moving->transform().localPosition = {200, 0};
    Paint();
    const SDL_Rect& damage = painter->composer().lastDamage();
    EXPECT_EQ(damage.w, 250);  // from the old box's left edge to the new box's right edge
    EXPECT_EQ(damage.h, 50);
    // Painted whole by a new painter: any stale pixel left by the partial redraw would show as a
    // difference.
    Canvas whole(360, 640);
    WorldPainter(whole.renderer(), fonts, measurer).Paint(world, whole.size());
    EXPECT_EQ(canvas->DifferingPixels(whole), 0);
}

// One raster serves all scales down to half of the largest. From 1.1 to 0.8 stays above 0.55, so
// one is enough. From 1 down to 0.05 there are five ranges, ending at 0.5, 0.25, 0.125, 0.0625 and
// 0.03125, hence 5 for the bar.
TEST_F(WorldPainterTest, ASpriteUnderAPlayingTweenIsRasterizedOnceForEachHalvingOfItsScale) {
    using Style = TweenScale::Style;
    struct Case {
        const char* what;
        Vec2 from, to;
        Style style;
        bool onParent;
        int rasters;
    };
    const Case cases[] = {
        {"breathing", {1, 1}, {1.06f, 1.06f}, Style::PingPong, false, 1},
        {"shrinking and growing", {1.1f, 1.1f}, {0.8f, 0.8f}, Style::PingPong, false, 1},
        {"a breathing parent", {1, 1}, {1.04f, 1.04f}, Style::PingPong, true, 1},
        {"a bar filling from 5 % along x", {0.05f, 1}, {1, 1}, Style::Loop, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto object = AddSprite("red", {0, 0}, {200, 100});
        auto tweened = c.onParent ? world.CreateObject("Parent") : object;
        if (c.onParent) {
            object->transform().SetParent(&tweened->transform());
        }
        Tween(*tweened, c.from, c.to, c.style, 0.7f);
        // A new painter for each case, so that `made` counts this case's rasters alone.
        UseCanvas(360, 640);
        // 120 frames are 2 s, enough for a 0.7 s ping-pong to go there and back, which takes 1.4
        // s.
        PlayFrames(120, canvas->size());
        EXPECT_EQ(painter->sprites().made(), c.rasters);
        // Hides this case's sprite, along with its parent if it has one, so that the next case
        // paints only its own.
        tweened->SetActive(false);
    }
}

// The box reaches 100 at rest and 106 at the top of the tween, so -104 is red only when grown.
// Half a second is 30 frames: the first run ends at the top and the second back at the start. The
// single raster shows that the growth came from scaling it.
TEST_F(WorldPainterTest, ABreathingSpriteIsDrawnAtEveryScaleOfItsTween) {
    auto face = AddSprite("red", {0, 0}, {200, 200});
    Tween(*face, {1, 1}, {1.06f, 1.06f}, TweenScale::Style::PingPong, 0.5f);
    Paint();
    EXPECT_EQ(At({-104, 0}), kBlack);
    PlayFrames(30, canvas->size());
    EXPECT_EQ(At({-104, 0}), kRed) << "grown 6 %";
    PlayFrames(30, canvas->size());
    EXPECT_EQ(At({-104, 0}), kBlack) << "back at rest";
    EXPECT_EQ(painter->sprites().made(), 1);
}

TEST_F(WorldPainterTest, ASpriteWhoseTweenEndedIsDrawnFromARasterOfExactlyItsSize) {
    assets.AddGlassSprite("glass", "#3080ff");
    auto shrunk = AddSprite("glass", {0, 0}, {200, 200});
    Tween(*shrunk, {1.3f, 1.3f}, {1, 1}, TweenScale::Style::Once, 0.25f);
    // The tween lasts 15 frames; the other 15 give the painter time at rest to replace the scaled
    // raster with an exact one.
    PlayFrames(30, canvas->size());
    // The same sprite in a world that never had a tween, as the picture to match pixel for pixel.
    World still(platform);
    auto object = still.CreateObject("glass");
    object->transform().size = {200, 200};
    object->AddComponent<Sprite>()->spriteName = "glass";
    Canvas resting(360, 640);
    WorldPainter(resting.renderer(), fonts, measurer).Paint(still, resting.size());
    EXPECT_EQ(canvas->DifferingPixels(resting), 0);
}

TEST_F(WorldPainterTest, AWindowOfAnotherSizeRasterizesATweenedSpriteAgainAtThatSize) {
    auto face = AddSprite("red", {0, 0}, {200, 200});
    Tween(*face, {1, 1}, {1.06f, 1.06f}, TweenScale::Style::PingPong, 0.5f);
    PlayFrames(60, canvas->size());
    EXPECT_EQ(painter->sprites().made(), 1);
    // Only the output size handed to the painter is halved, not the canvas. The sprite is then
    // drawn at half its former size, and one new raster has to last for all 60 frames.
    PlayFrames(60, canvas->size() * 0.5f);
    EXPECT_EQ(painter->sprites().made(), 2);
}

TEST_F(WorldPainterTest, RastersKeptOnDiskDrawTheSamePixelsInALaterRun) {
    // Inside the asset root, so the kept rasters are deleted with it.
    const std::filesystem::path folder = assets.root() / "rasters";
    assets.AddGlassSprite("glass", "#3080ff");
    AddSprite("red", {0, 0}, {720, 1280});
    AddSprite("glass", {30, 0}, {300, 300});
    painter->KeepRastersIn(folder);
    Paint();
    EXPECT_EQ(painter->sprites().rasterized(), 2);
    Canvas later(360, 640);
    // A second painter with empty memory stands in for the later run; all it shares with the first
    // is the folder.
    WorldPainter next(later.renderer(), fonts, measurer);
    next.KeepRastersIn(folder);
    next.Paint(world, later.size());
    // `made` counts both rasters the painter obtained, while `rasterized` leaves out those read
    // from disk, so 2 and 0 mean both came from the folder.
    EXPECT_EQ(next.sprites().made(), 2);
    EXPECT_EQ(next.sprites().rasterized(), 0);
    EXPECT_EQ(canvas->DifferingPixels(later), 0);
    // Two blank canvases would also match each other. The red sprite covers all 230,400 pixels,
    // well above the limit.
    EXPECT_GT(canvas->DifferingPixels(Canvas(360, 640)), 100'000) << "something was drawn";
}

TEST_F(WorldPainterTest, MissingSpriteDrawsNothingAndIsReportedOnce) {
    int reports = 0;
    Debug::SetQuiet(true);
    // The sink refers to the local `reports`, so it is removed before the test ends. Two sprites
    // over two paints make four chances to report, and one line is expected.
    Debug::SetSink(
        [&](const std::string& line) { reports += line.find("\"nowhere\"") != std::string::npos; });
    AddSprite("nowhere", {0, 0}, {200, 200});
    AddSprite("nowhere", {0, 300}, {100, 100});
    Paint();
    Paint();
    Debug::SetSink({});
    Debug::SetQuiet(false);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(At({0, 0}), kBlack);
}

}  // namespace
}  // namespace engine
