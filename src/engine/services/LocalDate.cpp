#include "engine/services/LocalDate.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <regex>

namespace engine {

namespace {
std::optional<Date>& Overridden() {
    static std::optional<Date> date;
    return date;
}
}  // namespace

Date LocalDate::Today() {
    if (Overridden()) {
        return *Overridden();
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_yday from 0.
    return Date{local.tm_year + 1900, local.tm_yday + 1};
}

void LocalDate::Override(std::optional<Date> date) {
    Overridden() = date;
}

std::optional<Date> LocalDate::Parse(const std::string& text) {
    static const std::regex shape(R"((\d{4})-(\d{2})-(\d{2}))");
    std::smatch match;
    if (!std::regex_match(text, match, shape)) {
        return std::nullopt;
    }
    using namespace std::chrono;
    year_month_day ymd{year{std::stoi(match[1])}, month{static_cast<unsigned>(std::stoi(match[2]))},
                       day{static_cast<unsigned>(std::stoi(match[3]))}};
    // The pattern checks only the shape of the text; this rejects dates such as 2023-02-29.
    if (!ymd.ok()) {
        return std::nullopt;
    }
    // 2024-03-01 is 60 days after 1 January, so it gives day 61.
    auto dayNumber = sys_days{ymd} - sys_days{ymd.year() / January / 1};
    return Date{static_cast<int>(ymd.year()), static_cast<int>(dayNumber.count()) + 1};
}

std::chrono::year_month_day LocalDate::Calendar(const Date& date) {
    using namespace std::chrono;
    sys_days first{year{date.year} / January / 1};
    return year_month_day{first + days{date.dayOfYear - 1}};
}

std::string LocalDate::Format(const Date& date) {
    std::chrono::year_month_day day = Calendar(date);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

}  // namespace engine
