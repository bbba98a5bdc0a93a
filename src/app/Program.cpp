#include "app/Program.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "BuildSettings.h"
#include "ads/networks/DemoAdScript.h"
#include "app/CommandLine.h"
#include "app/Main.h"
#include "app/StartScene.h"
#include "daily/DailyController.h"
#include "demo/DemoScene.h"
#include "engine/assets/Resources.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/World.h"
#include "engine/sdl/FrameLoop.h"
#include "engine/sdl/SdlAssetFiles.h"
#include "engine/sdl/SdlFolders.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/services/Application.h"
#include "engine/services/Debug.h"
#include "engine/services/LocalDate.h"
#include "engine/services/Random.h"
#include "engine/store/MemoryPrefs.h"
#include "engine/store/Prefs.h"
#include "engine/store/SqlitePrefs.h"
#include "engine/store/StoreLock.h"
#include "game/GamePlayController.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {
constexpr const char* kFolderName = "Zembrit";
constexpr const char* kTitle = "Zembrit";

// The profile's file; empty, and `why` says why, where the player has no preference folder.
fs::path PrefsFile(const CommandLine& line, std::string& why) {
    if (!line.prefs.empty()) {
        return line.prefs;
    }
    fs::path folder = SdlFolders::Preferences(kFolderName, kFolderName, why);
    return folder.empty() ? folder : folder / "prefs.sqlite";
}

// The store the run plays on: the profile's file where this run holds it alone; otherwise what
// can be read of it, in memory, as another run may be writing it unseen.
std::unique_ptr<PrefsStore> OpenStore(const fs::path& prefs, const std::string& noFolder,
                                      const std::optional<StoreLock>& lock) {
    if (prefs.empty()) {
        Debug::Log("Prefs: there is no preference folder for the profile (" + noFolder +
                   "); this run keeps its values in memory");
        return std::make_unique<MemoryPrefs>();
    }
    if (lock->taken()) {
        return SqlitePrefs::Open(prefs);
    }
    Debug::Log("Prefs: this run cannot hold " + prefs.string() + " alone (" + lock->why() + ")");
    return SqlitePrefs::OpenCopy(prefs);
}

void UseAssets(const CommandLine& line) {
    Resources::SetFiles(std::make_unique<SdlAssetFiles>());
    Resources::SetRoot(line.assets.empty() ? SdlFolders::Assets("zembrit") : fs::path(line.assets));
}

void ApplyServices(const CommandLine& line, std::unique_ptr<PrefsStore> store) {
    Prefs::Use(std::move(store));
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

// Where drawn sprites are kept between runs: nowhere where the player has no cache folder.
fs::path RasterCache() {
    fs::path cache = SdlFolders::Cache(kFolderName, kFolderName);
    return cache.empty() ? cache : cache / "rasters";
}

SdlOptions OptionsFor(const CommandLine& line) {
    return {line.offscreen, line.windowed, line.width,   line.height, Resources::Root() / "Fonts",
            kTitle,         RasterCache(), line.safeArea};
}

// The process's resident memory in kilobytes, or 0 where the system does not say.
long ResidentKilobytes() {
    // The first two numbers in statm are the total and the resident size in pages. With 4096-byte
    // pages, 2560 resident pages give 2560 * 4 = 10240 kilobytes. If the file cannot be opened,
    // resident keeps its 0.
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The `stats` command: game time, the world's objects and the resident memory, for long runs.
std::string Stats(const World& world) {
    // The cast cuts the fraction, so a game time of 12.9 prints as 12.
    return "time " + std::to_string(static_cast<long>(world.time())) + " objects " +
           std::to_string(world.ObjectCount()) + " rss_kb " + std::to_string(ResidentKilobytes());
}

// What a script sees of the run: the demo scene, or the game's current screen.
ScriptHost MakeHost(SdlPlatform& platform, const World& world, const DemoScene* demo) {
    ScriptHost host;
    host.screenshot = [&platform](const std::string& shot) {
        return platform.SaveScreenshot(shot);
    };
    host.windowRect = [&platform](const Rect& design) { return platform.WindowRect(design); };
    host.commands["ads"] = DemoAdScript::Run;
    host.commands["stats"] = [&world](const std::string&) { return Stats(world); };
    if (demo) {
        host.screenName = [] { return std::string("__DEMO__"); };
        host.screenRoot = [demo] { return demo->screenRoot(); };
    } else {
        host.screenName = [] {
            return std::string(GameStateName(Main::Instance ? Main::Instance->gameState()
                                                            : GameState::__LOADING__));
        };
        host.screenRoot = [] { return StartScene::CurrentScreenRoot(); };
        host.sharedPicture = [] {
            bool daily =
                Main::Instance && Main::Instance->gameState() == GameState::__DAILY_QUESTION__;
            std::optional<std::string> card = daily ? DailyController::Instance().ResultPicture()
                                                    : GamePlayController::Instance().BoardPicture();
            if (!card) {
                throw std::runtime_error("expected a result board on screen, found none");
            }
            if (card->empty()) {
                throw std::runtime_error(
                    "expected the result board's card, found it cannot be drawn");
            }
            return *card;
        };
    }
    return host;
}

// What a run holds until its frames end: the lock on the store, the platform and the world over
// it, with the game's start scene or the engine's demo scene.
struct Session {
    std::optional<StoreLock> lock;
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<World> world;
    std::optional<DemoScene> demo;
    int status = 0;
};

void Open(Session& session, const CommandLine& line, std::optional<StartScene::Content> content) {
    session.platform = SdlPlatform::Make(OptionsFor(line));
    session.world = std::make_unique<World>(*session.platform);
    if (content) {
        StartScene::Build(*session.world, std::move(*content));
    } else {
        session.demo.emplace(*session.world);
    }
}

// The scene, the world and the platform go first; the last values are written and the store's
// file closed while the lock still holds it.
void Close(Session& session) {
    session.demo.reset();
    session.world.reset();
    session.platform.reset();
    Prefs::Use(std::make_unique<MemoryPrefs>());
    session.lock.reset();
}

int PlayScript(Session& session, std::istream& script, std::ostream& out, std::ostream& err) {
    const DemoScene* demo = session.demo ? &*session.demo : nullptr;
    ScriptRunner runner(*session.world, MakeHost(*session.platform, *session.world, demo), out,
                        err);
    return runner.Run(script);
}

int PlayScriptOf(Session& session, const CommandLine& line, std::istream& in, std::ostream& out,
                 std::ostream& err) {
    std::ifstream opened;
    if (line.script != "-") {
        // A folder opens as a stream that reads nothing: it is no script either.
        std::error_code ignored;
        opened.open(line.script);
        if (!opened || fs::is_directory(line.script, ignored)) {
            err << "zembrit: cannot read the script " << line.script << "\n";
            return 1;
        }
    }
    return PlayScript(session, line.script == "-" ? in : opened, out, err);
}

// A script posted while the frames run: its status, a newline, what it printed.
std::string PlayPostedScript(Session& session, const std::string& text) {
    std::istringstream script(text);
    std::ostringstream printed;
    int status = PlayScript(session, script, printed, printed);
    return std::to_string(status) + "\n" + printed.str();
}

// Frames until the game quits, then the session closes; where a browser calls the frames, this
// returns before they begin.
void PlayFrames(std::shared_ptr<Session> session, std::ostream& err) {
    FrameLoop::Run(
        [session, &err] {
            try {
                session->world->Frame();
            } catch (const std::exception& e) {
                err << "zembrit: " << e.what() << "\n";
                session->status = 1;
                return false;
            }
            return !Application::IsQuitting();
        },
        [session] { Close(*session); },
        [session](const std::string& text) { return PlayPostedScript(*session, text); });
}

}  // namespace

int Program::Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                 std::ostream& err) {
    std::string error;
    auto line = CommandLine::Parse(args, error);
    if (!line) {
        err << "zembrit: " << error << "\n" << CommandLine::Usage();
        return 1;
    }
    if (line->help) {
        out << CommandLine::Usage() << "\n" << CommandLine::Flags();
        return 0;
    }
    if (line->version) {
        out << "zembrit " << BuildSettings::kVersion << "\n";
        return 0;
    }
    try {
        auto session = std::make_shared<Session>();
        std::string noFolder;
        fs::path prefs = PrefsFile(*line, noFolder);
        if (!prefs.empty() && session->lock.emplace(prefs).heldElsewhere()) {
            err << "zembrit: the game is already running on this profile (" << prefs.string()
                << ")\n";
            return 1;
        }
        UseAssets(*line);
        // The game's documents are read while the store opens and the platform comes up.
        std::optional<StartScene::Content> content;
        if (!line->demo) {
            content = StartScene::ReadContent();
        }
        ApplyServices(*line, OpenStore(prefs, noFolder, session->lock));
        Open(*session, *line, std::move(content));
        if (!line->script.empty()) {
            int status = PlayScriptOf(*session, *line, in, out, err);
            Close(*session);
            return status;
        }
        PlayFrames(session, err);
        return session->status;
    } catch (const std::exception& e) {
        err << "zembrit: " << e.what() << "\n";
        return 1;
    }
}
