#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <regex>
#include <utility>

namespace {
// The whole text has to be consumed: "12" parses, while "12x", an empty text or a number too large
// for the type fails. An unsigned type also refuses "-1".
template <class Number>
bool ParseNumber(const std::string& text, Number& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// The largest picture a run may draw: SDL's software drawing addresses it with 32-bit offsets.
constexpr int kMaxSide = 16384;
// This is 268435456 bytes, or 67108864 pixels at 4 bytes each: 8192x8192 just fits, while
// 16384x8192 has sides within the limit but is refused.
constexpr int64_t kMaxPixelBytes = int64_t{256} << 20;

bool ParseSize(const std::string& text, int& width, int& height) {
    // Two to five digits a side keep std::stoi below from overflowing; "9x800" is refused for its
    // single digit.
    static const std::regex shape(R"((\d{2,5})x(\d{2,5}))");
    std::smatch match;
    if (!std::regex_match(text, match, shape)) {
        return false;
    }
    // Both fields are written before the range check, so a refused size leaves them changed; Parse
    // then drops the whole line.
    width = std::stoi(match[1]);
    height = std::stoi(match[2]);
    // The zero check matters because "00x00" matches the pattern.
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           int64_t{width} * height * 4 <= kMaxPixelBytes;
}

// "T,R,B,L": four whole numbers of window pixels, each no more than a side can hold.
std::optional<engine::Insets> ParseInsets(const std::string& text) {
    static const std::regex sides(R"((\d{1,5}),(\d{1,5}),(\d{1,5}),(\d{1,5}))");
    std::smatch match;
    if (!std::regex_match(text, match, sides)) {
        return std::nullopt;
    }
    auto side = [&](int i) { return static_cast<float>(std::min(std::stoi(match[i]), kMaxSide)); };
    return engine::Insets{side(1), side(2), side(3), side(4)};
}

// The field a flag without a value turns on, or nullptr when `flag` is not one.
bool* Switch(CommandLine& line, const std::string& flag) {
    // Pairs each flag with a pointer to its member, so another switch needs only a field and a row
    // here.
    const std::pair<const char*, bool CommandLine::*> switches[] = {
        {"--headless", &CommandLine::offscreen},
        {"--windowed", &CommandLine::windowed},
        {"--demo", &CommandLine::demo},
        {"--help", &CommandLine::help},
        {"--version", &CommandLine::version}};
    for (const auto& [name, field] : switches) {
        if (flag == name) {
            return &(line.*field);
        }
    }
    return nullptr;
}

// Applies one flag that takes a value; false when the value is not of its form.
bool ApplyValue(CommandLine& line, const std::string& flag, const std::string& value) {
    if (flag == "--script") {
        line.script = value;
    } else if (flag == "--assets") {
        line.assets = value;
    } else if (flag == "--prefs") {
        line.prefs = value;
    } else if (flag == "--seed") {
        uint64_t seed = 0;
        if (!ParseNumber(value, seed)) {
            return false;
        }
        line.seed = seed;
    } else if (flag == "--today") {
        line.today = engine::LocalDate::Parse(value);
        return line.today.has_value();
    } else if (flag == "--size") {
        return ParseSize(value, line.width, line.height);
    } else if (flag == "--safe-area") {
        line.safeArea = ParseInsets(value);
        return line.safeArea.has_value();
    } else if (flag == "--net") {
        if (value != "on" && value != "off") {
            return false;
        }
        line.net = value == "on";
    }
    return true;
}
}  // namespace

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args,
                                              std::string& error) {
    static const char* const withValue[] = {"--script", "--assets", "--prefs",     "--seed",
                                            "--today",  "--size",   "--safe-area", "--net"};
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (bool* on = Switch(line, flag)) {
            *on = true;
            continue;
        }
        bool takesValue =
            std::find(std::begin(withValue), std::end(withValue), flag) != std::end(withValue);
        if (!takesValue) {
            error = "unknown option " + flag;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (!ApplyValue(line, flag, value)) {
            error = "bad value for " + flag + ": " + value;
            return std::nullopt;
        }
    }
    return line;
}

const char* CommandLine::Usage() {
    return "usage: zembrit [--headless] [--script FILE|-] [--assets DIR] [--prefs FILE] [--seed "
           "N]\n"
           "               [--today YYYY-MM-DD] [--size WxH] [--safe-area T,R,B,L] [--net on|off]\n"
           "               [--windowed] [--demo]\n"
           "       zembrit --help | --version\n";
}

const char* CommandLine::Flags() {
    return "  --headless          draw offscreen: no window, no sound device, fixed 1/60 s frames\n"
           "  --script FILE|-     play an automation script (- reads standard input)\n"
           "  --assets DIR        read the assets from DIR (default: the game's own asset folder)\n"
           "  --prefs FILE        keep the profile in FILE (default: the player's own folder)\n"
           "  --seed N            seed the random draws, for reproducible runs\n"
           "  --today YYYY-MM-DD  take this as today's date\n"
           "  --size WxH          window or offscreen size in pixels (default: 450x800)\n"
           "  --safe-area T,R,B,L the window's safe area: insets from its top, right, bottom and\n"
           "                      left edges in window pixels (default: what the platform tells)\n"
           "  --net on|off        whether the network counts as reachable\n"
           "  --windowed          keep a window even when the game asks for full screen\n"
           "  --demo              show the engine's demo scene instead of the game\n"
           "  --help              print this and exit\n"
           "  --version           print the version and exit\n";
}
