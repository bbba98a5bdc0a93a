#pragma once

#include <cstdint>
#include <string>

// One generated entry of the leaderboard.
class LeaderPlayer {
public:
    LeaderPlayer(int32_t rank, int32_t IdInfo, std::string name, int64_t score);

    // Index of the display name in the fixed name list; stored instead of the name.
    int32_t g_IDInfo;
    // Position in the table when the entry was built.
    int32_t g_Rank;
    std::string g_Name;
    int64_t g_Score;
};
