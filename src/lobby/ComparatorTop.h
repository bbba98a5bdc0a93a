#pragma once

#include "lobby/LeaderPlayer.h"

// The leaderboard order: higher scores first, equal scores equal (no tie-break).
class ComparatorTop {
public:
    // -1 when c1 scores higher, 1 when lower, 0 when the scores are equal.
    int Compare(const LeaderPlayer& c1, const LeaderPlayer& c2) const;
};
