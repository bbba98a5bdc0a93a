/*
 * Builds a leaderboard entry, moving the by-value name into its field.
 */
#include "lobby/LeaderPlayer.h"

#include <utility>

LeaderPlayer::LeaderPlayer(int32_t rank, int32_t IdInfo, std::string name, int64_t score)
    : g_IDInfo(IdInfo), g_Rank(rank), g_Name(std::move(name)), g_Score(score) {}
