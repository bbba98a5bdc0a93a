#pragma once

#include <string>
#include <vector>

// Unicode helpers of the content checker, on UTF-8 text.
class TextFold {
public:
    // The text with case folded, punctuation dropped and runs of blanks made one blank, for
    // telling two questions apart: "Tèo, ăn gì?" and "tèo ăn gì" fold alike. Diacritics stay:
    // "ba" and "bà" are different words.
    static std::string Fold(const std::string& utf8);
    // The folded text's words.
    static std::vector<std::string> Words(const std::string& utf8);
    // The text's words with case folded, punctuation breaking words as blanks do: a handle like
    // "na.dai.dong" is three words.
    static std::vector<std::string> SplitWords(const std::string& utf8);
    // The text without its Vietnamese marks, đ read as d: "Đồng" and "Dong" are alike.
    static std::string Unmarked(const std::string& utf8);
    // Whether the text is in Unicode NFC.
    static bool IsNfc(const std::string& utf8);
    // The text's code points, up to the first byte that is not UTF-8 (the JSON reader lets none
    // through).
    static std::vector<char32_t> CodePoints(const std::string& utf8);

private:
    enum class Punctuation { Drop, Break };
    static std::string FoldCase(const std::string& utf8, Punctuation punctuation);
};
