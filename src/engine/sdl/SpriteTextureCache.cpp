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

// A texture's pixels, made on a worker thread, or why there are none (SDL's error text is per
// thread).
struct Raster {
    SurfacePtr pixels;
    std::string error;
    bool opaque = false;
    bool rasterized = false;
};

// From the raster folder, or rasterized and stored there.
Raster MakePixels(std::shared_ptr<SpriteAsset> sprite, int width, int height,
                  const RasterDiskCache& disk) {
    Raster raster{disk.Load(sprite->bytes, width, height), {}, false, false};
    if (!raster.pixels) {
        raster.pixels = SpriteRasterizer::Rasterize(*sprite, width, height);
        raster.rasterized = true;
        if (!raster.pixels) {
            raster.error = SDL_GetError();
            return raster;
        }
        disk.Store(sprite->bytes, *raster.pixels);
    }
    raster.opaque = IsOpaque(raster.pixels.get());
    return raster;
}
}  // namespace

std::vector<SpriteTextureCache::Texture> SpriteTextureCache::GetAll(
    const std::vector<Request>& requests) {
    MakeMissing(requests);
    std::vector<Texture> textures;
    textures.reserve(requests.size());
    for (const Request& request : requests) {
        Entry& entry = m_Entries.at(Key{std::string(request.name), request.width, request.height});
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

struct SpriteTextureCache::Job {
    Entry* entry;
    std::string name;
    std::shared_ptr<SpriteAsset> sprite;
    int width;
    int height;
    std::future<Raster> raster;
};

void SpriteTextureCache::MakeMissing(const std::vector<Request>& requests) {
    std::vector<Job> jobs = JobsFor(requests);
    // Each on a thread of its own but the last, which this thread makes first instead of waiting.
    for (Job& job : jobs) {
        auto policy = &job == &jobs.back() ? std::launch::deferred : std::launch::async;
        job.raster =
            std::async(policy, MakePixels, job.sprite, job.width, job.height, std::cref(m_Disk));
    }
    if (!jobs.empty()) {
        jobs.back().raster.wait();
    }
    for (Job& job : jobs) {
        Finish(job);
    }
}

std::vector<SpriteTextureCache::Job> SpriteTextureCache::JobsFor(
    const std::vector<Request>& requests) {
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
        jobs.push_back(
            {&at->second, std::move(name), std::move(sprite), request.width, request.height, {}});
    }
    return jobs;
}

void SpriteTextureCache::Finish(Job& job) {
    Raster raster = job.raster.get();
    if (!raster.pixels) {
        ReportOnce(job.name, "cannot be drawn: " + raster.error);
        return;
    }
    job.entry->texture.reset(SDL_CreateTextureFromSurface(m_Renderer, raster.pixels.get()));
    job.entry->id = DrawCommand::NewTextureId();
    job.entry->opaque = raster.opaque;
    ++m_Made;
    m_Rasterized += raster.rasterized;
}

void SpriteTextureCache::ReportOnce(const std::string& name, const std::string& why) {
    if (m_Reported.insert(name).second) {
        Debug::Log("Sprite \"" + name + "\" " + why);
    }
}

}  // namespace engine
