#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>

// A child-index path from a screen's root: {6, 0, 2} is root -> 6 -> 0 -> 2, and {} the root
// itself. Each screen names its paths once, in a table its controller and its tests both read.
class WidgetPath {
public:
    // Deeper than any of our templates goes.
    static constexpr size_t kMaxDepth = 8;

    constexpr WidgetPath() = default;
    constexpr WidgetPath(std::initializer_list<int> steps) {
        for (int child : steps) {
            Push(child);
        }
    }

    // This path, then its child `child`.
    constexpr WidgetPath operator/(int child) const {
        WidgetPath longer = *this;
        longer.Push(child);
        return longer;
    }

    constexpr const int* begin() const { return m_Steps.data(); }
    constexpr const int* end() const { return m_Steps.data() + m_Depth; }

    // The form a script writes: the steps joined by "/" ("5/1/0"), "." for the root.
    std::string ToString() const {
        if (m_Depth == 0) {
            return ".";
        }
        std::string text;
        for (int child : *this) {
            if (!text.empty()) {
                text += '/';
            }
            text += std::to_string(child);
        }
        return text;
    }

private:
    // A constant path deeper than kMaxDepth does not compile.
    constexpr void Push(int child) {
        if (m_Depth == kMaxDepth) {
            throw std::length_error("a widget path deeper than WidgetPath::kMaxDepth");
        }
        m_Steps[m_Depth++] = child;
    }

    std::array<int, kMaxDepth> m_Steps{};
    size_t m_Depth = 0;
};
