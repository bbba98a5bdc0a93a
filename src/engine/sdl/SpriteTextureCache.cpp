/*
 * Keeps textures by sprite name and pixel size, and makes the ones a batch of requests lacks.
 * GetAll first has MakeMissing open a texture and pixel memory for each new key, fill that memory
 * from the raster folder or by rasterizing, and finish the textures; then it looks every request
 * up. Calls on the renderer stay on the calling thread, while workers write only into their own
 * job's pixel rows and the raster folder. EndFrame advances the frame counter that decides which
 * entries are dropped.
 */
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
bool IsOpaque(SDL_Surface& surface) {
    Uint32 alpha = surface.format->Amask;
    // A format without an alpha mask is opaque by nature; one with alpha but not four bytes a
    // pixel is reported as not opaque, which costs only blending.
    if (!alpha || surface.format->BytesPerPixel != 4) {
        return !alpha;
    }
    SDL_LockSurface(&surface);
    bool opaque = true;
    for (int y = 0; y < surface.h && opaque; ++y) {
        // Rows are found by pitch, in bytes, since a row may be padded beyond its width.
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w && opaque; ++x) {
            opaque = (row[x] & alpha) == alpha;
        }
    }
    SDL_UnlockSurface(&surface);
    return opaque;
}

// How a texture's pixels came, made on a worker thread, or why there are none (SDL's error text
// is per thread).
struct Raster {
    // Empty means success: Finish decides by this text alone.
    std::string error;
    bool opaque = false;
    bool rasterized = false;
};

bool CopyInto(SDL_Surface& drawn, const PixelRows& rows) {
    return SDL_ConvertPixels(rows.width, rows.height, drawn.format->format, drawn.pixels,
                             drawn.pitch, SDL_PIXELFORMAT_ARGB8888, rows.pixels, rows.pitch) == 0;
}

// Rasterized into `rows`, and stored in the raster folder for the next run.
Raster DrawPixels(std::shared_ptr<SpriteAsset> sprite, PixelRows rows,
                  const RasterDiskCache& disk) {
    Raster raster;
    raster.rasterized = true;
    SurfacePtr drawn = SpriteRasterizer::Rasterize(*sprite, rows.width, rows.height);
    if (!drawn || !CopyInto(*drawn, rows)) {
        // Read on the thread that failed, because the calling thread would not see this message.
        raster.error = SDL_GetError();
        return raster;
    }
    raster.opaque = IsOpaque(*drawn);
    // Reached only after a successful drawing, so failures are never stored.
    disk.Store(sprite->bytes, rows, raster.opaque);
    return raster;
}

// Wraps a loaded raster as a finished future, so Finish can collect loaded and drawn jobs alike.
std::future<Raster> Ready(Raster raster) {
    std::promise<Raster> made;
    made.set_value(std::move(raster));
    return made.get_future();
}

// A software renderer draws from its textures' own memory: pixels are written there in place.
bool DrawsFromSystemMemory(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}
}  // namespace

SpriteTextureCache::SpriteTextureCache(SDL_Renderer* renderer)
    : m_Renderer(renderer), m_InPlace(DrawsFromSystemMemory(renderer)) {}

std::vector<SpriteTextureCache::Texture> SpriteTextureCache::GetAll(
    const std::vector<Request>& requests) {
    MakeMissing(requests);
    std::vector<Texture> textures;
    textures.reserve(requests.size());
    for (const Request& request : requests) {
        // The lookup cannot fail: MakeMissing leaves an entry for every request, with a null
        // texture where making it failed. The pointers handed out stay owned by the cache and last
        // until EndFrame drops their entry.
        Entry& entry = m_Entries.at(Key{std::string(request.name), request.width, request.height});
        entry.lastUsed = m_Frame;
        textures.push_back({entry.texture.get(), entry.id, entry.opaque});
    }
    return textures;
}

void SpriteTextureCache::EndFrame() {
    ++m_Frame;
    // An entry last used in frame 10 stays while the counter is at most 310 and goes at 311.
    // Failed entries expire too, after which a new request tries again.
    std::erase_if(m_Entries,
                  [&](const auto& item) { return item.second.lastUsed + kKeepFrames < m_Frame; });
}

struct SpriteTextureCache::Job {
    // Points into the map, whose nodes stay in place as other entries are added.
    Entry* entry = nullptr;
    std::string name;
    std::shared_ptr<SpriteAsset> sprite;
    TexturePtr texture;
    // Where the pixels go: the texture's memory, locked, or `buffer`.
    PixelRows rows;
    std::unique_ptr<unsigned char[]> buffer;
    std::future<Raster> raster;
};

void SpriteTextureCache::MakeMissing(const std::vector<Request>& requests) {
    std::vector<Job> jobs = JobsFor(requests);
    // These pointers refer into jobs, so that vector must not grow or move until the jobs are
    // finished.
    std::vector<Job*> undrawn = LoadKept(jobs);
    // Each drawn on a thread of its own but the last, which this thread draws first instead of
    // waiting.
    for (Job* job : undrawn) {
        auto policy = job == undrawn.back() ? std::launch::deferred : std::launch::async;
        // The rows are copied but their pixels belong to the job, and m_Disk is shared by
        // reference; both outlive the workers because every result is collected below.
        job->raster = std::async(policy, DrawPixels, job->sprite, job->rows, std::cref(m_Disk));
    }
    if (!undrawn.empty()) {
        // Waiting on the deferred job runs it here. Three undrawn sprites thus use two extra
        // threads, and a single one uses none.
        undrawn.back()->raster.wait();
    }
    for (Job& job : jobs) {
        Finish(job);
    }
}

std::vector<SpriteTextureCache::Job*> SpriteTextureCache::LoadKept(std::vector<Job>& jobs) {
    std::vector<Job*> undrawn;
    for (Job& job : jobs) {
        Raster kept;
        // A loaded raster keeps rasterized at false, so it counts in m_Made but not in
        // m_Rasterized.
        if (m_Disk.Load(job.sprite->bytes, job.rows, kept.opaque)) {
            job.raster = Ready(std::move(kept));
        } else {
            undrawn.push_back(&job);
        }
    }
    return undrawn;
}

std::vector<SpriteTextureCache::Job> SpriteTextureCache::JobsFor(
    const std::vector<Request>& requests) {
    std::vector<Job> jobs;
    for (const Request& request : requests) {
        Key key{std::string(request.name), request.width, request.height};
        auto [at, added] = m_Entries.try_emplace(std::move(key));
        // Skips cached keys and also repeats within one batch, since the first occurrence has
        // already added the entry. A failed sprite's empty entry likewise prevents a new attempt
        // each frame.
        if (!added) {
            continue;
        }
        Job job;
        job.entry = &at->second;
        job.name = std::string(request.name);
        job.sprite = Resources::LoadSprite(job.name);
        if (!job.sprite) {
            ReportOnce(job.name, "not found");
        } else if (!OpenPixels(job, request.width, request.height)) {
            ReportOnce(job.name, std::string("cannot be drawn: ") + SDL_GetError());
        } else {
            jobs.push_back(std::move(job));
        }
    }
    return jobs;
}

bool SpriteTextureCache::OpenPixels(Job& job, int width, int height) {
    if (!SpriteRasterizer::Fits(*job.sprite, width, height)) {
        return false;
    }
    // Only a streaming texture can be locked for writing in place; a static one is filled later by
    // SDL_UpdateTexture.
    int access = m_InPlace ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    job.texture.reset(
        SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, access, width, height));
    if (!job.texture) {
        return false;
    }
    // Four bytes a pixel, so a width of 100 gives a pitch of 400; locking replaces both the
    // pointer and the pitch with the texture's own.
    job.rows = {nullptr, width, height, width * 4};
    if (m_InPlace) {
        return SDL_LockTexture(job.texture.get(), nullptr, &job.rows.pixels, &job.rows.pitch) == 0;
    }
    job.buffer.reset(new unsigned char[static_cast<size_t>(job.rows.pitch) * height]);
    job.rows.pixels = job.buffer.get();
    return true;
}

void SpriteTextureCache::Finish(Job& job) {
    // Blocks until the worker is done, so nothing writes to the pixels once they are unlocked or
    // uploaded.
    Raster raster = job.raster.get();
    SDL_Texture* texture = job.texture.get();
    if (m_InPlace) {
        // Done even when drawing failed, so the lock is released before the error is looked at.
        SDL_UnlockTexture(texture);
    } else if (raster.error.empty() &&
               SDL_UpdateTexture(texture, nullptr, job.rows.pixels, job.rows.pitch) != 0) {
        raster.error = SDL_GetError();
    }
    if (!raster.error.empty()) {
        ReportOnce(job.name, "cannot be drawn: " + raster.error);
        // The entry keeps its null texture, and the job's own texture is freed with the job.
        return;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    job.entry->texture = std::move(job.texture);
    job.entry->id = DrawCommand::NewTextureId();
    job.entry->opaque = raster.opaque;
    ++m_Made;
    m_Rasterized += raster.rasterized;
}

void SpriteTextureCache::ReportOnce(const std::string& name, const std::string& why) {
    // Only the first insertion of a name logs, so the same sprite failing at another size or for
    // another reason stays silent.
    if (m_Reported.insert(name).second) {
        Debug::Log("Sprite \"" + name + "\" " + why);
    }
}

}  // namespace engine
