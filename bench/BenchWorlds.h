#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/World.h"
#include "engine/sdl/SdlOffscreenPlatform.h"

namespace bench {

// The offscreen run at `width` x `height` with the build's assets and fonts.
engine::SdlOptions OffscreenOptions(int width, int height);

// Times one frame of `world` per iteration.
void MeasureFrames(benchmark::State& state, engine::World& world);

// The real game offscreen at 720x1280 as a fresh run starts it: new controllers, the demo ad
// networks, an in-memory store of a player past the match tutorial, a fixed seed and date, the
// network up. Nothing is built yet.
class GameRun {
public:
    // Six seconds of frames: past every timed change a screen makes by itself (the match result's
    // buttons at 4 s, the story's Next and the loading screen's patience at 5 s, the ads' close
    // buttons), with every text drawn and every sprite rasterized.
    static constexpr double kWarmUpSeconds = 6.0;

    GameRun();
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // The start scene, run to the lobby's first frame.
    void StartToLobby();
    void Frames(int frames);
    void Seconds(double seconds);
    // Taps the centre of the widget at a child-index path from the current screen's root and runs
    // the frame that handles it; false when there is no such widget.
    bool Tap(const std::string& path);
    // Whether the widget at that path is shown.
    bool Shown(const std::string& path);
    void WarmUp() { Seconds(kWarmUpSeconds); }

    engine::World& world() { return m_World; }

private:
    // Set up before the platform and the world, put back after them.
    struct FreshServices {
        FreshServices();
        ~FreshServices();
    };

    FreshServices m_Services;
    engine::SdlOffscreenPlatform m_Platform;
    engine::World m_World;
};

}  // namespace bench
