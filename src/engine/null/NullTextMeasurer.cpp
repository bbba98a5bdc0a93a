/*
 * Measures text by arithmetic on code points, not bytes: three of them at size 20 are 30 wide.
 */
#include "engine/null/NullTextMeasurer.h"

#include "engine/ui/Utf8.h"

namespace engine {

float NullTextMeasurer::Width(std::string_view utf8, int fontSize, bool) {
    return static_cast<float>(CountCodePoints(utf8)) * static_cast<float>(fontSize) / 2;
}

float NullTextMeasurer::LineHeight(int fontSize) {
    return static_cast<float>(fontSize) * 1.25f;
}

}  // namespace engine
