#pragma once

#include <array>
#include <string>

// The fixed display names of the generated leaderboard; the name at index i goes with the
// (i+1)-th highest first-run score.
class TopPlayerName {
public:
    TopPlayerName();

    std::array<std::string, 100> g_Name;
};
