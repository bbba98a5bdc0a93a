#pragma once

#include "engine/ui/TextMeasurer.h"

namespace engine {

// Every code point is half the font size wide, bold or not; lines are 1.25 font sizes apart.
// Deterministic, so tests can reason about wrapping.
class NullTextMeasurer : public TextMeasurer {
public:
    float Width(std::string_view utf8, int fontSize, bool bold) override;
    float LineHeight(int fontSize) override;
};

}  // namespace engine
