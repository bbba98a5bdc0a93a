/*
 * Gives a test its own folder of assets and points Resources at it. The constructor sets the
 * folder up, the sprite helpers build SVG text and pass it to AddFile, and the destructor drops
 * what was cached before deleting the folder.
 */
#include "TempAssets.h"

#include <fstream>
#include <random>

#include "engine/assets/Resources.h"

namespace engine::test {

TempAssets::TempAssets()
    : m_Root(std::filesystem::temp_directory_path() /
             ("zembrit-sdl-" + std::to_string(std::random_device{}()))) {
    // AddFile creates no folders, so Sprites has to exist before the first sprite is written.
    std::filesystem::create_directories(m_Root / "Sprites");
    Resources::SetRoot(m_Root);
}

TempAssets::~TempAssets() {
    Resources::ClearCache();
    std::filesystem::remove_all(m_Root);
}

void TempAssets::AddSolidSprite(const std::string& name, int width, int height,
                                const std::string& fill) {
    std::string w = std::to_string(width);
    std::string h = std::to_string(height);
    AddFile("Sprites/" + name + ".svg",
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
                "\"><rect width=\"" + w + "\" height=\"" + h + "\" fill=\"" + fill + "\"/></svg>");
}

std::string TempAssets::GlassSvg(const std::string& fill) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
           "<circle cx=\"50\" cy=\"50\" r=\"45\" fill=\"" +
           fill +
           "\" fill-opacity=\"0.6\"/>"
           "<rect x=\"20\" y=\"20\" width=\"30\" height=\"60\" fill=\"#ffffff\" "
           "fill-opacity=\"0.3\"/></svg>";
}

void TempAssets::AddGlassSprite(const std::string& name, const std::string& fill) {
    AddFile("Sprites/" + name + ".svg", GlassSvg(fill));
}

void TempAssets::AddFile(const std::string& path, const std::string& bytes) {
    // The stream is a temporary, closed at the end of this statement, so the bytes are written out
    // before the cache is cleared and a rewritten file is read afresh.
    std::ofstream(m_Root / path, std::ios::binary) << bytes;
    Resources::ClearCache();
}

}  // namespace engine::test
