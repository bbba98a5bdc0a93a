#include "engine/sdl/FontLibrary.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/services/Debug.h"

namespace engine {

namespace {
// The size the faces are tried at, and a line that needs the glyphs the game's text does:
// letters, digits, Vietnamese marks stacked on them.
constexpr int kTrySize = 32;
constexpr const char* kTryLine = "Ag 09 ạ ế ữ Đ";
}  // namespace

FontLibrary::FontLibrary(const std::filesystem::path& dir) {
    if (TTF_Init() != 0) {
        throw std::runtime_error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
    }
    try {
        m_Regular = Load(dir / kRegularFile, false);
        m_Bold = Load(dir / kBoldFile, true);
    } catch (const std::runtime_error&) {
        m_Faces.clear();
        TTF_Quit();
        throw;
    }
}

FontLibrary::~FontLibrary() {
    m_Faces.clear();
    TTF_Quit();
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold) {
    Key key{Clamped(pixelSize), bold};
    const Face& face = bold ? m_Bold : m_Regular;
    auto found = m_Faces.find(key);
    if (found == m_Faces.end()) {
        found = m_Faces.emplace(key, Open(face, key.first)).first;
        if (!found->second) {
            Debug::Log("Font " + face.path + " cannot open at " + std::to_string(key.first) +
                       " px: " + TTF_GetError() + "; drawn at " + std::to_string(kTrySize) + " px");
        }
    }
    return found->second ? found->second.get() : face.fallback;
}

FontLibrary::Face FontLibrary::Load(const std::filesystem::path& file, bool bold) {
    Face face;
    face.path = std::filesystem::absolute(file).string();
    auto fail = [&](const std::string& why) {
        return std::runtime_error("cannot load the font " + face.path + ": " + why);
    };
    // Read by the path as given: inside an application package a path made absolute names
    // nothing.
    AssetRead read =
        Resources::Files().Read(file, static_cast<size_t>(std::numeric_limits<int>::max()));
    if (read.outcome == AssetRead::Outcome::TooLarge) {
        throw fail("the file is larger than 2 GB");
    }
    if (!read.read()) {
        throw fail(read.error);
    }
    face.bytes = std::make_unique<const std::string>(std::move(read.bytes));
    FontPtr tried = Open(face, kTrySize);
    if (!tried) {
        throw fail(TTF_GetError());
    }
    SurfacePtr line(TTF_RenderUTF8_Blended(tried.get(), kTryLine, SDL_Color{255, 255, 255, 255}));
    if (!line) {
        throw fail(TTF_GetError());
    }
    face.fallback = tried.get();
    m_Faces.emplace(Key{kTrySize, bold}, std::move(tried));
    return face;
}

int FontLibrary::Clamped(int pixelSize) {
    if (pixelSize > kMaxPixelSize && !m_ReportedClamp) {
        m_ReportedClamp = true;
        Debug::Log("Font size " + std::to_string(pixelSize) + " px is more than " +
                   std::to_string(kMaxPixelSize) + "; drawn at " + std::to_string(kMaxPixelSize) +
                   " px");
    }
    return std::clamp(pixelSize, 1, kMaxPixelSize);
}

FontPtr FontLibrary::Open(const Face& face, int pixelSize) {
    SDL_RWops* bytes = SDL_RWFromConstMem(face.bytes->data(), static_cast<int>(face.bytes->size()));
    FontPtr font(TTF_OpenFontRW(bytes, /*freesrc=*/1, pixelSize));
    if (font) {
        // Unhinted, glyphs keep their drawn shapes (and the diacritics stacked on them), and no
        // hinter analyses every face and size on the way to the first frame.
        TTF_SetFontHinting(font.get(), TTF_HINTING_NONE);
    }
    return font;
}

}  // namespace engine
