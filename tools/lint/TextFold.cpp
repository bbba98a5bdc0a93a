#include "TextFold.h"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>
#include <sstream>

namespace {
// Symbols have categories of their own and stay, so "1+1" does not fold to "11".
bool IsPunctuation(utf8proc_int32_t c) {
    switch (utf8proc_category(c)) {
        case UTF8PROC_CATEGORY_PC:
        case UTF8PROC_CATEGORY_PD:
        case UTF8PROC_CATEGORY_PS:
        case UTF8PROC_CATEGORY_PE:
        case UTF8PROC_CATEGORY_PI:
        case UTF8PROC_CATEGORY_PF:
        case UTF8PROC_CATEGORY_PO:
            return true;
        default:
            return false;
    }
}

bool IsBlank(utf8proc_int32_t c) {
    // Unicode classes tabs and line breaks as control characters, not as ZS, so they are named one
    // by one.
    return utf8proc_category(c) == UTF8PROC_CATEGORY_ZS || c == '\n' || c == '\t' || c == '\r';
}

// Đ and đ are letters of their own, not D with a mark, so stripping marks alone keeps them.
char32_t WithoutStroke(char32_t c) {
    switch (c) {
        case U'\u0111':
            return U'd';
        case U'\u0110':
            return U'D';
        default:
            return c;
    }
}

void Append(std::string& out, utf8proc_int32_t c) {
    utf8proc_uint8_t bytes[4];
    utf8proc_ssize_t length = utf8proc_encode_char(c, bytes);
    out.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
}

std::vector<std::string> WordsOf(const std::string& folded) {
    std::istringstream in(folded);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}
}  // namespace

std::vector<char32_t> TextFold::CodePoints(const std::string& utf8) {
    std::vector<char32_t> points;
    auto bytes = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
    auto left = static_cast<utf8proc_ssize_t>(utf8.size());
    while (left > 0) {
        utf8proc_int32_t c = 0;
        utf8proc_ssize_t length = utf8proc_iterate(bytes, left, &c);
        // Malformed UTF-8 gives a negative length and no place to resume, so decoding ends with
        // the points read so far.
        if (length <= 0) {
            break;
        }
        points.push_back(static_cast<char32_t>(c));
        bytes += length;
        left -= length;
    }
    return points;
}

std::string TextFold::FoldCase(const std::string& utf8, Punctuation punctuation) {
    std::string folded;
    bool pendingBlank = false;
    for (char32_t point : CodePoints(utf8)) {
        auto c = static_cast<utf8proc_int32_t>(point);
        bool breaks = IsBlank(c) || (punctuation == Punctuation::Break && IsPunctuation(c));
        if (breaks) {
            pendingBlank = !folded.empty();
            continue;
        }
        if (IsPunctuation(c)) {
            continue;
        }
        if (pendingBlank) {
            folded += ' ';
            pendingBlank = false;
        }
        Append(folded, utf8proc_tolower(c));
    }
    return folded;
}

std::string TextFold::Fold(const std::string& utf8) {
    return FoldCase(utf8, Punctuation::Drop);
}

std::vector<std::string> TextFold::Words(const std::string& utf8) {
    return WordsOf(Fold(utf8));
}

std::vector<std::string> TextFold::SplitWords(const std::string& utf8) {
    return WordsOf(FoldCase(utf8, Punctuation::Break));
}

std::string TextFold::Unmarked(const std::string& utf8) {
    std::string plain;
    for (char32_t point : CodePoints(utf8)) {
        Append(plain, static_cast<utf8proc_int32_t>(WithoutStroke(point)));
    }
    utf8proc_uint8_t* stripped = nullptr;
    utf8proc_ssize_t length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(plain.data()),
                     static_cast<utf8proc_ssize_t>(plain.size()), &stripped,
                     static_cast<utf8proc_option_t>(UTF8PROC_COMPOSE | UTF8PROC_STRIPMARK));
    std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(stripped, &std::free);
    return length < 0
               ? plain
               : std::string(reinterpret_cast<const char*>(stripped), static_cast<size_t>(length));
}

bool TextFold::IsNfc(const std::string& utf8) {
    // utf8proc_NFC allocates its result with malloc, hence std::free, and returns null for
    // malformed input, which counts as not NFC.
    std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> nfc(
        utf8proc_NFC(reinterpret_cast<const utf8proc_uint8_t*>(utf8.c_str())), &std::free);
    return nfc && utf8 == reinterpret_cast<const char*>(nfc.get());
}
