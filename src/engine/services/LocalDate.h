#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace engine {

// A calendar date as the game sees it: the year and the 1-based day of that year.
struct Date {
    int year = 0;
    int dayOfYear = 0;
};

// The local date, from the clock unless a run fixes it.
class LocalDate {
public:
    // Today's date in the local time zone, or the override.
    static Date Today();
    // Fixes today's date; std::nullopt goes back to the clock.
    static void Override(std::optional<Date> date);
    // Reads "YYYY-MM-DD" into a date; nothing for text that is not a real calendar date.
    static std::optional<Date> Parse(const std::string& text);
    // The date's month and day in its year.
    static std::chrono::year_month_day Calendar(const Date& date);
    // The date as Parse reads it: "YYYY-MM-DD".
    static std::string Format(const Date& date);
};

}  // namespace engine
