#include "lobby/ComparatorTop.h"

int ComparatorTop::Compare(const LeaderPlayer& c1, const LeaderPlayer& c2) const {
    // Compared rather than subtracted: the sign of the difference, without its overflow.
    if (c1.g_Score > c2.g_Score) {
        return -1;
    }
    if (c1.g_Score < c2.g_Score) {
        return 1;
    }
    return 0;
}
