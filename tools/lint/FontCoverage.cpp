/*
 * Probes the regular and the bold face for each character of a text and collects those that at
 * least one of them lacks.
 */
#include "FontCoverage.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "TextFold.h"
#include "engine/sdl/FontLibrary.h"

namespace {
constexpr int kProbeSize = 32;
}

std::vector<char32_t> FontCoverage::Missing(const std::string& utf8) {
    std::vector<char32_t> missing;
    for (char32_t c : TextFold::CodePoints(utf8)) {
        if (c == U'\n' || std::find(missing.begin(), missing.end(), c) != missing.end()) {
            continue;
        }
        for (bool bold : {false, true}) {
            if (!TTF_GlyphIsProvided32(m_Fonts.Get(kProbeSize, bold), static_cast<Uint32>(c))) {
                missing.push_back(c);
                // One lacking face is enough; going on could list the character twice.
                break;
            }
        }
    }
    return missing;
}
