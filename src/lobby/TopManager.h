#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "lobby/ComparatorTop.h"
#include "lobby/LeaderPlayer.h"
#include "lobby/TopPlayerName.h"

// The generated leaderboard: fixed names with first-run scores, kept in the store under
// "top_score" and grown a little on each new day so that it looks alive.
class TopManager : public Singleton<TopManager> {
public:
    static constexpr int32_t SIZE_LEADERBOARD = 100;
    static constexpr int32_t SIZE_TOP_UI = 50;

    // Reads the stored table, or builds the first-run one when none is stored or the stored text
    // is not one the game writes; grows it on a new day; saves it. Once per run, at start-up.
    void Initization();
    // Writes the table under "top_score": "id-score" items joined by "#".
    void SaveTop();
    // The first-run scores, highest first.
    std::vector<int64_t> BaseGenerateTopGlobel() const;

    // The entries in table order; position 0 is the top. Never re-sorted.
    std::vector<LeaderPlayer> g_Players;
    ComparatorTop com;

private:
    void LoadNames();
    std::optional<std::vector<LeaderPlayer>> ReadStoredPlayers() const;
    std::vector<LeaderPlayer> FirstRunPlayers() const;
    LeaderPlayer MakePlayer(int32_t rank, int32_t id, int64_t score) const;
    void GrowScores();

    std::vector<std::string> m_Names;
    std::string m_StringBuilder;
    const std::string __KEY_TOP__ = "top_score";
    TopPlayerName m_LeaderPlayerInfo;
};
