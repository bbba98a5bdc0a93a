#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

TEST(CommandLineTest, ReadsEveryFlag) {
    std::string error;
    auto line = CommandLine::Parse(
        {"--headless", "--script", "-",        "--assets",    "a",           "--prefs",
         "p.sqlite",   "--seed",   "42",       "--today",     "2026-12-22",  "--size",
         "720x1280",   "--net",    "off",      "--safe-area", "132,0,102,6", "--windowed",
         "--demo",     "--help",   "--version"},
        error);
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->offscreen && line->windowed && line->demo && line->help && line->version);
    EXPECT_EQ(line->script, "-");
    EXPECT_EQ(line->assets, "a");
    EXPECT_EQ(line->prefs, "p.sqlite");
    EXPECT_EQ(line->seed, 42u);
    EXPECT_EQ(line->today->dayOfYear, 356);
    EXPECT_EQ(line->width, 720);
    EXPECT_EQ(line->height, 1280);
    EXPECT_EQ(line->net, false);
    EXPECT_EQ(line->safeArea, (engine::Insets{132, 0, 102, 6}));
    EXPECT_FALSE(CommandLine::Parse({}, error)->safeArea) << "the platform's own, unless given";
}

TEST(CommandLineTest, RejectsWhatItCannotRead) {
    const std::vector<std::vector<std::string>> bad = {
        {"--fast"},
        {"--seed"},
        {"--seed", "-1"},
        {"--today", "2026-02-30"},
        {"--size", "big"},
        {"--size", "0x0"},
        {"--net", "maybe"},
        {"--safe-area", "10,10,10"},
        {"--safe-area", "10,-1,10,10"},
        {"--safe-area", "top"},
        // Pictures past what the software renderer can address.
        {"--size", "99999x8000"},
        {"--size", "16385x100"},
        {"--size", "9000x8000"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(args, error)) << args[0] << " " << args.back();
        EXPECT_NE(error.find(args[0]), std::string::npos) << error;
    }
    std::string error;
    CommandLine::Parse({"--size", "99999x8000"}, error);
    EXPECT_EQ(error, "bad value for --size: 99999x8000");
    EXPECT_EQ(CommandLine::Parse({"--size", "8192x8192"}, error)->width, 8192) << "the largest";
}

}  // namespace
