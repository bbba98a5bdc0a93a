#pragma once

#include <filesystem>
#include <map>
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

    // Finds both files in `dir`; throws std::runtime_error naming the full path of a file that
    // cannot be read.
    explicit FontLibrary(const std::filesystem::path& dir);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face at `pixelSize` (raised to at least 1).
    TTF_Font* Get(int pixelSize, bool bold);

private:
    // The files' full paths: each face reads only the parts of its file it needs, when it does.
    std::string m_Regular;
    std::string m_Bold;
    std::map<std::pair<int, bool>, FontPtr> m_Faces;
};

}  // namespace engine
