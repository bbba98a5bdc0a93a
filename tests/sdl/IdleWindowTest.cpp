/*
 * Checks when a window shows a new frame, how long it sleeps when nothing is due, and which areas
 * get redrawn. The window tests run world.Frame() and watch the platform's count of presented
 * frames, after Settle has used up the changes still pending. The composer tests do without a
 * window: they pass draw commands to a FrameComposer and read the damage, meaning what was
 * redrawn, and the change, meaning what looks different, after each Compose.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "DummyWindow.h"
#include "TempAssets.h"
#include "engine/core/World.h"
#include "engine/routines/Routine.h"
#include "engine/sdl/FrameComposer.h"
#include "engine/sdl/SdlWindowPlatform.h"
#include "engine/services/Application.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenScale.h"

namespace engine {
namespace {

// Runs without end and asks to be resumed in each next frame, so the world has work due at any
// time.
Routine EveryFrame() {
    while (true) {
        co_await NextFrame{};
    }
}

// SDL copies the event into its queue, so the local one may go out of scope. The platform finds it
// there in a later frame, as it would a real one.
void PushWindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
}

void PushEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
}

// A window on SDL's dummy drivers showing a small scene: a backdrop, a label, a sprite, one
// object to show and hide and one to tween.
class IdleWindowTest : public ::testing::Test {
protected:
    IdleWindowTest() {
        assets.AddSolidSprite("red", 100, 100, "#ff0000");
        assets.AddSolidSprite("blue", 100, 100, "#0000ff");
        // These settings are static and outlive a test, so they are reset before this fixture sets
        // its own rate.
        Application::Reset();
        Application::targetFrameRate = 1000;
        auto root = world.CreateObject("UI Root");
        root->AddComponent<Camera>();
        ui = &root->transform();
        Add("backdrop", "red", {0, 0}, {720, 1280});
        label = Add("label", "", {0, -400}, {600, 100})->AddComponent<Label>();
        label->text = "Lượt: 1";
        sprite = Add("sprite", "blue", {-200, 0}, {100, 100})->GetComponent<Sprite>();
        shown = Add("shown", "blue", {200, 0}, {100, 100});
        tween = Add("tween", "blue", {0, 300}, {100, 100})->AddComponent<TweenScale>();
        tween->to = {1.5f, 1.5f};
        // At 1000 frames a second the tween lasts about 20 frames, well within the 200 that Settle
        // allows.
        tween->duration = 0.02f;
    }

    Ref<GameObject> Add(const std::string& name, const std::string& spriteName, Vec2 at,
                        Vec2 size) {
        auto object = world.CreateObject(name, ui);
        object->transform().localPosition = at;
        object->transform().size = size;
        // The label's object passes an empty name and so gets no Sprite of its own.
        if (!spriteName.empty()) {
            object->AddComponent<Sprite>()->spriteName = spriteName;
        }
        return object;
    }

    // Whether one more frame was shown in the window.
    bool FramePresents() {
        uint64_t before = platform.framesPresented();
        world.Frame();
        return platform.framesPresented() > before;
    }

    // Runs frames until a few in a row show nothing new (a tween's step may move nothing).
    void Settle() {
        // A presented frame sets the count back to 0, so three still frames have to come in a row.
        // The cap of 200 ends the loop even if the picture keeps changing.
        for (int frame = 0, still = 0; frame < 200 && still < 3; ++frame) {
            still = FramePresents() ? 0 : still + 1;
        }
    }

    test::TempAssets assets;
    SdlWindowPlatform platform{test::DummyWindowOptions()};
    World world{platform};
    Transform* ui = nullptr;
    Ref<Label> label;
    Ref<Sprite> sprite;
    Ref<GameObject> shown;
    Ref<TweenScale> tween;
};

TEST_F(IdleWindowTest, AFrameIsShownOnlyWhenItsPictureChangedOrTheWindowLostIt) {
    // Something is always due, so no frame waits for events.
    world.CreateObject("host")->StartRoutine(EveryFrame());
    struct Row {
        const char* what;
        std::function<void()> change;
        bool presents;
    };
    // Matches the text set by the fixture, so the first increment gives "Lượt: 2", which differs
    // from what is shown.
    int turn = 1;
    // Each change has to give a picture unlike the one before it, whatever earlier rows did. The
    // sprite row swaps between two names, the activation row flips the current state, and the
    // colour row adds 40 within a byte, wrapping past 255, so the green is different from any
    // start.
    const Row rows[] = {
        {"nothing", [] {}, false},
        {"a pointer moving over nothing that reacts",
         [&] {
             // No object in this scene was given a collider or a button, so the move has nothing
             // to highlight or press.
             world.InjectEvent({PlatformEvent::Type::PointerMove, {0, 0}, {}, {}});
         },
         false},
        {"a text", [&] { label->text = "Lượt: " + std::to_string(++turn); }, true},
        {"a sprite", [&] { sprite->spriteName = sprite->spriteName == "red" ? "blue" : "red"; },
         true},
        {"a colour", [&] { sprite->color.g = static_cast<uint8_t>(sprite->color.g + 40); }, true},
        {"an activation", [&] { shown->SetActive(!shown->activeSelf()); }, true},
        {"a tween's step", [&] { tween->PlayForward(); }, true},
        {"the window exposed", [] { PushWindowEvent(SDL_WINDOWEVENT_EXPOSED); }, true},
        {"the window resized", [] { PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED); }, true},
        {"the window focused", [] { PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); }, false},
        {"the render targets reset", [] { PushEvent(SDL_RENDER_TARGETS_RESET); }, true},
        {"the render device reset", [] { PushEvent(SDL_RENDER_DEVICE_RESET); }, true},
    };
    for (const Row& row : rows) {
        // Without this, leftovers of the row before, such as the tween still running, would be
        // counted as this row's frame.
        Settle();
        row.change();
        EXPECT_EQ(FramePresents(), row.presents) << row.what;
    }
}

TEST_F(IdleWindowTest, ASettledWindowSleepsUntilTheNextRoutineIsDue) {
    constexpr double kDue = 0.5;
    Settle();
    double start = world.time();
    // A negative time means that the action has not run yet, and the loop below stops once it is
    // set.
    double firedAt = -1;
    world.CreateObject("host")->StartRoutine(DelayAction(kDue, [&] { firedAt = world.time(); }));
    int frames = 0;
    for (; frames < 1000 && firedAt < 0; ++frames) {
        world.Frame();
    }
    // Unslept, half a second at 1000 frames a second takes 500 frames.
    EXPECT_LE(frames, SdlWindowPlatform::kSettleFrames + 3);
    // The small allowance covers rounding in the sums of frame times.
    EXPECT_GE(firedAt - start, kDue - 1e-6) << "never early";
    EXPECT_LT(firedAt - start, kDue + 0.05) << "the wait counts whole in game time";
}

// A 64x64 software target and one texture to copy onto it.
class FrameComposerTest : public ::testing::Test {
protected:
    // The clip is the whole screen, so the 8x8 target alone decides which pixels a square touches.
    DrawCommand Square(int x, int y) const { return {1, texture.get(), {x, y, 8, 8}, screen}; }

    // The order of these members is needed: the renderer draws on the surface, and the texture
    // belongs to the renderer. Being destroyed in reverse, the texture goes before its renderer
    // and the renderer before its surface.
    const SDL_Rect screen{0, 0, 64, 64};
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)};
    RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    TexturePtr texture{SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, 8, 8)};
    FrameComposer composer{renderer.get()};
};

TEST_F(FrameComposerTest, AWholeRedrawOfTheSamePictureIsNoChange) {
    DrawCommand square{1, texture.get(), {8, 8, 16, 16}, screen};
    composer.Compose({square}, screen);
    EXPECT_TRUE(SDL_RectEquals(&composer.lastChange(), &screen)) << "the first frame is new";
    // Forces a full redraw, so the next Compose damages the whole screen although no pixel of the
    // picture differs.
    composer.Invalidate();
    composer.Compose({square}, screen);
    EXPECT_TRUE(SDL_RectEquals(&composer.lastDamage(), &screen));
    EXPECT_TRUE(SDL_RectEmpty(&composer.lastChange()));
    square.target.x = 24;
    composer.Compose({square}, screen);
    // The old box covers x 8 to 24 and the new one x 24 to 40, so together they are 32 wide and
    // still 16 high.
    const SDL_Rect moved{8, 8, 32, 16};
    EXPECT_TRUE(SDL_RectEquals(&composer.lastChange(), &moved));
}

TEST_F(FrameComposerTest, ChangesFarApartAreRedrawnEachInItsOwnBox) {
    composer.Compose({Square(0, 0), Square(56, 56)}, screen);
    // One square moves right and the other up, each by a pixel. Old and new place together make
    // boxes of 9x8 and 8x9, 144 pixels in all against 4096 for the screen.
    composer.Compose({Square(1, 0), Square(56, 55)}, screen);
    int pixels = 0;
    for (const SDL_Rect& area : composer.lastDamageAreas()) {
        pixels += area.w * area.h;
    }
    EXPECT_EQ(composer.lastDamageAreas().size(), 2u);
    EXPECT_EQ(pixels, 2 * 9 * 8) << "each square's old and new box, not the screen between";
    // The single damage box still spans both areas, from the first one's corner at 0,0 to the
    // second one's at 64,64.
    const SDL_Rect bounds{0, 0, 64, 64};
    EXPECT_TRUE(SDL_RectEquals(&composer.lastDamage(), &bounds));
}

}  // namespace
}  // namespace engine
