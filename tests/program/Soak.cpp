// zembrit_soak [MINUTES]: the real game played offscreen for MINUTES of game time (30 by default)
// by a restless player. At every opening of the lobby it reads the world's objects and the resident
// memory. It exits 1 unless the objects are back at the first such lobby's count every
// time, and the memory grew less than 10 % from the first lobby after five minutes (the textures
// and caches of each screen, board and face come with its first showing) to the last.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "GameProcess.h"
#include "RestlessPlayer.h"

namespace {

namespace fs = std::filesystem;

// Every screen, board and face has been shown by then, and the caches have their working size.
constexpr long kWarmUpSeconds = 300;

struct Reading {
    long seconds = 0;
    long objects = 0;
    long residentKb = 0;
};

// "time S objects N rss_kb K", as the game's stats command prints it.
Reading Read(const std::string& stats) {
    Reading reading;
    std::string word;
    std::istringstream(stats) >> word >> reading.seconds >> word >> reading.objects >> word >>
        reading.residentKb;
    return reading;
}

bool Shown(testing_support::GameProcess& game, const std::string& path) {
    return game.Ask("dump " + path).value_or("").starts_with(R"({"active":true)");
}

}  // namespace

int main(int argc, char** argv) {
    const long minutes = argc > 1 ? std::stol(argv[1]) : 30;
    fs::path dir = fs::temp_directory_path() / ("zembrit-soak-" + std::to_string(getpid()));
    fs::create_directories(dir);
    testing_support::GameProcess game(dir / "prefs.sqlite", dir / "errors", {"--size", "720x1280"});
    testing_support::RestlessPlayer player(game, 2026);
    Reading first;
    Reading warm;
    Reading last;
    long lobbies = 0;
    long offBaseline = 0;
    std::string previous;
    std::map<std::string, long> visits;
    while (last.seconds < minutes * 60) {
        // A lobby just opened, before the player has touched anything in it.
        bool arrived = previous != "__LOBBY__" && game.Ask("screen") == "__LOBBY__";
        if (arrived && !Shown(game, "6") && game.Ask("ads state") == "none") {
            last = Read(game.Ask("stats").value_or(""));
            first = lobbies++ == 0 ? last : first;
            warm = warm.seconds == 0 && last.seconds >= kWarmUpSeconds ? last : warm;
            offBaseline += last.objects != first.objects;
        }
        auto screen = player.Step();
        if (!screen) {
            std::fprintf(stderr, "the game ended early; see %s\n", (dir / "errors").c_str());
            return 1;
        }
        if (*screen != previous) {
            ++visits[*screen];
        }
        previous = *screen;
    }
    game.Finish();
    fs::remove_all(dir);
    double growth = 100.0 * (last.residentKb - warm.residentKb) / warm.residentKb;
    std::printf(
        "%ld lobbies, %ld matches, %ld story reader visits, %d ads in %ld s of game time\n"
        "objects at every lobby: %ld, at %ld lobbies another count\n"
        "resident: %ld KB at the first lobby, %ld KB at the first after the warm-up (%ld s), "
        "%ld KB at the last (%+.1f %%)\n",
        lobbies, visits["__IN_GAME__"], visits["__FUN_STORY__"], player.adsWatched(), last.seconds,
        first.objects, offBaseline, first.residentKb, warm.residentKb, warm.seconds,
        last.residentKb, growth);
    return offBaseline == 0 && warm.seconds > 0 && growth < 10.0 ? 0 : 1;
}
