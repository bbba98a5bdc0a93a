#include "engine/core/NumberText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

namespace {
template <class Floating, class Read>
std::optional<Floating> Whole(std::string_view text, Read read) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) {
        return std::nullopt;
    }
    std::string copy(text);
    char* end = nullptr;
    errno = 0;
    Floating value = read(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}
}  // namespace

std::optional<double> NumberText::WholeDouble(std::string_view text) {
    return Whole<double>(text,
                         [](const char* begin, char** end) { return std::strtod(begin, end); });
}

std::optional<float> NumberText::WholeFloat(std::string_view text) {
    return Whole<float>(text,
                        [](const char* begin, char** end) { return std::strtof(begin, end); });
}

}  // namespace engine
