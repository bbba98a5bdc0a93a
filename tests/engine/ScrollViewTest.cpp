#include "engine/ui/ScrollView.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/ui/Input.h"
#include "support/SceneFixture.h"

namespace {

using namespace engine;

using Event = PlatformEvent::Type;

class ScrollViewTest : public testing_support::SceneFixture {
protected:
    // A view 400x200 at the centre of a root scaled `scale`, its content `length` long from the
    // view's top edge, with a fade and a bar of the default sizes.
    ScrollView& View(float length, float scale = 1, const char* movement = "vertical") {
        std::string content = R"({"name": "content", "size": [300, )" + std::to_string(length) +
                              R"(], "pos": [0, )" + std::to_string(length / 2 - 100) + "]}";
        root = Build(R"({"name": "root", "scale": )" + std::to_string(scale) + R"(, "children": [
            {"name": "view", "size": [400, 200], "scroll": {"movement": ")" +
                     movement + R"(", "fade": "fade", "indicator": "bar"}, "children": [)" +
                     content + "]}]}");
        return *root->transform().GetChild(0)->gameObject()->GetComponent<ScrollView>();
    }

    void Inject(Event type, Vec2 at) { world->InjectEvent({type, at, {}, {}}); }
    void Wheel(Vec2 at, float notches) {
        PlatformEvent event{Event::Wheel, at, {}, {}};
        event.wheel = {0, notches};
        world->InjectEvent(event);
        RunFrames(1);
    }
    // A press at `from`, then the pointer `step` higher in each of `frames` frames, released in
    // the frame after them `step` higher again: a steady upward drag of `step` a frame.
    void Fling(Vec2 from, float step, int frames) {
        Inject(Event::PointerDown, from);
        RunFrames(1);
        for (int i = 1; i <= frames + 1; ++i) {
            Inject(i <= frames ? Event::PointerMove : Event::PointerUp, from + Vec2{0, -step * i});
            RunFrames(1);
        }
    }

    Ref<GameObject> root;
};

// The view's box is -200..200 across and -100..100 down. The bar's track is its height less
// two insets of 3, 194 long, and the bar 6 wide ends 3 from the right edge: x 191 to 197.
TEST_F(ScrollViewTest, CuesShowWhileTheContentRunsOnPastTheLowerEdge) {
    struct Case {
        const char* what;
        float length;
        float position;
        float strength;
        Rect bar;
    };
    const Case cases[] = {
        // 600 long: a third in view, a bar of 194 / 3, 129.33 of travel over a reach of 400
        {"at the start", 600, 0, 1, {191, -97, 6, 64.67f}},
        {"half way", 600, 200, 1, {191, -32.33f, 6, 64.67f}},
        {"30 from the end: half the fade", 600, 370, 0.5f, {191, 22.63f, 6, 64.67f}},
        {"at the end", 600, 400, 0, {}},
        {"so long that the bar is at its shortest", 20000, 0, 1, {191, -97, 6, 48}},
        {"no longer than the view", 200, 0, 0, {}},
        {"shorter than the view", 120, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollView& view = View(c.length);
        view.ScrollTo(c.position);
        ScrollView::Cues cues = view.cues();
        EXPECT_NEAR(cues.strength, c.strength, 1e-4);
        if (c.strength > 0) {
            EXPECT_EQ(cues.fade, (Rect{-200, 40, 400, 60})) << "the last 60 of the view";
            EXPECT_NEAR(cues.indicator.x, c.bar.x, 0.01);
            EXPECT_NEAR(cues.indicator.y, c.bar.y, 0.01);
            EXPECT_NEAR(cues.indicator.w, c.bar.w, 0.01);
            EXPECT_NEAR(cues.indicator.h, c.bar.h, 0.01);
        }
        Destroy(root);
        RunFrames(1);
    }
}

TEST_F(ScrollViewTest, CuesFollowTheViewsScaleAndAHorizontalViewShowsNone) {
    ScrollView::Cues halved = View(600, 0.5f).cues();
    EXPECT_EQ(halved.strength, 1);
    EXPECT_EQ(halved.fade, (Rect{-100, 20, 200, 30}));
    EXPECT_NEAR(halved.indicator.x, 95.5f, 0.01);
    EXPECT_NEAR(halved.indicator.h, 32.33f, 0.01);

    EXPECT_EQ(View(600, 1, "horizontal").cues().strength, 0);
    ScrollView& wide = View(100, 1, "horizontal");
    wide.transform().GetChild(0)->size.x = 1000;
    EXPECT_GT(wide.reach(), 0);
    EXPECT_EQ(wide.cues().strength, 0);
}

// A content of 600 in a view of 200: a reach of 400; a line is 40, a notch three lines, a page
// the view less a line.
TEST_F(ScrollViewTest, TheWheelAndTheKeysStepAndStopAtTheEnds) {
    struct Case {
        const char* what;
        float from;
        std::optional<Key> key;  // none: the wheel, `notches` down
        float notches;
        float to;
    };
    const Case cases[] = {
        {"a notch", 0, {}, 1, 120},
        {"a touchpad's quarter notch", 0, {}, 0.25f, 30},
        {"a notch back past the start", 100, {}, -1, 0},
        {"notches past the end", 0, {}, 4, 400},
        {"down", 0, Key::Down, 0, 40},
        {"up", 100, Key::Up, 0, 60},
        {"up past the start", 20, Key::Up, 0, 0},
        {"down at the end", 400, Key::Down, 0, 400},
        {"page down", 0, Key::PageDown, 0, 160},
        {"page down past the end", 300, Key::PageDown, 0, 400},
        {"page up", 200, Key::PageUp, 0, 40},
        {"home", 250, Key::Home, 0, 0},
        {"end", 0, Key::End, 0, 400},
    };
    ScrollView& view = View(600);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.ScrollTo(c.from);
        if (c.key) {
            Press(*c.key);
        } else {
            Wheel({0, 0}, c.notches);
        }
        EXPECT_FLOAT_EQ(view.position(), c.to);
        EXPECT_FLOAT_EQ(view.offset().y, -c.to);
    }
}

TEST_F(ScrollViewTest, TheWheelTurnsTheViewUnderThePointerUnlessABoardCoversIt) {
    auto scene = Build(R"({"name": "root", "children": [
        {"name": "left", "pos": [-200, 0], "size": [300, 200], "scroll": {}, "children": [
            {"name": "rows", "size": [300, 1000]}]},
        {"name": "right", "pos": [200, 0], "size": [300, 200], "scroll": {}, "children": [
            {"name": "rows", "size": [300, 1000]}]},
        {"name": "board", "pos": [200, 0], "size": [300, 100], "collider": {}}]})");
    auto view = [&](int i) {
        return scene->transform().GetChild(i)->gameObject()->GetComponent<ScrollView>();
    };
    Wheel({-200, 0}, 1);
    EXPECT_EQ(view(0)->position(), 120);
    EXPECT_EQ(view(1)->position(), 0);
    Wheel({0, 0}, 1);
    Wheel({200, 0}, 1);
    EXPECT_EQ(view(0)->position(), 120) << "between them, and on the board: nothing";
    EXPECT_EQ(view(1)->position(), 0);
    Wheel({200, 80}, 1);
    EXPECT_EQ(view(1)->position(), 120) << "beside the board";
}

TEST_F(ScrollViewTest, KeysScrollTheTopmostViewThatOverflowsUnlessAFieldIsTyping) {
    auto scene = Build(R"({"name": "root", "children": [
        {"name": "list", "size": [300, 200], "scroll": {}, "children": [
            {"name": "rows", "size": [300, 1000]}]},
        {"name": "short", "size": [300, 200], "scroll": {}, "children": [
            {"name": "row", "size": [300, 100]}]},
        {"name": "hidden", "active": false, "size": [300, 200], "scroll": {}, "children": [
            {"name": "rows", "size": [300, 1000]}]},
        {"name": "field", "pos": [0, 400], "size": [300, 80], "input": {},
         "children": [{"name": "text", "label": {"text": ""}}]}]})");
    auto object = [&](int i) { return scene->transform().GetChild(i)->gameObject(); };
    auto list = object(0)->GetComponent<ScrollView>();
    auto field = object(3)->GetComponent<Input>();

    Press(Key::Down);
    EXPECT_EQ(list->position(), 40) << "past the view above it that fits and the hidden one";
    object(2)->SetActive(true);
    Press(Key::Down);
    EXPECT_EQ(object(2)->GetComponent<ScrollView>()->position(), 40) << "shown, it is topmost";
    object(2)->SetActive(false);

    Tap(scene, "3");
    Type("ab");
    for (Key key : {Key::Down, Key::PageDown, Key::End}) {
        Press(key);
    }
    EXPECT_EQ(list->position(), 40) << "a field being typed into keeps the keys";
    Press(Key::Backspace);
    EXPECT_EQ(field->value(), "a");
    Press(Key::Enter);
    Press(Key::End);
    EXPECT_EQ(list->position(), 800) << "once it is done";
}

// A steady drag of 20 a frame is 1200 a second at its release.
TEST_F(ScrollViewTest, AFlingTravelsOnSlowingDownAndKeepsTheWorldAwakeUntilItRests) {
    ScrollView& view = View(5000);
    Fling({0, 50}, 20, 6);
    float released = 140;  // 7 moves of 20 before the release's frame moved it on
    ASSERT_GT(view.position(), released);
    ASSERT_GT(view.speed(), 1000);
    EXPECT_LE(view.speed(), 1200);

    float first = view.speed();
    float speed = first;
    float position = view.position();
    float afterOneSecond = 0;
    int frames = 0;
    while (view.speed() > 0 && frames < 1000) {
        EXPECT_EQ(platform.lastIdleSeconds, 0) << "frame " << frames;
        RunFrames(1);
        ++frames;
        EXPECT_GT(view.position(), position);
        EXPECT_LT(view.speed(), speed);
        position = view.position();
        speed = view.speed();
        if (frames == 60) {
            afterOneSecond = speed;
        }
    }
    EXPECT_EQ(view.speed(), 0);
    EXPECT_EQ(platform.lastIdleSeconds, std::numeric_limits<double>::infinity()) << "at rest";
    EXPECT_GT(frames, 60);
    // 0.95 of its speed left each 1/60 s: under 5 % after a second. From 1200 a second it goes
    // some 1200 / (60 ln(1 / 0.95)) = 390 on, to rest below 10 a second.
    EXPECT_NEAR(afterOneSecond / first, 0.0461f, 1e-3);
    EXPECT_NEAR(view.position(), released + 1200 / (60 * std::log(1 / 0.95f)), 6);
    RunFrames(3);
    EXPECT_EQ(view.position(), position) << "it stays";
}

TEST_F(ScrollViewTest, AFlingCoversTheSameGroundAtAnyFrameRate) {
    auto flung = [&](float step, int steps) {
        ScrollView& view = View(100000);
        view.Press(0);
        view.Follow({0, -60}, 0.05);
        view.Release(0.05);
        for (int i = 0; i < steps; ++i) {
            view.LateAnimate(step);
        }
        return view.position();
    };
    float at60 = flung(1.0f / 60, 120);
    EXPECT_GT(at60, 60 + 300);
    EXPECT_NEAR(flung(1.0f / 30, 60), at60, 0.05f);
    EXPECT_NEAR(flung(1.0f / 144, 288), at60, 0.05f);
}

TEST_F(ScrollViewTest, AFlingStopsAtTheEndAtAPressAndNeverStartsFromAStillFinger) {
    struct Case {
        const char* what;
        float length;
        int framesBeforePress;  // -1: no press comes
        int stillFrames;        // the finger held still before its release
        float rest;             // where the content comes to rest
    };
    const Case cases[] = {
        {"at the end, never past it", 500, -1, 0, 300},
        {"where a press stops it", 5000, 5, 0, -1},
        {"a drag held still before it lifts", 5000, -1, 10, 140},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollView& view = View(c.length);
        Inject(Event::PointerDown, {0, 50});
        RunFrames(1);
        for (int i = 1; i <= 7 + c.stillFrames; ++i) {
            Inject(Event::PointerMove, {0, 50 - 20.0f * std::min(i, 7)});
            RunFrames(1);
        }
        Inject(Event::PointerUp, {0, 50 - 140});
        RunFrames(1);
        float stopped = -1;
        for (int frame = 0; frame < 300; ++frame) {
            if (frame == c.framesBeforePress) {
                Inject(Event::PointerDown, {0, 0});
                RunFrames(1);
                EXPECT_EQ(view.speed(), 0);
                stopped = view.position();
                EXPECT_GT(stopped, 140) << "it had flung on";
            }
            RunFrames(1);
            EXPECT_LE(view.position(), view.reach());
        }
        EXPECT_EQ(view.speed(), 0);
        EXPECT_FLOAT_EQ(view.position(), c.rest < 0 ? stopped : c.rest);
        Inject(Event::PointerUp, {0, 0});
        RunFrames(1);
        EXPECT_EQ(view.speed(), 0) << "a press let go where it came is no fling";
        Destroy(root);
        RunFrames(1);
    }
}

// The content runs 600 from the view's top (at -100): a box `top` into it is at -100 + top -
// position on the screen.
TEST_F(ScrollViewTest, ScrollIntoViewMakesTheSmallestMoveThatShowsTheBox) {
    struct Case {
        const char* what;
        float from;
        float top, height;
        float to;
    };
    const Case cases[] = {
        {"already in view", 0, 50, 60, 0},
        {"below: its bottom comes to the view's", 0, 250, 60, 110},
        {"above: its top comes to the view's", 300, 100, 60, 100},
        {"partly above", 120, 100, 60, 100},
        {"partly below", 100, 260, 60, 120},
        {"longer than the view: its top", 0, 150, 300, 150},
        {"past the end: as far as the content goes", 0, 560, 100, 400},
    };
    for (float scale : {1.0f, 0.5f}) {
        ScrollView& view = View(600, scale);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at scale " + std::to_string(scale));
            view.ScrollTo(c.from);
            Rect box{-100 * scale, (-100 + c.top - c.from) * scale, 200 * scale, c.height * scale};
            view.ScrollIntoView(box);
            EXPECT_FLOAT_EQ(view.position(), c.to);
        }
        Destroy(root);
        RunFrames(1);
    }
}

}  // namespace
