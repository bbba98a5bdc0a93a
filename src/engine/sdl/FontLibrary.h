#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/sdl/SdlFree.h"

namespace engine {

// The game's two faces, DejaVu Sans and DejaVu Sans Bold, opened at any pixel size on demand and
// kept open.
class FontLibrary {
public:
    static constexpr const char* kRegularFile = "DejaVuSans.ttf";
    static constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";
    // The largest pixel size a face opens at: a 512-pixel label on a 4K screen.
    static constexpr int kMaxPixelSize = 2048;

    // Opens both files in `dir` (read through Resources::Files()) and draws a line with each, so
    // a missing, empty, damaged or cut short file ends the start-up, never a later frame: throws
    // std::runtime_error "cannot load the font <full path>: <why>".
    explicit FontLibrary(const std::filesystem::path& dir);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face at `pixelSize`; never null, never throws:
    //   below 1                  raised to 1
    //   above kMaxPixelSize      lowered to kMaxPixelSize, logged the first time
    //   a size that won't open   the face opened at start-up, logged once per size
    TTF_Font* Get(int pixelSize, bool bold);

private:
    struct Face {
        // The full path, for the messages.
        std::string path;
        // The whole file, read once at start-up through the asset files: every size opens from
        // it, so the file is never read again in pieces. Held by pointer, so the bytes stay where
        // they are when the face is moved: the fonts opened from them keep them.
        std::unique_ptr<const std::string> bytes;
        // Opened and tried at start-up; stands in for a size that cannot be opened.
        TTF_Font* fallback = nullptr;
    };
    using Key = std::pair<int, bool>;

    Face Load(const std::filesystem::path& file, bool bold);
    int Clamped(int pixelSize);
    static FontPtr Open(const Face& face, int pixelSize);

    // Declared first, so that the fonts opened from their bytes go before them.
    Face m_Regular;
    Face m_Bold;
    std::map<Key, FontPtr> m_Faces;  // null: that size could not be opened
    bool m_ReportedClamp = false;
};

}  // namespace engine
