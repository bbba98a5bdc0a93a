/*
 * Answers text measurements from SDL_ttf's metrics, giving 0 for empty text or a size below 1
 * without asking for a font.
 */
#include "engine/sdl/SdlTextMeasurer.h"

#include <string>

#include "engine/sdl/FontLibrary.h"

namespace engine {

float SdlTextMeasurer::Width(std::string_view utf8, int fontSize, bool bold) {
    if (utf8.empty() || fontSize <= 0) {
        return 0;
    }
    int width = 0;
    int height = 0;
    // The copy supplies the terminating null that a string_view may lack.
    TTF_SizeUTF8(m_Fonts.Get(fontSize, bold), std::string(utf8).c_str(), &width, &height);
    return static_cast<float>(width);
}

float SdlTextMeasurer::LineHeight(int fontSize) {
    if (fontSize <= 0) {
        return 0;
    }
    return static_cast<float>(TTF_FontLineSkip(m_Fonts.Get(fontSize, false)));
}

}  // namespace engine
