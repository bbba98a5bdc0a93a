#include "engine/core/NumberText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

using engine::NumberText;

namespace {
struct Reading {
    std::string_view text;
    std::optional<double> asDouble;
    std::optional<float> asFloat;
};

constexpr std::optional<double> kNone;
constexpr std::optional<float> kNoFloat;

const Reading kReadings[] = {
    {"1.5", 1.5, 1.5F},       {"-2", -2.0, -2.0F},       {"3e2", 300.0, 300.0F},
    {".25", 0.25, 0.25F},     {"1e99", 1e99, kNoFloat},  {"1e999", kNone, kNoFloat},
    {"", kNone, kNoFloat},    {" 1", kNone, kNoFloat},   {"1 ", kNone, kNoFloat},
    {"1x", kNone, kNoFloat},  {".", kNone, kNoFloat},    {"....", kNone, kNoFloat},
    {"nan", kNone, kNoFloat}, {"-inf", kNone, kNoFloat},
};
}  // namespace

TEST(NumberTextTest, ReadsTheWholeTextAsOneFiniteNumberOrNothing) {
    for (const Reading& reading : kReadings) {
        EXPECT_EQ(NumberText::WholeDouble(reading.text), reading.asDouble)
            << '"' << reading.text << '"';
        EXPECT_EQ(NumberText::WholeFloat(reading.text), reading.asFloat)
            << '"' << reading.text << '"';
    }
}

TEST(NumberTextTest, StopsAtTheEndOfTheViewNotAtTheEndOfTheBuffer) {
    std::string_view buffer = "12345";
    EXPECT_EQ(NumberText::WholeDouble(buffer.substr(0, 2)), 12.0);
    EXPECT_EQ(NumberText::WholeFloat(buffer.substr(1, 3)), 234.0F);
}
