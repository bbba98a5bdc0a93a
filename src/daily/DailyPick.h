#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/services/LocalDate.h"

// The day's question: the same for every player on a date, for it is picked by the date alone.
// The bank's ids, sorted, are tried in an order that a stable hash of the day gives, and the first
// that was not the day's question on any of the kFreshDays days before is it. Those earlier days
// are picked the same way, from kFirstDay on; a day before kFirstDay remembers none.
class DailyPick {
public:
    static constexpr engine::Date kFirstDay{2027, 1};
    static constexpr int kFreshDays = 365;

    // Days since 1970-01-01 (negative before it).
    static int64_t DayNumber(const engine::Date& date);
    // The position in `ids` (the bank's ids, in bank order) of `date`'s question; nothing for an
    // empty bank. A bank of no more than kFreshDays ids lets a question come back after as many
    // days as the bank has others.
    static std::optional<size_t> PositionFor(std::span<const int32_t> ids, engine::Date date);
};
