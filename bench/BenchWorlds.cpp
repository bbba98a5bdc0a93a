/*
 * Runs the game offscreen for the benchmarks, from a known state and one frame at a time. The
 * services are reset before the platform and the world exist, because GameRun's members are built
 * in declaration order and torn down in reverse. A caller then builds a scene and steps it by
 * frame count or by game time. Widgets are looked up again on every tap or query, so a path is
 * read against whichever screen is current then.
 */
#include "BenchWorlds.h"

#include <memory>

#include "ads/networks/AdNetworks.h"
#include "app/Singleton.h"
#include "app/StartScene.h"
#include "engine/assets/Resources.h"
#include "engine/automation/TreePath.h"
#include "engine/services/Application.h"
#include "engine/services/LocalDate.h"
#include "engine/services/Random.h"
#include "engine/store/MemoryPrefs.h"
#include "engine/store/Prefs.h"

namespace bench {

using namespace engine;

namespace {
constexpr int kWidth = 720;
constexpr int kHeight = 1280;
// A player past the tutorial of the first three matches, which would cover the game's boards.
constexpr int kMatchesPlayed = 3;

Transform* ScreenWidget(const std::string& path) {
    Transform* root = StartScene::CurrentScreenRoot();
    if (!root) {
        return nullptr;
    }
    auto found = FindByPath(*root, path);
    return found ? found->Get() : nullptr;
}
}  // namespace

SdlOptions OffscreenOptions(int width, int height) {
    Resources::SetRoot(ZEMBRIT_BENCH_ASSETS);
    SdlOptions options;
    options.offscreen = true;
    options.width = width;
    options.height = height;
    options.fontDir = Resources::Root() / "Fonts";
    return options;
}

void MeasureFrames(benchmark::State& state, World& world) {
    for (auto _ : state) {
        world.Frame();
    }
}

GameRun::FreshServices::FreshServices() {
    Singletons::DropAll();
    AdNetworks::UseDemo();
    Prefs::Use(std::make_unique<MemoryPrefs>());
    // Has to follow Use: set earlier, the count would go to the store being replaced.
    Prefs::SetInt("count_play_zembrit", kMatchesPlayed);
    Application::Reset();
    Application::ForceReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    LocalDate::Override(LocalDate::Parse("2026-12-22"));
    Random::Seed(12345);
}

GameRun::FreshServices::~FreshServices() {
    Singletons::DropAll();
    AdNetworks::UseDemo();
}

GameRun::GameRun() : m_Platform(OffscreenOptions(kWidth, kHeight)), m_World(m_Platform) {}

GameRun::~GameRun() = default;

void GameRun::StartToLobby() {
    StartScene::Build(m_World);
    // The lobby's first frame is the third: the content is read in the first.
    Frames(3);
}

void GameRun::Frames(int frames) {
    for (int i = 0; i < frames; ++i) {
        m_World.Frame();
    }
}

void GameRun::Seconds(double seconds) {
    double end = m_World.time() + seconds;
    // Rounding can leave the summed time a hair short: sixty steps of 1/60 s might reach
    // 0.9999999999 s, and without this slack a sixty-first frame would run.
    while (m_World.time() + 1e-9 < end) {
        m_World.Frame();
    }
}

bool GameRun::Tap(const std::string& path) {
    Transform* widget = ScreenWidget(path);
    if (!widget) {
        return false;
    }
    // Nothing here asks whether the widget is shown, so true means only that it exists; the effect
    // is for the caller to check.
    m_World.InjectTap(widget->WorldRect().Centre());
    m_World.Frame();
    return true;
}

bool GameRun::Shown(const std::string& path) {
    Transform* widget = ScreenWidget(path);
    return widget && widget->gameObject()->activeInHierarchy();
}

}  // namespace bench
