// The game's executable: command line, start scene, backend choice.
#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

#include "BuildSettings.h"
#include "ads/networks/DemoAdScript.h"
#include "app/CommandLine.h"
#include "app/Main.h"
#include "app/StartScene.h"
#include "demo/DemoScene.h"
#include "engine/assets/Resources.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/World.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/services/Application.h"
#include "engine/services/LocalDate.h"
#include "engine/services/Random.h"
#include "engine/store/Prefs.h"
#include "engine/store/SqlitePrefs.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {
fs::path BesideExecutable(const char* name) {
    char* base = SDL_GetBasePath();
    fs::path dir = base ? fs::path(base) : fs::current_path();
    SDL_free(base);
    return dir / name;
}

fs::path DefaultPrefsFile() {
    char* folder = SDL_GetPrefPath("Zembrit", "Zembrit");
    fs::path file = folder ? fs::path(folder) / "prefs.sqlite" : fs::path("prefs.sqlite");
    SDL_free(folder);
    return file;
}

void ApplyServices(const CommandLine& line) {
    Resources::SetRoot(line.assets.empty() ? BesideExecutable("assets") : fs::path(line.assets));
    Prefs::Use(SqlitePrefs::Open(line.prefs.empty() ? DefaultPrefsFile() : fs::path(line.prefs)));
    if (line.seed) {
        Random::Seed(*line.seed);
    }
    LocalDate::Override(line.today);
    Application::identifier = BuildSettings::kApplicationIdentifier;
    if (line.net) {
        Application::ForceReachability(*line.net ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                 : NetworkReachability::NotReachable);
    }
}

// What a script sees of the run: the demo scene, or the game's current screen.
ScriptHost MakeHost(SdlPlatform& platform, const DemoScene* demo) {
    ScriptHost host;
    host.screenshot = [&platform](const std::string& shot) {
        return platform.SaveScreenshot(shot);
    };
    host.commands["ads"] = DemoAdScript::Run;
    if (demo) {
        host.screenName = [] { return std::string("__DEMO__"); };
        host.screenRoot = [demo] { return demo->screenRoot(); };
    } else {
        host.screenName = [] {
            return std::string(GameStateName(Main::Instance ? Main::Instance->gameState()
                                                            : GameState::__LOADING__));
        };
        host.screenRoot = [] { return StartScene::CurrentScreenRoot(); };
    }
    return host;
}

int RunScript(World& world, const ScriptHost& host, const std::string& file) {
    std::ifstream opened;
    if (file != "-") {
        opened.open(file);
        if (!opened) {
            std::cerr << "zembrit: cannot read the script " << file << "\n";
            return 1;
        }
    }
    ScriptRunner runner(world, host, std::cout, std::cerr);
    return runner.Run(file == "-" ? std::cin : opened);
}
}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto line = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line) {
        std::cerr << "zembrit: " << error << "\n" << CommandLine::Usage();
        return 1;
    }
    ApplyServices(*line);
    SdlOptions options{
        line->headless, line->windowed, line->width, line->height, Resources::Root() / "Fonts",
        "Zembrit"};
    try {
        SdlPlatform platform(options);
        World world(platform);
        std::optional<DemoScene> demo;
        if (line->demo) {
            demo.emplace(world);
        } else {
            StartScene::Build(world);
        }
        if (!line->script.empty()) {
            return RunScript(world, MakeHost(platform, demo ? &*demo : nullptr), line->script);
        }
        while (!Application::IsQuitting()) {
            world.Frame();
        }
    } catch (const std::exception& e) {
        std::cerr << "zembrit: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
