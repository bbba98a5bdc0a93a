// Targets: one frame of the demo scene offscreen at 720x1280 with its text already drawn under
// 1 ms of CPU; an offscreen start to the first rendered frame under 100 ms; a word of 100 000
// letters laid out in a few milliseconds. The frame drawn whole (as after a screen change) has no
// target; it shows what the redraw of changes only saves.

#include "BenchWorlds.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/World.h"
#include "engine/null/NullPlatform.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/SdlOffscreenPlatform.h"
#include "engine/sdl/SdlTextMeasurer.h"
#include "engine/sdl/WorldPainter.h"
#include "engine/ui/Camera.h"
#include "engine/ui/TextLayout.h"

namespace {
using namespace engine;
using bench::MeasureFrames;
using bench::OffscreenOptions;

// Two seconds of frames: every text drawn, every size of the pulsing star rasterized.
constexpr int kWarmUpFrames = 120;

void LoadDemo(World& world) {
    auto root = world.CreateObject("UI Root");
    root->AddComponent<Camera>();
    auto demo = Resources::Load<Template>("Templates/Demo");
    world.Instantiate(demo->root())->transform().SetParent(&root->transform());
}

void BM_DemoFrame(benchmark::State& state) {
    SdlOffscreenPlatform platform(OffscreenOptions(720, 1280));
    World world(platform);
    LoadDemo(world);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        world.Frame();
    }
    MeasureFrames(state, world);
}
BENCHMARK(BM_DemoFrame)->Unit(benchmark::kMillisecond);

void BM_DemoFrameDrawnWhole(benchmark::State& state) {
    SdlOptions options = OffscreenOptions(720, 1280);
    SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32,
                                                     SDL_PIXELFORMAT_ARGB8888));
    RendererPtr renderer(SDL_CreateSoftwareRenderer(canvas.get()));
    FontLibrary fonts(options.fontDir);
    SdlTextMeasurer measurer(fonts);
    WorldPainter painter(renderer.get(), fonts, measurer);
    NullPlatform platform;
    World world(platform);
    LoadDemo(world);
    auto frame = [&] {
        world.Frame();
        painter.Invalidate();
        painter.Paint(world, {720, 1280});
        SDL_RenderFlush(renderer.get());
    };
    for (int i = 0; i < kWarmUpFrames; ++i) {
        frame();
    }
    for (auto _ : state) {
        frame();
    }
}
BENCHMARK(BM_DemoFrameDrawnWhole)->Unit(benchmark::kMillisecond);

void BM_OffscreenStart(benchmark::State& state) {
    for (auto _ : state) {
        SdlOffscreenPlatform platform(
            OffscreenOptions(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
        World world(platform);
        LoadDemo(world);
        world.Frame();
    }
}
BENCHMARK(BM_OffscreenStart)
    ->Args({450, 800})
    ->Args({720, 1280})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One word of so many letters with no break in it, laid out in the lobby's welcome label (it
// wraps and shrinks) with the game's fonts: the cost stays in proportion to the word's length.
void BM_LayOutOverlongWord(benchmark::State& state) {
    FontLibrary fonts(OffscreenOptions(720, 1280).fontDir);
    SdlTextMeasurer measurer(fonts);
    std::vector<TextRun> runs{{"Welcome, " + std::string(state.range(0), 'a'), false}};
    for (auto _ : state) {
        TextLayout layout = LayOutText(runs, 36, {460, 70, true, true}, measurer);
        benchmark::DoNotOptimize(layout.lines.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LayOutOverlongWord)
    ->RangeMultiplier(10)
    ->Range(1'000, 100'000)
    ->Unit(benchmark::kMillisecond);
}  // namespace
