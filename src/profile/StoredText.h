#pragma once

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

// Reading the texts the game keeps in the store ("2026-356", "0-368#1-353#..."), and counting on
// the numbers in it.
class StoredText {
public:
    // value + amount (amount >= 0), stopping at the largest T: a counter or a score at its top
    // stays there rather than wrapping round to a negative.
    template <class T>
    static T SaturatingAdd(T value, T amount) {
        return value > std::numeric_limits<T>::max() - amount ? std::numeric_limits<T>::max()
                                                              : value + amount;
    }

    // The pieces between every `separator`: one more piece than there are separators.
    static std::vector<std::string_view> Split(std::string_view text, char separator);

    // The whole text as a decimal T: ASCII digits only, after one leading '-' when `allowMinus`;
    // nothing for anything else, or a value T cannot hold.
    template <class T>
    static std::optional<T> ParseDecimal(std::string_view text, bool allowMinus = false) {
        std::string_view digits = allowMinus && text.starts_with('-') ? text.substr(1) : text;
        auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
        if (digits.empty() || !std::all_of(digits.begin(), digits.end(), isDigit)) {
            return std::nullopt;
        }
        T value{};
        if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc{}) {
            return std::nullopt;
        }
        return value;
    }
};
