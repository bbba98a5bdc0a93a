#pragma once

#include <filesystem>
#include <string>

namespace engine::test {

// A throw-away asset root: solid-colour sprites written on demand, removed afterwards. Resources
// reads from it while it lives.
class TempAssets {
public:
    TempAssets();
    ~TempAssets();
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    // A 100x100 picture that is see-through in places and soft at its edges, tinted `fill`: a
    // raster drawn scaled, or with its alpha mishandled, shows in its pixels.
    static std::string GlassSvg(const std::string& fill);

    // Writes Sprites/<name>.svg: `width` x `height`, filled with `fill` ("#rrggbb").
    void AddSolidSprite(const std::string& name, int width, int height, const std::string& fill);
    // Writes Sprites/<name>.svg: GlassSvg(fill).
    void AddGlassSprite(const std::string& name, const std::string& fill);
    void AddFile(const std::string& path, const std::string& bytes);
    const std::filesystem::path& root() const { return m_Root; }

private:
    std::filesystem::path m_Root;
};

}  // namespace engine::test
