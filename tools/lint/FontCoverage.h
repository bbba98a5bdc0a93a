#pragma once

#include <string>
#include <vector>

namespace engine {
class FontLibrary;
}

// Which characters of a text the game's fonts cannot draw.
class FontCoverage {
public:
    explicit FontCoverage(engine::FontLibrary& fonts) : m_Fonts(fonts) {}

    // The code points of `utf8` that the regular or the bold face lacks (line breaks aside), in
    // order of first appearance.
    std::vector<char32_t> Missing(const std::string& utf8);

private:
    engine::FontLibrary& m_Fonts;
};
