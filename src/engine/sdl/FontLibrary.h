#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/assets/AssetFiles.h"
#include "engine/sdl/SdlFree.h"

namespace engine {

// The game's two faces, DejaVu Sans and DejaVu Sans Bold, each opened once and set to whatever
// pixel size is asked for: a new size costs a size change, not a face opened again.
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

    // The face set to `pixelSize`, until the next Get of the same weight; never null, never
    // throws:
    //   below 1                  raised to 1
    //   above kMaxPixelSize      lowered to kMaxPixelSize, logged the first time
    //   a size it won't take     the size the face was tried at, logged once per size
    TTF_Font* Get(int pixelSize, bool bold);

private:
    struct Face {
        // The full path, for the messages.
        std::string path;
        // The whole file, read once at start-up through the asset files: the face reads its
        // tables from it, never from the file in pieces. Held by pointer, so the bytes stay where
        // they are when the face is moved; declared before the font, which keeps them.
        std::unique_ptr<const AssetRead> bytes;
        FontPtr font;
        int size = 0;
        // Sizes it would not take.
        std::set<int> refused;
    };

    static Face Load(const std::filesystem::path& file);
    int Clamped(int pixelSize);
    void Resize(Face& face, int pixelSize);

    Face m_Regular;
    Face m_Bold;
    bool m_ReportedClamp = false;
};

}  // namespace engine
