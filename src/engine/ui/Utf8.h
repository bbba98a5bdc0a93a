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
// Where each code point begins, in bytes, then the text's size: code point i is the bytes from
// starts[i] to starts[i + 1].
std::vector<size_t> CodePointStarts(std::string_view utf8);
// The text's first `count` code points; all of it when it has no more.
std::string_view FirstCodePoints(std::string_view utf8, size_t count);

}  // namespace engine
