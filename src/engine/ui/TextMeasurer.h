#pragma once

#include <string_view>

namespace engine {

// Measures text as the backend will draw it.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Width in design pixels of `utf8` set at `fontSize`.
    virtual float Width(std::string_view utf8, int fontSize, bool bold) = 0;
    // Distance between two baselines at `fontSize`.
    virtual float LineHeight(int fontSize) = 0;
};

}  // namespace engine
