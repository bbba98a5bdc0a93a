#include "engine/sdl/FontLibrary.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace engine {

namespace {
std::string Readable(const std::filesystem::path& file) {
    std::string path = std::filesystem::absolute(file).string();
    if (!std::ifstream(path, std::ios::binary)) {
        throw std::runtime_error("Font not found: " + path);
    }
    return path;
}
}  // namespace

FontLibrary::FontLibrary(const std::filesystem::path& dir)
    : m_Regular(Readable(dir / kRegularFile)), m_Bold(Readable(dir / kBoldFile)) {
    if (TTF_Init() != 0) {
        throw std::runtime_error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
    }
}

FontLibrary::~FontLibrary() {
    m_Faces.clear();
    TTF_Quit();
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold) {
    pixelSize = std::max(pixelSize, 1);
    auto& face = m_Faces[{pixelSize, bold}];
    if (!face) {
        face.reset(TTF_OpenFont((bold ? m_Bold : m_Regular).c_str(), pixelSize));
        if (!face) {
            throw std::runtime_error(std::string("Cannot open font: ") + TTF_GetError());
        }
        // Light hinting keeps the glyph shapes (and the diacritics stacked on them) intact.
        TTF_SetFontHinting(face.get(), TTF_HINTING_LIGHT);
    }
    return face.get();
}

}  // namespace engine
