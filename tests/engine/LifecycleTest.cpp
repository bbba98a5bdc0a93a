#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundEvents.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"
#include "engine/services/Application.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/store/MemoryPrefs.h"
#include "engine/store/Prefs.h"
#include "engine/store/SqlitePrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/TweenScale.h"
#include "support/SceneFixture.h"
#include "support/WallClockPlatform.h"

namespace {

using namespace engine;
using Kind = PlatformEvent::Type;

// Seconds that one wait for an event adds to the wall clock; three waits make an absence of 30 s.
constexpr double kAbsence = 10;
// The step of an ordinary frame, so 30 frames make 0.5 s. It also serves as the slack in time
// checks, since an action can fire only on a frame boundary.
constexpr double kFrame = 1.0 / 60;

// Counts its frame steps.
class Stepper : public ComponentOf<Stepper, Behaviour> {
public:
    // The step's length is ignored, so even an update with a step of zero would show in the count.
    void Update(float) override { ++updates; }
    int updates = 0;
};

// Keeps a reference to the caller's counter, which must live as long as frames are run.
Routine CountFrames(int& frames) {
    while (true) {
        // The count goes up after the wait, so starting the routine counts nothing and 30 frames
        // give 30.
        co_await NextFrame{};
        ++frames;
    }
}

// A world whose platform runs on a made-up wall clock that a wait for an event moves 10 s on.
class LifecycleTest : public testing_support::SceneFixture {
protected:
    LifecycleTest() {
        clock.absence = kAbsence;
        // The fixture's world goes first; assigning straight away would build the new one while
        // the old one was still alive.
        world.reset();
        world = std::make_unique<World>(clock);
    }
    // The clock is a member of this class and is destroyed before the base's world, so the world
    // that runs on it has to end here.
    ~LifecycleTest() override { world.reset(); }

    // Queues the event and runs the frame that handles it.
    void Send(Kind type) {
        // With Background, the same Frame also waits for an event, so this one call costs one wait
        // and moves the clock on by 10 s.
        world->InjectEvent({type, {}, {}, {}});
        world->Frame();
    }

    // A looping source playing the "background" clip, as music plays.
    Ref<AudioSource> PlayMusic() {
        auto music = world->CreateObject("music")->AddComponent<AudioSource>();
        music->clip = std::make_shared<AudioClip>("background", nullptr);
        music->loop = true;
        music->Play();
        return music;
    }

    testing_support::WallClockPlatform clock;
};

TEST_F(LifecycleTest,
       ADelayedActionFiresTwoSecondsOfGameTimeAfterItWasSetHoweverLongTheAppWasAway) {
    struct Row {
        const char* what;
        int eventsEach;  // how often each of Background and Foreground comes; 0: never away
        int wakes;       // frames woken in the background by something else
    };
    const Row rows[] = {
        {"never away", 0, 0},
        {"10 s away", 1, 0},
        {"10 s away, each event twice, as a phone sends them", 2, 0},
        {"30 s away, woken twice meanwhile", 1, 2},
    };
    for (const Row& row : rows) {
        // Each row gets its own clock and world, so waits and game time start afresh.
        testing_support::WallClockPlatform wall;
        wall.absence = kAbsence;
        World stage(wall);
        double setAt = stage.time();
        // No game time is negative, so -1 means not fired yet, and an action that never fires
        // fails the check against 2 s.
        double firedAt = -1;
        double firedOnTheWall = -1;
        stage.CreateObject("host")->StartRoutine(DelayAction(2, [&] {
            firedAt = stage.time();
            firedOnTheWall = wall.now;
        }));
        // Half a second passes before the app leaves, so the delay is cut in the middle with about
        // 1.5 s to go.
        for (int frame = 0; frame < 30; ++frame) {
            stage.Frame();
        }
        auto send = [&](Kind type) {
            // All repeats go in before one frame, so a doubled event is handled within that frame.
            // With eventsEach at 0 this is an ordinary frame.
            for (int i = 0; i < row.eventsEach; ++i) {
                stage.InjectEvent({type, {}, {}, {}});
            }
            stage.Frame();
        };
        send(Kind::Background);
        for (int wake = 0; wake < row.wakes; ++wake) {
            stage.Frame();
        }
        send(Kind::Foreground);
        // The bound of 600 frames, 10 s of game time, turns an action that never fires into a
        // failed check, not an endless loop.
        for (int frame = 0; frame < 600 && firedAt < 0; ++frame) {
            stage.Frame();
        }
        // Time spent asleep is taken off the wall time. With two wakes there are three waits, one
        // in the frame that handles Background and one in each wake, so away is 30 s.
        double away = wall.eventWaits() * kAbsence;
        EXPECT_EQ(wall.eventWaits(), row.eventsEach ? 1 + row.wakes : 0) << row.what;
        EXPECT_NEAR(firedAt - setAt, 2, kFrame) << row.what;
        // The step on return may count up to kMaxDelta of the absence as game time, so the action
        // can fire that much earlier by the wall once the absence is taken off.
        EXPECT_GE(firedOnTheWall - away, 2 - World::kMaxDelta - kFrame)
            << row.what << ": of the time away, at most one clamped step counts";
        EXPECT_LE(firedOnTheWall - away, 2 + kFrame) << row.what;
    }
}

TEST_F(LifecycleTest, TheStepBackCountsTheWholeAbsenceHoweverManyWakesCutIt) {
    struct Row {
        const char* what;
        double eachWait;
        int wakes;
        float step;
    };
    // Six waits of 0.03 s make 0.18 s, which is clamped to kMaxDelta. A world that remembered just
    // the last wait would step 0.03 s in the second row as well.
    const Row rows[] = {
        {"30 ms away in one wait", 0.03, 0, 0.03f},
        {"180 ms away in six waits of 30 ms", 0.03, 5, World::kMaxDelta},
    };
    for (const Row& row : rows) {
        testing_support::WallClockPlatform wall;
        wall.absence = row.eachWait;
        World stage(wall);
        // An ordinary frame comes first, so the step measured later is not that of a world's first
        // frame.
        stage.Frame();
        stage.InjectEvent({Kind::Background, {}, {}, {}});
        stage.Frame();
        for (int wake = 0; wake < row.wakes; ++wake) {
            stage.Frame();
        }
        stage.InjectEvent({Kind::Foreground, {}, {}, {}});
        stage.Frame();
        EXPECT_NEAR(stage.deltaTime(), row.step, 1e-5) << row.what;
    }
}

TEST_F(LifecycleTest, NothingRunsMovesOrIsDrawnInTheBackgroundAndInputThenIsDropped) {
    auto host = world->CreateObject("host");
    auto stepper = host->AddComponent<Stepper>();
    int routineFrames = 0;
    host->StartRoutine(CountFrames(routineFrames));
    auto tween = host->AddComponent<TweenScale>();
    tween->to = {2, 2};
    // Going up to 2 within 1 s, the scale grows by as much as the seconds that pass, so the check
    // after the return can add kMaxDelta straight to scale.x.
    tween->duration = 1;
    tween->PlayForward();
    int clicks = 0;
    auto button = world->CreateObject("button");
    button->transform().size = {200, 200};
    button->AddComponent<Button>()->SetOnClick([&](GameObject*) { ++clicks; });
    RunFrames(30);

    Send(Kind::Background);
    // These values are read after the frame that handled Background. The routine's count is
    // compared with the plain 30 instead, which shows that this frame did not run it either.
    const double time = world->time();
    const int updates = stepper->updates;
    const int rendered = clock.framesRendered();
    const Vec2 scale = host->transform().localScale;
    bool posted = false;
    for (int frame = 0; frame < 3; ++frame) {
        // Input and posted actions part ways here: the taps are dropped, while the posts are kept
        // and run on the return.
        world->InjectTap({0, 0});
        MainThreadQueue::Post([&] { posted = true; });
        world->Frame();
    }
    EXPECT_EQ(world->time(), time);
    EXPECT_EQ(stepper->updates, updates);
    EXPECT_EQ(routineFrames, 30);
    EXPECT_EQ(host->transform().localScale, scale);
    EXPECT_EQ(clock.framesRendered(), rendered);
    EXPECT_EQ(clock.eventWaits(), 4) << "each frame in the background sleeps until an event";
    EXPECT_FALSE(posted) << "posted actions wait for the foreground";

    Send(Kind::Foreground);
    EXPECT_TRUE(posted);
    EXPECT_FLOAT_EQ(world->deltaTime(), World::kMaxDelta) << "40 s away, one clamped step";
    EXPECT_NEAR(world->time(), time + World::kMaxDelta, 1e-6);
    EXPECT_NEAR(host->transform().localScale.x, scale.x + World::kMaxDelta, 1e-4)
        << "the tween goes on from where it stood";
    EXPECT_EQ(clock.framesRendered(), rendered + 1) << "the picture comes back at once";
    RunFrames(1);
    // One update comes from the frame that handled Foreground and one from the frame after it; the
    // routine gains the same two.
    EXPECT_EQ(stepper->updates, updates + 2);
    EXPECT_FLOAT_EQ(world->deltaTime(), kFrame) << "the next frame's step is its own alone";
    EXPECT_EQ(routineFrames, 32);
    EXPECT_EQ(clicks, 0) << "taps on a hidden app are never clicked";
}

TEST_F(LifecycleTest, APressUnderWayWhenTheAppLeavesEndsThereWithoutAClick) {
    int clicks = 0;
    auto object = world->CreateObject("button");
    object->transform().size = {200, 200};
    auto button = object->AddComponent<Button>();
    button->SetOnClick([&](GameObject*) { ++clicks; });
    // Down and up are sent as separate events so that the app can leave between them.
    world->InjectEvent({Kind::PointerDown, {0, 0}, {}, {}});
    world->Frame();
    ASSERT_TRUE(button->isPressed());

    Send(Kind::Background);
    EXPECT_FALSE(button->isPressed()) << "its release may never come";
    Send(Kind::Foreground);
    // The press ended when the app left, so this release has nothing to complete and makes no
    // click.
    world->InjectEvent({Kind::PointerUp, {0, 0}, {}, {}});
    world->Frame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(LifecycleTest, WhatWasStoredBeforeGoingToTheBackgroundIsWrittenThen) {
    namespace fs = std::filesystem;
    const fs::path file =
        fs::temp_directory_path() / ("zembrit-lifecycle-" + std::to_string(::getpid()) + ".sqlite");
    // Clears what an earlier run with the same process id may have left; a missing file is no
    // error.
    fs::remove(file);
    Prefs::Use(SqlitePrefs::Open(file, 50));
    auto button = world->CreateObject("button");
    button->transform().size = {200, 200};
    button->AddComponent<Button>()->SetOnClick(
        [](GameObject*) { Prefs::SetInt("count_launch", 4); });
    // The tap is queued ahead of Background and both are handled in one frame, so the click has to
    // store its value before the write on leaving.
    world->InjectTap({0, 0});
    Send(Kind::Background);
    // The first store is still open, so a second one finds the 4 only if it has reached the file.
    EXPECT_EQ(SqlitePrefs::Open(file, 50)->GetInt("count_launch", 0), 4)
        << "the tap came in the same frame, before the app left";
    // Replacing the store closes it, so the database and the two files SQLite keeps beside it can
    // be removed.
    Prefs::Use(std::make_unique<MemoryPrefs>());
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::remove(file.string() + suffix);
    }
}

TEST_F(LifecycleTest, TheMusicIsHeldAwayAndGoesOnOnlyWhereItWasPlaying) {
    struct Row {
        const char* what;
        std::function<void(AudioSource&)> before;
        std::function<void(AudioSource&)> away;
        const char* sounds;
        bool playsAfter;
    };
    auto nothing = [](AudioSource&) {};
    const Row rows[] = {
        {"playing", nothing, nothing, "music pause, music resume", true},
        {"stopped before", [](AudioSource& m) { m.Stop(); }, nothing, "", false},
        {"stopped while away", nothing, [](AudioSource& m) { m.Stop(); }, "music pause, music stop",
         false},
        {"switched to silence before", [](AudioSource& m) { m.SetVolume(0); }, nothing,
         "music pause, music resume", true},
        {"switched to silence while away", nothing, [](AudioSource& m) { m.SetVolume(0); },
         "music pause, music resume", true},
    };
    for (const Row& row : rows) {
        auto music = PlayMusic();
        row.before(*music);
        // Drops the sounds made by starting the music and by the row's first step, so the line
        // holds just what happens from Background on.
        SoundEvents::Take();
        Send(Kind::Background);
        // Audio is held even when the music had already stopped; that row differs only in having
        // no pause or resume.
        EXPECT_TRUE(clock.Audio().isHeld()) << row.what;
        row.away(*music);
        Send(Kind::Foreground);
        EXPECT_FALSE(clock.Audio().isHeld()) << row.what;
        EXPECT_EQ(SoundEvents::TakeLine(), row.sounds) << row.what;
        EXPECT_EQ(music->isPlaying(), row.playsAfter) << row.what;
        music->Stop();
        // Removal waits for the end of a frame, so one is run to keep this source out of the next
        // row.
        Destroy(music->gameObject());
        RunFrames(1);
    }
}

TEST_F(LifecycleTest, ASecondBackgroundOrAForegroundWithoutOneChangesNothing) {
    auto music = PlayMusic();
    SoundEvents::Take();
    // The world is already in the foreground, so this frame neither waits nor makes a sound, but
    // it is drawn.
    Send(Kind::Foreground);
    EXPECT_FALSE(world->inBackground());
    EXPECT_EQ(SoundEvents::TakeLine(), "");
    EXPECT_EQ(clock.framesRendered(), 1) << "a frame as any other";

    Send(Kind::Background);
    Send(Kind::Background);
    EXPECT_EQ(SoundEvents::TakeLine(), "music pause");
    Send(Kind::Foreground);
    Send(Kind::Foreground);
    EXPECT_EQ(SoundEvents::TakeLine(), "music resume");
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(world->inBackground());
}

TEST_F(LifecycleTest, AQuitInTheBackgroundEndsTheRunWithoutWaiting) {
    Send(Kind::Background);
    // The frame that handles Quit does not go back to sleep, so the count of waits stays at 1.
    Send(Kind::Quit);
    EXPECT_TRUE(Application::IsQuitting());
    EXPECT_EQ(clock.eventWaits(), 1) << "only the frame that went to the background waited";
}

TEST_F(LifecycleTest, ScriptsSendTheAppToTheBackgroundAndBack) {
    bool fired = false;
    world->CreateObject("host")->StartRoutine(DelayAction(2, [&] { fired = true; }));
    PlayMusic();
    SoundEvents::Take();
    auto play = [this](const std::string& script, std::ostringstream& out,
                       std::ostringstream& err) {
        std::istringstream in(script);
        ScriptHost host{[] { return std::string("__LOBBY__"); },
                        [] { return nullptr; },
                        nullptr,
                        {},
                        nullptr,
                        nullptr};
        return ScriptRunner(*world, host, out, err).Run(in);
    };
    std::ostringstream out;
    std::ostringstream err;
    int status = play(
        "wait 0.5\n"
        "app background\n"
        "sounds\n"
        "frames 3\n"
        "app background\n"
        "app foreground\n"
        "sounds\n"
        "app foreground\n"
        "wait 1.3\n",
        out, err);
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_EQ(out.str(), "music pause\nmusic resume\n");
    // A script's frames never wait for an event, in the background neither: none came on this
    // clock while the app was away, so the frame back had nothing to make up.
    EXPECT_NEAR(world->time(), 0.5 + kFrame + kFrame + 1.3, kFrame / 2)
        << "the frames away took no time";
    EXPECT_EQ(clock.eventWaits(), 0);
    EXPECT_FALSE(fired);
    EXPECT_EQ(play("wait 0.2\n", out, err), 0);
    EXPECT_TRUE(fired);

    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"app sideways\n", "script:1: expected background or foreground, found \"sideways\"\n"},
        {"app\n", "script:1: expected background or foreground, found \"\"\n"},
        {"app background\nwait 1\n",
         "script:2: expected the app in the foreground, found it in the background\n"},
    };
    for (const auto& c : cases) {
        err.str("");
        EXPECT_EQ(play(c.script, out, err), 1) << c.script;
        EXPECT_EQ(err.str(), c.message);
    }
}

}  // namespace
