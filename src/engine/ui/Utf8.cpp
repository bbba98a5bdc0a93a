#include "engine/ui/Utf8.h"

namespace engine {

namespace {
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
}  // namespace

size_t CodePointLengthAt(std::string_view utf8, size_t at) {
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

}  // namespace engine
