// The game's executable: command line, start scene, backend choice.
#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/CommandLine.h"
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
    Application::internetReachability = line.net ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                 : NetworkReachability::NotReachable;
}

int RunScript(World& world, SdlPlatform& platform, const DemoScene& scene,
              const std::string& file) {
    std::ifstream opened;
    if (file != "-") {
        opened.open(file);
        if (!opened) {
            std::cerr << "zembrit: cannot read the script " << file << "\n";
            return 1;
        }
    }
    ScriptHost host{
        [] { return std::string("__DEMO__"); },
        [&] { return scene.screenRoot(); },
        [&](const std::string& shot) { return platform.SaveScreenshot(shot); },
    };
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
    SdlOptions options{line->headless, line->windowed, line->width, line->height,
                       Resources::Root() / "Fonts"};
    try {
        SdlPlatform platform(options);
        World world(platform);
        DemoScene scene(world);
        if (!line->script.empty()) {
            return RunScript(world, platform, scene, line->script);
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
