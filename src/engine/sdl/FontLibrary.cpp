#include "engine/sdl/FontLibrary.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string_view>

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
        m_Regular = Load(dir / kRegularFile);
        m_Bold = Load(dir / kBoldFile);
    } catch (const std::runtime_error&) {
        m_Regular.font.reset();
        TTF_Quit();
        throw;
    }
}

FontLibrary::~FontLibrary() {
    // Closed before the library goes; their bytes go after them, with the faces.
    m_Regular.font.reset();
    m_Bold.font.reset();
    TTF_Quit();
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold) {
    Face& face = bold ? m_Bold : m_Regular;
    int size = Clamped(pixelSize);
    if (face.refused.contains(size)) {
        size = kTrySize;
    }
    if (size != face.size) {
        Resize(face, size);
    }
    return face.font.get();
}

FontLibrary::Face FontLibrary::Load(const std::filesystem::path& file) {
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
    face.bytes = std::make_unique<const AssetRead>(std::move(read));
    const std::string& whole = face.bytes->bytes;
    SDL_RWops* bytes = SDL_RWFromConstMem(whole.data(), static_cast<int>(whole.size()));
    face.font.reset(TTF_OpenFontRW(bytes, /*freesrc=*/1, kTrySize));
    if (!face.font) {
        throw fail(TTF_GetError());
    }
    // Unhinted, glyphs keep their drawn shapes (and the diacritics stacked on them), and no
    // hinter analyses the face at every size on the way to the first frame.
    TTF_SetFontHinting(face.font.get(), TTF_HINTING_NONE);
    face.size = kTrySize;
    SurfacePtr line(
        TTF_RenderUTF8_Blended(face.font.get(), kTryLine, SDL_Color{255, 255, 255, 255}));
    if (!line) {
        throw fail(TTF_GetError());
    }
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

void FontLibrary::Resize(Face& face, int pixelSize) {
    if (TTF_SetFontSize(face.font.get(), pixelSize) == 0) {
        face.size = pixelSize;
        return;
    }
    face.refused.insert(pixelSize);
    Debug::Log("Font " + face.path + " cannot open at " + std::to_string(pixelSize) +
               " px: " + TTF_GetError() + "; drawn at " + std::to_string(kTrySize) + " px");
    if (TTF_SetFontSize(face.font.get(), kTrySize) == 0) {
        face.size = kTrySize;
    }
}

}  // namespace engine
