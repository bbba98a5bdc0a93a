#include "daily/DailyPick.h"

#include <algorithm>
#include <deque>
#include <unordered_set>
#include <vector>

namespace {
// A well-mixed 64-bit value of `x` (SplitMix64's finaliser): the same on every machine.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The id the day's hash order gives at `attempt`.
int32_t Candidate(const std::vector<int32_t>& sorted, int64_t day, uint64_t attempt) {
    uint64_t hash = Mix(static_cast<uint64_t>(day) * 0x100000001B3ull + attempt);
    return sorted[hash % sorted.size()];
}

// Days from 1970-01-01 to the first of January of `year`, in the proleptic Gregorian calendar
// (the civil-days reckoning by 400-year eras, with March as the first month of its year).
int64_t DaysToNewYear(int64_t year) {
    const int64_t marchYear = year - 1;  // January belongs to the March year before
    const int64_t era = (marchYear >= 0 ? marchYear : marchYear - 399) / 400;
    const int64_t yearOfEra = marchYear - era * 400;
    constexpr int64_t kJanuaryFirst = 306;  // days from the first of March
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + kJanuaryFirst;
    constexpr int64_t kDaysPerEra = 146097;
    constexpr int64_t kEpochFromEraStart = 719468;  // 0000-03-01 to 1970-01-01
    return era * kDaysPerEra + dayOfEra - kEpochFromEraStart;
}

// The first id of the day's hash order that is not among the fresh ones: by the hash for as many
// tries as there are ids, then in order from the last try, so it always ends.
int32_t PickOf(const std::vector<int32_t>& sorted, int64_t day,
               const std::unordered_set<int32_t>& fresh) {
    int32_t tried = sorted.front();
    for (uint64_t attempt = 0; attempt < sorted.size(); ++attempt) {
        tried = Candidate(sorted, day, attempt);
        if (!fresh.contains(tried)) {
            return tried;
        }
    }
    auto at = std::find(sorted.begin(), sorted.end(), tried);
    for (size_t step = 0; step < sorted.size(); ++step) {
        int32_t id = *(sorted.begin() + (at - sorted.begin() + step) % sorted.size());
        if (!fresh.contains(id)) {
            return id;
        }
    }
    return tried;
}
}  // namespace

int64_t DailyPick::DayNumber(const engine::Date& date) {
    return DaysToNewYear(date.year) + date.dayOfYear - 1;
}

std::optional<size_t> DailyPick::PositionFor(std::span<const int32_t> ids, engine::Date date) {
    if (ids.empty()) {
        return std::nullopt;
    }
    std::vector<int32_t> sorted(ids.begin(), ids.end());
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    const size_t window = std::min<size_t>(kFreshDays, sorted.size() - 1);
    std::deque<int32_t> recent;
    std::unordered_set<int32_t> fresh;
    const int64_t today = DayNumber(date);
    int32_t picked = sorted.front();
    for (int64_t day = std::min(today, DayNumber(kFirstDay)); day <= today; ++day) {
        picked = PickOf(sorted, day, fresh);
        recent.push_back(picked);
        fresh.insert(picked);
        if (recent.size() > window) {
            fresh.erase(recent.front());
            recent.pop_front();
        }
    }
    return static_cast<size_t>(std::find(ids.begin(), ids.end(), picked) - ids.begin());
}
