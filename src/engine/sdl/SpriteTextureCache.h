#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/sdl/RasterDiskCache.h"
#include "engine/sdl/SdlFree.h"

namespace engine {

// Sprites made into textures at the pixel sizes they are drawn at, kept while they are in use.
// The sprites a frame lacks are made together: each loaded from the raster folder when it is kept
// there, else rasterized by the job pool and stored there for the next run; with a software
// renderer, straight into the texture's memory.
class SpriteTextureCache {
public:
    // Frames a texture is kept unused: a sprite back within seconds is still made.
    static constexpr uint64_t kKeepFrames = 300;

    struct Request {
        std::string_view name;
        int width = 0;
        int height = 0;
    };
    struct Texture {
        SDL_Texture* texture = nullptr;
        uint64_t id = 0;
        // Every pixel fully covered: it may be copied without blending.
        bool opaque = false;
    };

    explicit SpriteTextureCache(SDL_Renderer* renderer);

    // Keeps rasters in `folder` between runs (see RasterDiskCache); empty: in memory only.
    void KeepRastersIn(std::filesystem::path folder) {
        m_Disk = RasterDiskCache(std::move(folder));
    }

    // The texture of each request, in order; no texture, logged once per name, for a sprite that
    // is missing or cannot be drawn.
    std::vector<Texture> GetAll(const std::vector<Request>& requests);
    // Ends a frame: drops what has not been used for kKeepFrames frames.
    void EndFrame();
    // Textures made so far.
    int made() const { return m_Made; }
    // Of those, the ones rasterized here rather than loaded from the raster folder.
    int rasterized() const { return m_Rasterized; }

private:
    struct Entry {
        TexturePtr texture;
        uint64_t id = 0;
        bool opaque = false;
        uint64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, int>;

    // A sprite to make, its pixels on their way.
    struct Making;

    void MakeMissing(const std::vector<Request>& requests);
    // Reads into each sprite the raster the folder keeps for it, here: one read costs less than a
    // job. The sprites left to draw.
    std::vector<Making*> LoadKept(std::vector<Making>& makings);
    // The requests not yet in the cache, each now with an entry to fill.
    std::vector<Making> MakingsFor(const std::vector<Request>& requests);
    // A texture of `width` x `height` for the sprite and where its pixels go; false when there is
    // none (SDL_GetError says why).
    bool OpenPixels(Making& making, int width, int height);
    // Fills the sprite's entry with a texture of its pixels, or reports why there is none.
    void Finish(Making& making);
    void ReportOnce(const std::string& name, const std::string& why);

    SDL_Renderer* m_Renderer;
    bool m_InPlace;
    RasterDiskCache m_Disk;
    std::map<Key, Entry, std::less<>> m_Entries;
    std::set<std::string> m_Reported;
    uint64_t m_Frame = 0;
    int m_Made = 0;
    int m_Rasterized = 0;
};

}  // namespace engine
