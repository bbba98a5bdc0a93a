#include "engine/sdl/SpriteTextureCache.h"

#include <memory>
#include <optional>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/sdl/DrawCommand.h"
#include "engine/sdl/SpriteRasterizer.h"
#include "engine/services/Debug.h"
#include "engine/services/JobPool.h"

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

struct SpriteTextureCache::Making {
    Entry* entry = nullptr;
    std::string name;
    std::shared_ptr<SpriteAsset> sprite;
    TexturePtr texture;
    // Where the pixels go: the texture's memory, locked, or `buffer`.
    PixelRows rows;
    std::unique_ptr<unsigned char[]> buffer;
    // Read from the raster folder, or being drawn by the job pool.
    std::optional<Raster> kept;
    Job<Raster> drawing;

    Raster TakeRaster() { return kept ? std::move(*kept) : drawing.Take(); }
};

void SpriteTextureCache::MakeMissing(const std::vector<Request>& requests) {
    std::vector<Making> makings = MakingsFor(requests);
    // The frame's thread draws its share too, as it takes the results.
    for (Making* making : LoadKept(makings)) {
        making->drawing = JobPool::Submit(
            [sprite = making->sprite, rows = making->rows, &disk = std::as_const(m_Disk)] {
                return DrawPixels(sprite, rows, disk);
            });
    }
    for (Making& making : makings) {
        Finish(making);
    }
}

std::vector<SpriteTextureCache::Making*> SpriteTextureCache::LoadKept(
    std::vector<Making>& makings) {
    std::vector<Making*> undrawn;
    for (Making& making : makings) {
        Raster kept;
        if (m_Disk.Load(making.sprite->bytes, making.rows, kept.opaque)) {
            making.kept = std::move(kept);
        } else {
            undrawn.push_back(&making);
        }
    }
    return undrawn;
}

std::vector<SpriteTextureCache::Making> SpriteTextureCache::MakingsFor(
    const std::vector<Request>& requests) {
    std::vector<Making> makings;
    for (const Request& request : requests) {
        Key key{std::string(request.name), request.width, request.height};
        auto [at, added] = m_Entries.try_emplace(std::move(key));
        if (!added) {
            continue;
        }
        Making making;
        making.entry = &at->second;
        making.name = std::string(request.name);
        making.sprite = Resources::LoadSprite(making.name);
        if (!making.sprite) {
            ReportOnce(making.name, "not found");
        } else if (!OpenPixels(making, request.width, request.height)) {
            ReportOnce(making.name, std::string("cannot be drawn: ") + SDL_GetError());
        } else {
            makings.push_back(std::move(making));
        }
    }
    return makings;
}

bool SpriteTextureCache::OpenPixels(Making& making, int width, int height) {
    if (!SpriteRasterizer::Fits(*making.sprite, width, height)) {
        return false;
    }
    int access = m_InPlace ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    making.texture.reset(
        SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, access, width, height));
    if (!making.texture) {
        return false;
    }
    making.rows = {nullptr, width, height, width * 4};
    if (m_InPlace) {
        return SDL_LockTexture(making.texture.get(), nullptr, &making.rows.pixels,
                               &making.rows.pitch) == 0;
    }
    making.buffer.reset(new unsigned char[static_cast<size_t>(making.rows.pitch) * height]);
    making.rows.pixels = making.buffer.get();
    return true;
}

void SpriteTextureCache::Finish(Making& making) {
    Raster raster = making.TakeRaster();
    SDL_Texture* texture = making.texture.get();
    if (m_InPlace) {
        SDL_UnlockTexture(texture);
    } else if (raster.error.empty() &&
               SDL_UpdateTexture(texture, nullptr, making.rows.pixels, making.rows.pitch) != 0) {
        raster.error = SDL_GetError();
    }
    if (!raster.error.empty()) {
        ReportOnce(making.name, "cannot be drawn: " + raster.error);
        return;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    making.entry->texture = std::move(making.texture);
    making.entry->id = DrawCommand::NewTextureId();
    making.entry->opaque = raster.opaque;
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
