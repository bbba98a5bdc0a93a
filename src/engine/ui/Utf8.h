#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The code points of UTF-8 text, each as its own bytes; a stray byte counts as one code point.
std::vector<std::string> SplitCodePoints(std::string_view utf8);
size_t CountCodePoints(std::string_view utf8);
// Bytes of the code point that begins at byte `at`.
size_t CodePointLengthAt(std::string_view utf8, size_t at);

}  // namespace engine
