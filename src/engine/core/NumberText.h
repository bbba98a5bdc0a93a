#pragma once

#include <optional>
#include <string_view>

namespace engine {

// A whole text read as one finite floating-point number, or nothing. Floating-point
// `std::from_chars` is missing from the browser build's standard library, so this reads through
// `strtod`/`strtof` on a copy (the game never changes the C locale, so the point is '.').
//   "1.5", "-2", "3e2"          the number
//   "", " 1", "1 ", "1x", "."   nothing: not one number, or not the whole text
//   "nan", "inf", "1e99" (float) nothing: no finite value
class NumberText {
public:
    static std::optional<double> WholeDouble(std::string_view text);
    static std::optional<float> WholeFloat(std::string_view text);
};

}  // namespace engine
