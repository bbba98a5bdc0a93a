#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Platform.h"
#include "engine/services/LocalDate.h"

// The flags of the game's executable.
struct CommandLine {
    // --headless: draw offscreen.
    bool offscreen = false;
    bool windowed = false;
    // Show the engine's demo scene instead of the game.
    bool demo = false;
    // The script to play ("-" for standard input); empty for a normal run.
    std::string script;
    std::string assets;
    std::string prefs;
    std::optional<uint64_t> seed;
    std::optional<engine::Date> today;
    int width = 450;
    int height = 800;
    // The window's safe area, as insets from its edges in window coordinates; unset, the
    // platform's own.
    std::optional<engine::Insets> safeArea;
    // Whether the network counts as reachable; unset, the machine's own network decides.
    std::optional<bool> net;
    // Print the usage and the flags, or the version, and run nothing.
    bool help = false;
    bool version = false;

    // Reads the arguments after the program name; nothing, with `error` set, for a bad one.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args,
                                            std::string& error);
    static const char* Usage();
    // One line for each flag: what it does.
    static const char* Flags();
};
