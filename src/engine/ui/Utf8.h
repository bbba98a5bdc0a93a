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

// Letters as a reader sees them: grapheme clusters (a letter with its combining marks, an emoji
// with its modifier), the same for precomposed and decomposed text. A stray byte is one of its own.
// Where each begins, in bytes, then the text's size, as CodePointStarts gives code points.
std::vector<size_t> GraphemeStarts(std::string_view utf8);
size_t CountGraphemes(std::string_view utf8);
// The text's first `count` graphemes; all of it when it has no more. Reads no further than that.
std::string_view FirstGraphemes(std::string_view utf8, size_t count);

// The text without control characters (line breaks and tabs among them) and line or paragraph
// separators: what a one-line field takes of a paste.
std::string WithoutControls(std::string_view utf8);

}  // namespace engine
