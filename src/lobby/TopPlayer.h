#pragma once

#include <cstdint>
#include <string>

// One row of the leaderboard board.
class TopPlayer {
public:
    TopPlayer(int32_t rank, std::string name, int64_t score)
        : g_Rank(rank), g_Name(std::move(name)), g_Score(score) {}

    // Counting from 1.
    int32_t g_Rank;
    // "Bạn" on the player's own row.
    std::string g_Name;
    int64_t g_Score;
};
