#include "daily/DailyStreak.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "daily/DailyPick.h"
#include "engine/store/Prefs.h"
#include "profile/EncodeDataPrefs.h"
#include "profile/StoredText.h"

namespace {
const std::string kStreakKey = "daily_streak";
const std::string kBestKey = "daily_best_streak";
const std::string kLastDayKey = "daily_last_day";

template <class T>
std::optional<T> ReadEnciphered(const std::string& key) {
    if (!engine::Prefs::HasKey(key)) {
        return std::nullopt;
    }
    try {
        std::string plain = EncodeDataPrefs::Instance().Decrypt(engine::Prefs::GetString(key));
        return StoredText::ParseDecimal<T>(plain, true);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

template <class T>
void WriteEnciphered(const std::string& key, T value) {
    engine::Prefs::SetString(key, EncodeDataPrefs::Instance().Encrypt(std::to_string(value)));
}
}  // namespace

DailyStreak DailyStreak::Load() {
    DailyStreak streak;
    streak.m_LastDay = ReadEnciphered<int64_t>(kLastDayKey);
    streak.m_Streak = std::max(0, ReadEnciphered<int>(kStreakKey).value_or(0));
    streak.m_Best = std::max(streak.m_Streak, ReadEnciphered<int>(kBestKey).value_or(0));
    return streak;
}

int DailyStreak::Current(const engine::Date& today) const {
    if (!m_LastDay) {
        return 0;
    }
    bool missed = *m_LastDay < DailyPick::DayNumber(today) - 1;
    return missed ? 0 : m_Streak;
}

bool DailyStreak::IsOffered(const engine::Date& today) const {
    return !m_LastDay || *m_LastDay < DailyPick::DayNumber(today);
}

void DailyStreak::Play(const engine::Date& today, bool right) {
    if (!IsOffered(today)) {
        return;
    }
    m_Streak = right ? Current(today) + 1 : 0;
    m_Best = std::max(m_Best, m_Streak);
    m_LastDay = DailyPick::DayNumber(today);
    WriteEnciphered(kStreakKey, m_Streak);
    WriteEnciphered(kBestKey, m_Best);
    WriteEnciphered(kLastDayKey, *m_LastDay);
}
