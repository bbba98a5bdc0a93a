#include "engine/sdl/SpriteTextureCache.h"

#include <future>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/sdl/DrawCommand.h"
#include "engine/sdl/SpriteRasterizer.h"
#include "engine/services/Debug.h"

namespace engine {

namespace {
bool IsOpaque(SDL_Surface* surface) {
    Uint32 alpha = surface->format->Amask;
    if (!alpha || surface->format->BytesPerPixel != 4) {
        return !alpha;
    }
    SDL_LockSurface(surface);
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w && opaque; ++x) {
            opaque = (row[x] & alpha) == alpha;
        }
    }
    SDL_UnlockSurface(surface);
    return opaque;
}

// Pixels made on a worker thread, or why not (SDL's error text is per thread).
struct Raster {
    SurfacePtr pixels;
    std::string error;
};

Raster RasterizeAt(std::shared_ptr<SpriteAsset> sprite, int width, int height) {
    Raster raster{SpriteRasterizer::Rasterize(*sprite, width, height), {}};
    if (!raster.pixels) {
        raster.error = SDL_GetError();
    }
    return raster;
}
}  // namespace

std::vector<SpriteTextureCache::Texture> SpriteTextureCache::GetAll(
    const std::vector<Request>& requests) {
    MakeMissing(requests);
    std::vector<Texture> textures;
    textures.reserve(requests.size());
    for (const Request& request : requests) {
        Entry& entry =
            m_Entries.find(std::tuple(request.name, request.width, request.height))->second;
        entry.lastUsed = m_Frame;
        textures.push_back({entry.texture.get(), entry.id, entry.opaque});
    }
    return textures;
}

void SpriteTextureCache::EndFrame() {
    ++m_Frame;
    std::erase_if(m_Entries,
                  [&](const auto& item) { return item.second.lastUsed + kKeepFrames < m_Frame; });
}

void SpriteTextureCache::MakeMissing(const std::vector<Request>& requests) {
    struct Job {
        Entry* entry;
        std::string name;
        std::future<Raster> raster;
    };
    std::vector<Job> jobs;
    for (const Request& request : requests) {
        Key key{std::string(request.name), request.width, request.height};
        auto [at, added] = m_Entries.try_emplace(std::move(key));
        if (!added) {
            continue;
        }
        std::string name(request.name);
        auto sprite = Resources::LoadSprite(name);
        if (!sprite) {
            ReportOnce(name, "not found");
            continue;
        }
        // A lone sprite runs here; its bands still spread over the threads.
        auto policy = requests.size() > 1 ? std::launch::async : std::launch::deferred;
        jobs.push_back({&at->second, std::move(name),
                        std::async(policy, RasterizeAt, sprite, request.width, request.height)});
    }
    for (Job& job : jobs) {
        Raster raster = job.raster.get();
        if (!raster.pixels) {
            ReportOnce(job.name, "cannot be drawn: " + raster.error);
            continue;
        }
        job.entry->texture.reset(SDL_CreateTextureFromSurface(m_Renderer, raster.pixels.get()));
        job.entry->id = DrawCommand::NewTextureId();
        job.entry->opaque = IsOpaque(raster.pixels.get());
        ++m_Made;
    }
}

void SpriteTextureCache::ReportOnce(const std::string& name, const std::string& why) {
    if (m_Reported.insert(name).second) {
        Debug::Log("Sprite \"" + name + "\" " + why);
    }
}

}  // namespace engine
