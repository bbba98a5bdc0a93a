#pragma once

#include "engine/ui/TextMeasurer.h"

namespace engine {

class FontLibrary;

// Measures text with the fonts the renderer draws it with, in design pixels.
class SdlTextMeasurer : public TextMeasurer {
public:
    explicit SdlTextMeasurer(FontLibrary& fonts) : m_Fonts(fonts) {}

    float Width(std::string_view utf8, int fontSize, bool bold) override;
    float LineHeight(int fontSize) override;

private:
    FontLibrary& m_Fonts;
};

}  // namespace engine
