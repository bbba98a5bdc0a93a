#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Canvas.h"
#include "app/LoadingPaths.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/automation/TreePath.h"
#include "engine/core/World.h"
#include "engine/null/NullPlatform.h"
#include "engine/sdl/EventTranslator.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/FrameComposer.h"
#include "engine/sdl/SdlFree.h"
#include "engine/sdl/SdlTextMeasurer.h"
#include "engine/sdl/WorldPainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/HitTest.h"
#include "game/GamePaths.h"
#include "lobby/LobbyPaths.h"
#include "story/StoryPaths.h"

// Found by argument-dependent lookup: SDL_Point lives in the global namespace. It also names each
// shape's test.
static void PrintTo(SDL_Point shape, std::ostream* out) {
    *out << shape.x << "x" << shape.y;
}

namespace engine {
namespace {

using test::Canvas;

// From the design's own shape to tall phones (21:9 the tallest), a 4:3 tablet and a phone turned
// on its side, where a full-bleed background reaches past the largest picture the rasterizer
// draws.
const SDL_Point kShapes[] = {{720, 1280},  {1080, 2400}, {1080, 2520},
                             {1440, 3200}, {1536, 2048}, {2400, 1080}};

// A screen of the game, or one of its boards on its own, as the build's assets have it. Every
// path is from the template's root.
struct Case {
    const char* what;
    const char* templatePath;
    // The board shown alone, its screen's background left out, so its backdrop has to cover the
    // window by itself; none: the whole template.
    std::optional<WidgetPath> board;
    // A button tapped where it is seen; none: nothing to tap.
    std::optional<WidgetPath> button;
    // What takes taps far outside the design area.
    std::optional<WidgetPath> backdrop;
};
const Case kCases[] = {
    {"loading screen", loading_paths::kTemplate, {}, {}, {}},
    {"lobby", lobby_paths::kTemplate, {}, lobby_paths::kStory, {}},
    {"nickname editor", lobby_paths::kTemplate, lobby_paths::kNickNameEditor,
     lobby_paths::kSubmitNickName, lobby_paths::kNickNameEditor},
    {"leaderboard", lobby_paths::kTemplate, lobby_paths::kTopBoard, lobby_paths::kCloseTopBoard,
     lobby_paths::kTopBoardBackdrop},
    {"game, its complaint board on top",
     game_paths::kTemplate,
     {},
     game_paths::kComplaintClose,
     game_paths::kComplaintBoard},
    {"question result board", game_paths::kTemplate, game_paths::kQuestionBoard,
     game_paths::kNextQuestion, game_paths::kQuestionBoard},
    {"match result board", game_paths::kTemplate, game_paths::kMatchBoard, game_paths::kBackToMenu,
     game_paths::kMatchBoard},
    {"match result board, its share button", game_paths::kTemplate, game_paths::kMatchBoard,
     game_paths::kShare, game_paths::kMatchBoard},
    {"video offer", game_paths::kTemplate, game_paths::kVideoOffer, game_paths::kWatchVideo,
     game_paths::kVideoOffer},
    {"story reader", story_paths::kTemplate, {}, story_paths::kBack, {}},
    // The overlay's close button and its backdrop.
    {"ad", "Templates/AdOverlay", {}, WidgetPath{2}, WidgetPath{0}},
};

// A widget pinned to an edge of the window's safe area: that edge of it stays within `within`
// design pixels inside the safe area's, whatever the shape.
struct Pinned {
    const char* what;
    const char* templatePath;
    WidgetPath widget;
    bool toTop;
    float within;
};
// The lobby's title plate, the first of its own art.
constexpr WidgetPath kLobbyTitle{1};
// The overlay's close button.
constexpr WidgetPath kAdClose{2};
const Pinned kPinned[] = {
    {"game's top bar", game_paths::kTemplate, game_paths::kBackToLobby, true, 16},
    {"question master's face", game_paths::kTemplate, game_paths::kFace, true, 110},
    // Drawn over the face, as the face stands.
    {"question board's face", game_paths::kTemplate, game_paths::kQuestionBoardFace, true, 110},
    {"game's answers", game_paths::kTemplate, game_paths::kAnswers / 3, false, 200},
    {"story's top bar", story_paths::kTemplate, story_paths::kBack, true, 24},
    {"story's next button", story_paths::kTemplate, story_paths::kControlBar, false, 8},
    {"lobby's title", lobby_paths::kTemplate, kLobbyTitle, true, 32},
    {"lobby's bottom buttons", lobby_paths::kTemplate, lobby_paths::kExit, false, 80},
    {"leaderboard's close button", lobby_paths::kTemplate, lobby_paths::kCloseTopBoard, true, 90},
    {"nickname editor", lobby_paths::kTemplate, lobby_paths::kNickNameEditor / 0, true, 32},
    {"ad's close button", "Templates/AdOverlay", kAdClose, false, 48},
};

// The scroll view that holds the leaderboard's rows.
constexpr WidgetPath kLeaderboardList = lobby_paths::kTopBoardPanel / 4;

// A scrolling panel that takes the height a tall window adds to the safe area.
struct Stretched {
    const char* what;
    const char* templatePath;
    WidgetPath widget;
    float designHeight;
};
const Stretched kStretched[] = {
    {"story text", story_paths::kTemplate, story_paths::kScroll, 800},
    {"leaderboard list", lobby_paths::kTemplate, kLeaderboardList, 820},
};

Ref<GameObject> At(GameObject& root, const WidgetPath& path) {
    auto found = FindByPath(root.transform(), path.ToString());
    return found ? (*found)->gameObject() : Ref<GameObject>{};
}

// What a case shows, and its widgets, found before a board is lifted out of its screen; those
// the case names none of stay empty.
struct Shown {
    Ref<GameObject> root;
    Ref<GameObject> button;
    Ref<GameObject> backdrop;
};

bool IsClear(SDL_Color c) {
    SDL_Color clear = FrameComposer::kClearColor;
    return c.r == clear.r && c.g == clear.g && c.b == clear.b;
}

const Uint32* Row(SDL_Surface* surface, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                           y * surface->pitch);
}

// The box around the pixels that differ between two pictures of one size; empty when none do.
SDL_Rect ChangedArea(SDL_Surface* before, SDL_Surface* after) {
    int left = after->w, top = after->h, right = -1, bottom = -1;
    for (int y = 0; y < after->h; ++y) {
        const Uint32* was = Row(before, y);
        const Uint32* is = Row(after, y);
        for (int x = 0; x < after->w; ++x) {
            if (was[x] != is[x]) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
        }
    }
    return right < 0 ? SDL_Rect{} : SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

// The real screens painted the way the window paints them, onto a canvas of one phone shape, and
// tapped with fingers through the window's own event translation.
class ScreenShapesTest : public ::testing::TestWithParam<SDL_Point> {
protected:
    void SetUp() override {
        Resources::SetRoot(ZEMBRIT_TEST_ASSETS);
        platform.screenSize = canvas.size();
    }

    // The case's screen, or its board lifted out of it, under a UI camera.
    static Shown Show(World& world, const Case& c) {
        auto screen = Resources::Load<Template>(c.templatePath);
        if (!screen) {
            ADD_FAILURE() << "no template " << c.templatePath;
            return {};
        }
        auto camera = world.CreateObject("UIRoot");
        camera->AddComponent<Camera>();
        auto whole = world.Instantiate(screen->root());
        whole->transform().SetParent(&camera->transform());
        auto find = [&](const std::optional<WidgetPath>& path) {
            return path ? At(*whole, *path) : Ref<GameObject>{};
        };
        Shown shown{whole, find(c.button), find(c.backdrop)};
        if (c.board) {
            shown.root = find(c.board);
            shown.root->transform().SetParent(&camera->transform());
            shown.root->SetActive(true);
            whole->SetActive(false);
        }
        return shown;
    }

    void Paint(World& world) {
        translator.SetScreen(painter.Paint(world, canvas.size()), canvas.size(), canvas.size());
        SDL_RenderFlush(canvas.renderer());
    }

    int ClearEdgePixels() const {
        SDL_Surface* shot = canvas.surface();
        int clear = 0;
        for (int x = 0; x < shot->w; ++x) {
            clear += IsClear(Canvas::PixelOf(shot, x, 0)) +
                     IsClear(Canvas::PixelOf(shot, x, shot->h - 1));
        }
        for (int y = 0; y < shot->h; ++y) {
            clear += IsClear(Canvas::PixelOf(shot, 0, y)) +
                     IsClear(Canvas::PixelOf(shot, shot->w - 1, y));
        }
        return clear;
    }

    // Where `widget` shows on the canvas: the pixels that change when it is hidden.
    SDL_Rect Seen(World& world, GameObject& widget) {
        SurfacePtr before(SDL_DuplicateSurface(canvas.surface()));
        widget.SetActive(false);
        Paint(world);
        SDL_Rect seen = ChangedArea(before.get(), canvas.surface());
        widget.SetActive(true);
        Paint(world);
        return seen;
    }

    // A finger down and up on a canvas pixel, carried out in the next frame.
    void TapPixel(World& world, SDL_Point pixel) {
        std::vector<PlatformEvent> events;
        for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
            SDL_Event finger{};
            finger.type = type;
            finger.tfinger.touchId = 1;
            finger.tfinger.x = (static_cast<float>(pixel.x) + 0.5f) / canvas.size().x;
            finger.tfinger.y = (static_cast<float>(pixel.y) + 0.5f) / canvas.size().y;
            translator.Translate(finger, events);
        }
        for (PlatformEvent& event : events) {
            world.InjectEvent(std::move(event));
        }
        world.Frame();
    }

    NullPlatform platform;
    FontLibrary fonts{ZEMBRIT_TEST_ASSETS "/Fonts"};
    SdlTextMeasurer measurer{fonts};
    EventTranslator translator;
    Canvas canvas{GetParam().x, GetParam().y};
    WorldPainter painter{canvas.renderer(), fonts, measurer};
};

TEST_P(ScreenShapesTest, EveryScreenFillsTheWindowAndTakesTapsWhereItShowsItsButtons) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        World world(platform);
        Shown shown = Show(world, c);
        ASSERT_TRUE(shown.root);
        world.Frame();  // lays the screen out for the window's shape
        Paint(world);
        EXPECT_EQ(ClearEdgePixels(), 0) << "a band of the clear colour at the window's edge";
        if (c.button) {
            Ref<GameObject> button = shown.button;
            ASSERT_TRUE(button && button->GetComponent<Button>());
            int clicks = 0;
            button->GetComponent<Button>()->SetOnClick([&](GameObject*) { ++clicks; });
            SDL_Rect seen = Seen(world, *button);
            ASSERT_FALSE(SDL_RectEmpty(&seen)) << "the button shows nowhere";
            TapPixel(world, {seen.x + seen.w / 2, seen.y + seen.h / 2});
            EXPECT_EQ(clicks, 1) << "tapped where it shows";
        }
        if (c.backdrop) {
            ASSERT_TRUE(shown.backdrop);
            EXPECT_EQ(HitTest(world, translator.FromTouch({0, 0})).target.Get(),
                      shown.backdrop.Get())
                << "the window's corner is the backdrop's";
        }
    }
}

// Shown with every widget on the way to it, laid out by a frame.
Ref<GameObject> ShowLaidOut(World& world, const char* templatePath, const WidgetPath& path) {
    auto screen = Resources::Load<Template>(templatePath);
    EXPECT_TRUE(screen) << templatePath;
    if (!screen) {
        return {};
    }
    auto root = world.Instantiate(screen->root());
    auto widget = At(*root, path);
    for (Transform* at = &widget->transform(); at; at = at->parent()) {
        at->gameObject()->SetActive(true);
    }
    world.Frame();
    return widget;
}

TEST_P(ScreenShapesTest, TopBarsAndBottomRowsKeepToTheSafeAreaAndPanelsTakeItsHeight) {
    // None, and a notch and a home bar as a phone's browser tells of them.
    const Insets insets[] = {{}, {120, 0, 90, 0}};
    for (const Insets& inset : insets) {
        SCOPED_TRACE(testing::Message() << "insets " << inset.top << "," << inset.bottom);
        platform.safeInsets = inset;
        Rect safe = platform.SafeArea();
        for (const Pinned& pinned : kPinned) {
            SCOPED_TRACE(pinned.what);
            World world(platform);
            auto widget = ShowLaidOut(world, pinned.templatePath, pinned.widget);
            ASSERT_TRUE(widget);
            Rect rect = widget->transform().WorldRect();
            float gap = pinned.toTop ? rect.y - safe.y : safe.y + safe.h - (rect.y + rect.h);
            EXPECT_GE(gap, 0) << "inside the safe area";
            EXPECT_LE(gap, pinned.within) << "at its edge";
        }
        for (const Stretched& stretched : kStretched) {
            SCOPED_TRACE(stretched.what);
            World world(platform);
            auto widget = ShowLaidOut(world, stretched.templatePath, stretched.widget);
            ASSERT_TRUE(widget);
            EXPECT_FLOAT_EQ(widget->transform().size.y,
                            stretched.designHeight + safe.h - kDesignSize.y);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesTest, ::testing::ValuesIn(kShapes),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace engine
