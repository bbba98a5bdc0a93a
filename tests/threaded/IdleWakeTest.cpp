#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/sdl/FramePacer.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/services/Application.h"
#include "engine/services/MainThreadQueue.h"

namespace {

using namespace engine;

// The window's wait for events must end when the ad worker posts to the frame loop, not when
// the next input or due routine happens to come.
TEST(IdleWakeTest, APostFromAnotherThreadEndsTheWindowsWaitForEvents) {
    constexpr double kBound = 30;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Application::Reset();
    SdlOptions options;
    options.fontDir = ZEMBRIT_TEST_ASSETS "/Fonts";
    std::unique_ptr<SdlPlatform> window = SdlPlatform::Make(options);
    std::vector<PlatformEvent> events;
    window->PollEvents(events);  // nothing left queued that would end the wait at once

    bool ran = false;
    FramePacer pacer;
    std::thread worker([&ran] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        MainThreadQueue::Post([&ran] { ran = true; });
    });
    pacer.Pace(FramePacer::kDefaultFrameRate, kBound);
    float waited = pacer.Delta();
    worker.join();

    EXPECT_LT(waited, kBound / 2);
    EXPECT_TRUE(MainThreadQueue::RunPending());
    EXPECT_TRUE(ran);
}

}  // namespace
