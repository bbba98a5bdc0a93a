/*
 * Cuts a text into views of the caller's characters, which must outlive the pieces.
 */
#include "profile/StoredText.h"

std::vector<std::string_view> StoredText::Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // The rest after the last separator, even when empty: "7-" gives "7" and "", and an empty text
    // gives one empty piece.
    pieces.push_back(text.substr(start));
    return pieces;
}
