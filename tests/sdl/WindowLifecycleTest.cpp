#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "DummyWindow.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/routines/Routine.h"
#include "engine/sdl/EventTranslator.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "engine/sdl/SdlWindowPlatform.h"
#include "engine/services/Application.h"
#include "engine/ui/Camera.h"

namespace engine {
namespace {

using Kind = PlatformEvent::Type;

constexpr const char* kMusic = ZEMBRIT_TEST_ASSETS "/Sounds/background.ogg";
constexpr const char* kEffect = ZEMBRIT_TEST_ASSETS "/Sounds/wrong_1.ogg";

// The rest of the event is zeroed. `windowEvent` only matters for SDL_WINDOWEVENT; the app events
// leave it at 0.
SDL_Event Event(Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event event{};
    event.type = type;
    event.window.event = windowEvent;
    return event;
}

TEST(LifecycleEventsTest, TheAppLeavingAndComingBackAreTheEnginesBackgroundAndForeground) {
    struct Case {
        const char* what;
        SDL_Event event;
        std::optional<Kind> kind;
    };
    const Case cases[] = {
        {"a phone's app about to be hidden", Event(SDL_APP_WILLENTERBACKGROUND), Kind::Background},
        {"a phone's app shown again", Event(SDL_APP_DIDENTERFOREGROUND), Kind::Foreground},
        {"a window minimised", Event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED), Kind::Background},
        {"a window restored", Event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED), Kind::Foreground},
        {"a browser's page hidden", Event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN),
         Kind::Background},
        {"a browser's page shown again", Event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN),
         Kind::Foreground},
        {"a phone's app hidden by now", Event(SDL_APP_DIDENTERBACKGROUND), std::nullopt},
        {"a phone's app about to show", Event(SDL_APP_WILLENTERFOREGROUND), std::nullopt},
        {"a window losing focus", Event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST), std::nullopt},
        {"a window maximised", Event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MAXIMIZED), std::nullopt},
    };
    EventTranslator translator;
    for (const Case& c : cases) {
        std::vector<PlatformEvent> out;
        translator.Translate(c.event, out);
        ASSERT_EQ(out.size(), c.kind ? 1u : 0u) << c.what;
        if (c.kind) {
            EXPECT_EQ(out[0].type, *c.kind) << c.what;
        }
    }
}

int Paused(int channel) {
    return Mix_Paused(channel);
}
// The game's music is a long sound: it plays as the mixer's stream.
bool MusicHeld() {
    return Mix_PausedMusic() != 0;
}

// A window and its sound device on SDL's dummy drivers, showing a camera and playing music.
class WindowLifecycleTest : public ::testing::Test {
protected:
    WindowLifecycleTest() {
        Application::Reset();
        // At 1000 frames a second a loop that kept running would get through some 300 frames in a
        // 300 ms absence, which the frame count below could not miss.
        Application::targetFrameRate = 1000;
        world.CreateObject("UI Root")->AddComponent<Camera>();
        music = world.CreateObject("music")->AddComponent<AudioSource>();
        music->clip = platform.Audio().Decode(kMusic, "background");
        music->loop = true;
        music->Play();
    }

    // The world is built from the platform, so the platform has to be declared first.
    SdlWindowPlatform platform{test::DummyWindowOptions()};
    World world{platform};
    Ref<AudioSource> music;
};

TEST_F(WindowLifecycleTest, AwayTheLoopSleepsUntilTheAppIsBackAndTheTimeAwayCostsOneClampedStep) {
    using Clock = std::chrono::steady_clock;
    const auto away = std::chrono::milliseconds(300);
    bool fired = false;
    world.CreateObject("host")->StartRoutine(DelayAction(2, [&] { fired = true; }));
    struct Case {
        const char* what;
        SDL_Event away;
        SDL_Event back;
    };
    const Case cases[] = {
        {"a window minimised", Event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED),
         Event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED)},
        {"a phone's app switch", Event(SDL_APP_WILLENTERBACKGROUND),
         Event(SDL_APP_DIDENTERFOREGROUND)},
        {"a browser's page hidden", Event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN),
         Event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN)},
    };
    for (Case c : cases) {
        for (int frame = 0; frame < 3; ++frame) {
            world.Frame();
        }
        SDL_PushEvent(&c.away);
        std::thread comesBack([&c, away] {
            std::this_thread::sleep_for(away);
            SDL_PushEvent(&c.back);
        });
        auto left = Clock::now();
        uint64_t presented = platform.framesPresented();
        world.Frame();
        EXPECT_TRUE(world.inBackground()) << c.what;
        EXPECT_TRUE(MusicHeld()) << c.what;
        double stood = world.time();
        int framesAway = 1;
        while (world.inBackground() && framesAway < 100) {
            world.Frame();
            ++framesAway;
        }
        comesBack.join();
        EXPECT_GE(Clock::now() - left, away * 5 / 6) << c.what;
        EXPECT_LE(framesAway, 3) << c.what << ": asleep, not a busy loop at 1000 frames a second";
        EXPECT_FLOAT_EQ(world.deltaTime(), World::kMaxDelta) << c.what;
        EXPECT_NEAR(world.time() - stood, World::kMaxDelta, 1e-6) << c.what;
        EXPECT_FALSE(fired) << c.what;
        EXPECT_EQ(platform.framesPresented(), presented + 1) << c.what << ": shown again at once";
        EXPECT_FALSE(MusicHeld()) << c.what;
        EXPECT_TRUE(music->isPlaying()) << c.what;
    }
}

// The mixer on SDL's dummy sound driver.
class SdlAudioHoldTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so the variable is set before any device here
    // opens.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(SdlAudioHoldTest, HeldChannelsKeepTheirPlaceAndWhatStartsMeanwhileWaitsHeld) {
    auto device = SdlAudioDevice::Open(false);
    ASSERT_TRUE(dynamic_cast<SdlAudioDevice*>(device.get())) << "no sound device";
    AudioDevice& audio = *device;
    auto clip = audio.Decode(kEffect, "wrong_1");
    auto track = audio.Decode(kMusic, "background");
    ASSERT_TRUE(clip && track);
    int music = audio.ReserveChannel();
    int stopped = audio.ReserveChannel();
    int later = audio.ReserveChannel();
    int streamed = audio.ReserveChannel();
    audio.Play(music, *clip, 1, true);
    audio.Play(stopped, *clip, 1, true);

    audio.PauseAll();
    audio.PauseAll();
    EXPECT_EQ(Paused(music), 1);
    EXPECT_TRUE(audio.IsPlaying(music)) << "held, not stopped";
    audio.Play(later, *clip, 0.5f, true);
    EXPECT_EQ(Paused(later), 1) << "started while held";
    EXPECT_EQ(Mix_Volume(later, -1), MIX_MAX_VOLUME / 2);
    audio.Play(streamed, *track, 0.5f, true);
    EXPECT_TRUE(MusicHeld()) << "a stream started while held is held too";
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    audio.PlayOneShot(*clip, 1);
    EXPECT_EQ(Mix_Playing(-1), 3) << "no effect starts held";
    audio.Stop(stopped);

    audio.ResumeAll();
    audio.ResumeAll();
    EXPECT_EQ(Paused(-1), 0);
    EXPECT_FALSE(MusicHeld());
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_TRUE(audio.IsPlaying(later));
    EXPECT_TRUE(audio.IsPlaying(streamed));
    EXPECT_FALSE(audio.IsPlaying(stopped)) << "stopped while held, it stays stopped";
}

}  // namespace
}  // namespace engine
