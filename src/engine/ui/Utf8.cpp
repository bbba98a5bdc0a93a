#include "engine/ui/Utf8.h"

#include <utf8proc.h>

namespace engine {

namespace {
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Calls `visit(start)` at the first byte of each grapheme, in order, until it returns false.
template <class Visit>
void ForEachGrapheme(std::string_view utf8, Visit visit) {
    // Before the first code point and after a stray byte: what comes next starts afresh.
    constexpr utf8proc_int32_t kNone = -1;
    auto bytes = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
    utf8proc_int32_t state = 0;
    utf8proc_int32_t previous = kNone;
    for (size_t at = 0; at < utf8.size();) {
        utf8proc_int32_t current = kNone;
        auto left = static_cast<utf8proc_ssize_t>(utf8.size() - at);
        utf8proc_ssize_t length = utf8proc_iterate(bytes + at, left, &current);
        if (length <= 0) {
            current = kNone;
            length = 1;
            state = 0;
        }
        bool starts = previous == kNone || current == kNone ||
                      utf8proc_grapheme_break_stateful(previous, current, &state);
        if (starts && !visit(at)) {
            return;
        }
        previous = current;
        at += static_cast<size_t>(length);
    }
}
}  // namespace

size_t CodePointLengthAt(std::string_view utf8, size_t at) {
    // Never 0, so callers that step by this length always move on.
    size_t length = 1;
    while (at + length < utf8.size() && IsContinuation(utf8[at + length])) {
        ++length;
    }
    return length;
}

std::vector<std::string> SplitCodePoints(std::string_view utf8) {
    std::vector<std::string> codePoints;
    size_t at = 0;
    while (at < utf8.size()) {
        size_t length = CodePointLengthAt(utf8, at);
        codePoints.emplace_back(utf8.substr(at, length));
        at += length;
    }
    return codePoints;
}

std::vector<size_t> CodePointStarts(std::string_view utf8) {
    std::vector<size_t> starts;
    for (size_t at = 0; at < utf8.size(); at += CodePointLengthAt(utf8, at)) {
        starts.push_back(at);
    }
    starts.push_back(utf8.size());
    return starts;
}

std::string_view FirstCodePoints(std::string_view utf8, size_t count) {
    size_t at = 0;
    for (size_t taken = 0; taken < count && at < utf8.size(); ++taken) {
        at += CodePointLengthAt(utf8, at);
    }
    return utf8.substr(0, at);
}

size_t CountCodePoints(std::string_view utf8) {
    size_t count = 0;
    for (char c : utf8) {
        count += IsContinuation(c) ? 0 : 1;
    }
    return count;
}

std::string WithoutControls(std::string_view utf8) {
    std::string kept;
    for (const auto& codePoint : SplitCodePoints(utf8)) {
        utf8proc_int32_t c = 0;
        utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(codePoint.data()),
                         static_cast<utf8proc_ssize_t>(codePoint.size()), &c);
        switch (utf8proc_category(c)) {
            case UTF8PROC_CATEGORY_CC:
            case UTF8PROC_CATEGORY_ZL:
            case UTF8PROC_CATEGORY_ZP:
                break;
            default:
                kept += codePoint;
        }
    }
    return kept;
}

std::vector<size_t> GraphemeStarts(std::string_view utf8) {
    std::vector<size_t> starts;
    ForEachGrapheme(utf8, [&starts](size_t at) {
        starts.push_back(at);
        return true;
    });
    starts.push_back(utf8.size());
    return starts;
}

size_t CountGraphemes(std::string_view utf8) {
    size_t count = 0;
    ForEachGrapheme(utf8, [&count](size_t) {
        ++count;
        return true;
    });
    return count;
}

std::string_view FirstGraphemes(std::string_view utf8, size_t count) {
    size_t taken = 0;
    size_t end = utf8.size();
    ForEachGrapheme(utf8, [&](size_t at) {
        if (taken == count) {
            end = at;
            return false;
        }
        ++taken;
        return true;
    });
    return utf8.substr(0, end);
}

}  // namespace engine
