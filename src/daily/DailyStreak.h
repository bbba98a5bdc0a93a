#pragma once

#include <cstdint>
#include <optional>

#include "engine/services/LocalDate.h"

// The daily question's streak: days in a row whose question was answered right at the first
// pick. Kept in the store enciphered as the best score is (a streak is something to brag with),
// under "daily_streak", "daily_best_streak" and "daily_last_day" (the day played, as
// DailyPick::DayNumber); a stored value that is not one the game enciphered reads as none.
//
//   last day played L, today T     streak shown    today's question    played: right / wrong
//   none                           0               offered             1 / 0, L = T
//   L = T                          as stored       done                -
//   L = T - 1                      as stored       offered             streak + 1 / 0, L = T
//   L < T - 1 (a day missed)       0               offered             1 / 0, L = T
//   L > T (the clock set back)     as stored       done                -
//
// The best streak is the longest streak reached; nothing lowers it.
class DailyStreak {
public:
    // Reads the stored values.
    static DailyStreak Load();

    // The streak as the lobby shows it on `today`.
    int Current(const engine::Date& today) const;
    int best() const { return m_Best; }
    // Whether `today`'s question is still to be played.
    bool IsOffered(const engine::Date& today) const;
    // Counts `today`'s question, answered right or not at the first pick, and stores the values;
    // nothing when it is not offered.
    void Play(const engine::Date& today, bool right);

private:
    std::optional<int64_t> m_LastDay;
    int m_Streak = 0;
    int m_Best = 0;
};
