#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/TweenScale.h"
#include "support/SceneFixture.h"

namespace {

using namespace engine;

// Lets a Recorder, which the world creates by copying, reach the list of the running test. It is
// null between tests.
std::vector<std::string>* g_Steps = nullptr;

// Logs its callbacks under its tag. The tag has to be set before Awake, which already writes it.
class Recorder : public ComponentOf<Recorder, Behaviour> {
public:
    std::string tag;
    void Awake() override { g_Steps->push_back(tag + ".Awake"); }
    void Start() override { g_Steps->push_back(tag + ".Start"); }
    void Update(float) override { g_Steps->push_back(tag + ".Update"); }
};

// Counts live coroutine frames, to show a stopped or orphaned routine frees its frame.
struct FrameCounter {
    // Shared by every test in the program: a frame left alive in one test would upset the counts
    // of the next.
    static inline int live = 0;
    FrameCounter() { ++live; }
    ~FrameCounter() { --live; }
};

class FrameOrderTest : public testing_support::SceneFixture {
protected:
    FrameOrderTest() { g_Steps = &steps; }
    // The base fixture with its world is destroyed after this body, so a Recorder callback that
    // logged during that teardown would meet a null pointer.
    ~FrameOrderTest() override { g_Steps = nullptr; }

    void AddRecorder(const Ref<GameObject>& object, std::string tag) {
        // Set the tag before Awake runs: add to a detached object, then copy it into the world.
        auto prototype = std::make_shared<GameObject>(object->name);
        prototype->AddComponent<Recorder>()->tag = std::move(tag);
        world->Instantiate(*prototype)->transform().SetParent(&object->transform());
    }

    std::vector<std::string> steps;
};

// The tag is taken by value so that the coroutine frame keeps its own copy across the waits. The
// list is a reference and has to outlive the routine.
Routine Steps(std::vector<std::string>& out, std::string tag) {
    // Lives in the coroutine frame, so its destructor runs when the routine finishes and also when
    // a suspended frame is destroyed.
    FrameCounter counted;
    out.push_back(tag + ".first");
    co_await NextFrame{};
    out.push_back(tag + ".next");
    co_await EndOfFrame{};
    out.push_back(tag + ".end");
}

TEST_F(FrameOrderTest, EveryStartRunsBeforeAnyUpdateOfTheSameFrame) {
    auto root = world->CreateObject("root");
    AddRecorder(root, "a");
    AddRecorder(root, "b");
    // Awake has run before any frame; Start and Update wait for one.
    EXPECT_EQ(steps, (std::vector<std::string>{"a.Awake", "b.Awake"}));
    RunFrames(2);
    // Start appears once for each object, in the first of the two frames; the second frame adds
    // only updates.
    EXPECT_EQ(steps, (std::vector<std::string>{"a.Awake", "b.Awake", "a.Start", "b.Start",
                                               "a.Update", "b.Update", "a.Update", "b.Update"}));
}

TEST_F(FrameOrderTest, InactiveBehaviourWaitsForItsStartUntilShown) {
    auto root = world->CreateObject("root");
    AddRecorder(root, "a");
    root->SetActive(false);
    RunFrames(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"a.Awake"}));
    // Start was held back, not lost: the next frame runs it ahead of the first Update.
    root->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"a.Awake", "a.Start", "a.Update"}));
}

TEST_F(FrameOrderTest, RoutineRunsFirstStepAtStartAndEndOfFrameAfterRendering) {
    auto host = world->CreateObject("host");
    platform.onRender = [&] { steps.push_back("render"); };
    host->StartRoutine(Steps(steps, "r"));
    // StartRoutine itself runs the routine up to its first wait, before any frame.
    EXPECT_EQ(steps, (std::vector<std::string>{"r.first"}));
    RunFrames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"r.first", "r.next", "render", "r.end"}));
    // The finished routine is gone by the end of the same frame, together with its coroutine
    // frame.
    EXPECT_EQ(world->Routines().Count(), 0u);
    EXPECT_EQ(FrameCounter::live, 0);
}

TEST_F(FrameOrderTest, SecondsCountGameTime) {
    auto host = world->CreateObject("host");
    bool fired = false;
    host->StartRoutine(DelayAction(0.5f, [&] { fired = true; }));
    RunFrames(29);
    EXPECT_FALSE(fired) << "29 frames are less than half a second";
    // The thirtieth frame of 1/60 s completes the 0.5 s.
    RunFrames(1);
    EXPECT_TRUE(fired);
}

TEST_F(FrameOrderTest, StoppedRoutineNeverRunsItsActionAndFreesItsFrame) {
    auto host = world->CreateObject("host");
    bool fired = false;
    auto handle = host->StartRoutine(DelayAction(0.1f, [&] { fired = true; }));
    host->StartRoutine(Steps(steps, "r"));
    host->StopRoutine(handle);
    host->StopRoutine(handle);  // a second stop, and an empty handle, do nothing
    host->StopRoutine({});
    // Ten times the delay of 0.1 s, so a routine that was still waiting would have fired.
    RunSeconds(1);
    EXPECT_FALSE(fired);
    EXPECT_EQ(FrameCounter::live, 0);
}

TEST_F(FrameOrderTest, RoutineEndsWithItsHost) {
    auto host = world->CreateObject("host");
    host->StartRoutine(Steps(steps, "r"));
    EXPECT_EQ(FrameCounter::live, 1);
    // Takes effect in the next frame, after the NextFrame step and before the EndOfFrame step,
    // which is why "r.end" is absent below.
    Destroy(host);
    RunFrames(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"r.first", "r.next"}))
        << "the destroy of frame 1 comes after the routines of frame 1";
    EXPECT_EQ(world->Routines().Count(), 0u);
    // The routine was suspended and never finished, so the count can reach 0 only if the suspended
    // frame was destroyed.
    EXPECT_EQ(FrameCounter::live, 0);
}

TEST_F(FrameOrderTest, LateStepAnimatesThenArrangesThenFitsAParentBeforeItsChildren) {
    auto list = world->CreateObject("list");
    auto item = world->CreateObject("item", &list->transform());
    item->transform().size = {200, 10};
    // Added in the opposite order to the step's: the label first, the tween after it.
    auto label = item->AddComponent<Label>();
    label->text = "grows";
    label->growHeight = true;
    auto tween = item->AddComponent<TweenScale>();
    tween->to = {2, 2};
    // With no duration the tween reaches its end scale within the single frame run here.
    tween->duration = 0;
    tween->PlayForward();
    list->AddComponent<Grid>();

    RunFrames(1);

    const Transform& t = item->transform();
    EXPECT_EQ(t.localScale, (Vec2{2, 2}));
    EXPECT_EQ(t.size.y, 40);
    // The label adds 30 to the height; half of that is 15, and at scale 2 the item moves by 30. If
    // the label grew before the tween ran, the scale would still be 1 and the move only 15.
    EXPECT_EQ(t.localPosition, (Vec2{0, (40 - 10) / 2 * 2}))
        << "the grid places the item, then its label grows at the tween's new scale";
}

TEST_F(FrameOrderTest, DeltaIsClampedAndTimeAdvances) {
    RunFrames(60);
    // The time is a sum of sixty rounded steps, hence the tolerance.
    EXPECT_NEAR(world->time(), 1.0, 1e-4);
    EXPECT_FLOAT_EQ(world->deltaTime(), 1.0f / 60.0f);
    EXPECT_EQ(world->frameCount(), 60u);
}

// Has no callbacks of its own, so a row that uses it tests the start of a behaviour and nothing
// else.
class Plain : public ComponentOf<Plain, Behaviour> {};

// Waits again after each resume and never finishes, so the world has a routine of the given kind
// pending after every frame.
Routine Forever(WaitKind kind) {
    while (true) {
        if (kind == WaitKind::NextFrame) {
            co_await NextFrame{};
        } else {
            co_await EndOfFrame{};
        }
    }
}

// The wait a frame allows after `setup`, in a world of its own that has already run a frame.
double IdleAfter(const std::function<void(World&, NullPlatform&)>& setup) {
    // Declared before the world that uses it, and so destroyed after it.
    NullPlatform platform;
    World world(platform);
    world.Frame();
    setup(world, platform);
    world.Frame();
    return platform.lastIdleSeconds;
}

TEST_F(FrameOrderTest, AFrameAllowsAWaitOnlyUntilSomethingIsDue) {
    constexpr double kNow = 0;
    constexpr double kForever = std::numeric_limits<double>::infinity();
    struct Row {
        const char* what;
        std::function<void(World&, NullPlatform&)> setup;
        double idleAtLeast;
        double idleAtMost;
    };
    auto host = [](World& w) { return w.CreateObject("host"); };
    const Row rows[] = {
        {"nothing", [](World&, NullPlatform&) {}, kForever, kForever},
        {"a routine due in 2 s",
         [&](World& w, NullPlatform&) { host(w)->StartRoutine(DelayAction(2, [] {})); },
         2 - 2.0 / 60, 2},
        {"a routine waiting a frame",
         [&](World& w, NullPlatform&) { host(w)->StartRoutine(Forever(WaitKind::NextFrame)); },
         kNow, kNow},
        {"a routine waiting for the frame's end",
         [&](World& w, NullPlatform&) { host(w)->StartRoutine(Forever(WaitKind::EndOfFrame)); },
         kNow, kNow},
        {"a routine that ran out this frame",
         [&](World& w, NullPlatform&) { host(w)->StartRoutine(DelayAction(0, [] {})); }, kNow,
         kNow},
        {"a playing tween",
         [&](World& w, NullPlatform&) {
             auto tween = host(w)->AddComponent<TweenScale>();
             tween->duration = 1;
             tween->PlayForward();
         },
         kNow, kNow},
        {"an event",
         [](World& w, NullPlatform&) {
             w.InjectEvent({PlatformEvent::Type::PointerMove, {}, {}, {}});
         },
         kNow, kNow},
        {"an action posted to the main-thread queue",
         [](World&, NullPlatform&) { MainThreadQueue::Post([] {}); }, kNow, kNow},
        {"a behaviour that started",
         [&](World& w, NullPlatform&) { host(w)->AddComponent<Plain>(); }, kNow, kNow},
        {"a behaviour added after the starts",
         [&](World& w, NullPlatform& p) {
             auto object = host(w);
             p.onRender = [object] { object->AddComponent<Plain>(); };
         },
         kNow, kNow},
        {"a destroy", [&](World& w, NullPlatform&) { w.Destroy(host(w)); }, kNow, kNow},
        {"a script running frames", [](World& w, NullPlatform&) { w.DueAt(w.time()); }, kNow, kNow},
        {"a script waiting 3 s of game time",
         [](World& w, NullPlatform&) { w.DueAt(w.time() + 3); }, 3 - 2.0 / 60, 3},
        {"a script waiting 3 s, a routine due in 2 s",
         [&](World& w, NullPlatform&) {
             w.DueAt(w.time() + 3);
             host(w)->StartRoutine(DelayAction(2, [] {}));
         },
         2 - 2.0 / 60, 2},
        {"a script's frame, the one after it",
         [](World& w, NullPlatform&) {
             w.DueAt(w.time());
             w.Frame();
         },
         kForever, kForever},
    };
    for (const Row& row : rows) {
        double idle = IdleAfter(row.setup);
        EXPECT_GE(idle, row.idleAtLeast) << row.what;
        EXPECT_LE(idle, row.idleAtMost) << row.what;
    }
}

// Reports as the frame's delta the wait its world allowed, as a window that slept it would;
// `stall` stands for a machine that held the process longer.
class SleepingPlatform : public NullPlatform {
public:
    float FrameDelta() override {
        // An allowed wait of 0 still advances by one frame step.
        double slept = std::max<double>(kFrameStep, lastIdleSeconds) + stall;
        return static_cast<float>(slept);
    }
    double stall = 0;
};

TEST_F(FrameOrderTest, ALongWaitForARoutineCountsWholeInGameTime) {
    struct Row {
        const char* what;
        double stall;
        // The wait the world allowed counts in full, and the clamp limits only what comes on top
        // of it: a stall of 30 s adds 0.1 s, so the routine fires at 2.1.
        double firesAt;
    };
    const Row rows[] = {
        {"a wait of 2 s", 0, 2},
        {"a stall past the wait: clamped to 0.1 s past it", 30, 2 + World::kMaxDelta},
    };
    for (const Row& row : rows) {
        SleepingPlatform sleeping;
        sleeping.stall = row.stall;
        World sleepy(sleeping);
        // Stays negative until the routine fires, which also ends the loop below.
        double firedAt = -1;
        sleepy.CreateObject("host")->StartRoutine(DelayAction(2, [&] { firedAt = sleepy.time(); }));
        // Three frames are enough only if the long wait counts whole. Steps of 1/60 s would need
        // about 120 frames, and firedAt would still be -1 at the check.
        for (int frame = 0; frame < 3 && firedAt < 0; ++frame) {
            sleepy.Frame();
        }
        EXPECT_NEAR(firedAt, row.firesAt, 1.0 / 60) << row.what;
    }
}

}  // namespace
