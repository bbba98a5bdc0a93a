#pragma once

#include <string>

// The first letter of a text in upper case, code-point aware: "đ" becomes "Đ", "ư" becomes "Ư".
class FirstLetter {
public:
    // Rewrites `text` with its first code point in upper case; false when nothing changed (an
    // empty text, a first character that has no upper case or already is, or bad UTF-8).
    static bool ToUpper(std::string& text);
};
