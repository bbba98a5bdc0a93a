#include "engine/sdl/SpriteRasterizer.h"

#include <SDL_image.h>

#include <algorithm>
#include <future>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/assets/SpriteAsset.h"

namespace engine {

namespace {
// Bands are worth their thread only this tall and for pictures this large.
constexpr int kMinBandRows = 32;
constexpr int kMinBandedPixels = 128 * 128;

// An SVG split around its outer <svg> tag, with the tag's own sizing taken out.
struct SvgParts {
    std::string head;  // up to and including "<svg"
    std::string attributes;
    std::string tail;  // from the tag's closing '>'
    Rect viewBox;
};

bool IsSizing(std::string_view attribute) {
    return attribute == "width" || attribute == "height" || attribute == "viewBox" ||
           attribute == "preserveAspectRatio";
}

std::optional<SvgParts> Split(const SpriteAsset& sprite) {
    const std::string& text = sprite.bytes;
    size_t start = text.find("<svg");
    size_t end = start == std::string::npos ? start : text.find('>', start);
    if (end == std::string::npos) {
        return std::nullopt;
    }
    start += 4;
    std::string_view tag = std::string_view(text).substr(start, end - start);
    Vec2 natural = sprite.NaturalSize();
    SvgParts parts{text.substr(0, start), {}, text.substr(end), {0, 0, natural.x, natural.y}};
    size_t kept = 0;
    for (const auto& attribute : SpriteAsset::SvgAttributes(tag)) {
        if (!IsSizing(attribute.name)) {
            continue;
        }
        if (attribute.name == "viewBox") {
            parts.viewBox = SpriteAsset::ViewBox(attribute.value).value_or(parts.viewBox);
        }
        parts.attributes += tag.substr(kept, attribute.begin - kept);
        kept = attribute.end;
    }
    parts.attributes += tag.substr(kept);
    return parts;
}

// Rows [top, bottom) of the picture stretched to width x height: the view box narrowed to those
// rows, drawn at that size (the rasterizer alone would keep the file's aspect ratio).
SurfacePtr RasterizeRows(const SvgParts& svg, int width, int height, int top, int bottom) {
    const Rect& box = svg.viewBox;
    float unitsPerRow = box.h / static_cast<float>(height);
    std::string sizing = " width=\"" + std::to_string(width) + "\" height=\"" +
                         std::to_string(bottom - top) + "\" viewBox=\"" + std::to_string(box.x) +
                         " " + std::to_string(box.y + unitsPerRow * static_cast<float>(top)) + " " +
                         std::to_string(box.w) + " " +
                         std::to_string(unitsPerRow * static_cast<float>(bottom - top)) +
                         "\" preserveAspectRatio=\"none\"";
    std::string text = svg.head + sizing + svg.attributes + svg.tail;
    SDL_RWops* source = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SurfacePtr rows(IMG_LoadSizedSVG_RW(source, width, bottom - top));
    SDL_RWclose(source);
    return rows;
}

int BandCount(int width, int height, int maxBands) {
    if (width * height < kMinBandedPixels) {
        return 1;
    }
    int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return std::clamp(std::min({threads, height / kMinBandRows, maxBands}), 1,
                      SpriteRasterizer::kMaxBands);
}

SurfacePtr Argb(int width, int height) {
    return SurfacePtr(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
}
}  // namespace

SurfacePtr SpriteRasterizer::Rasterize(const SpriteAsset& sprite, int width, int height,
                                       int maxBands) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        SDL_SetError("sprite %s drawn at %dx%d, outside 1 to %d pixels a side", sprite.name.c_str(),
                     width, height, kMaxSide);
        return nullptr;
    }
    return sprite.isSvg ? RasterizeSvg(sprite, width, height, maxBands)
                        : RasterizePng(sprite, width, height);
}

SurfacePtr SpriteRasterizer::RasterizeSvg(const SpriteAsset& sprite, int width, int height,
                                          int maxBands) {
    auto svg = Split(sprite);
    if (!svg) {
        SDL_SetError("sprite %s has no <svg> element", sprite.name.c_str());
        return nullptr;
    }
    int bands = BandCount(width, height, maxBands);
    std::vector<std::future<SurfacePtr>> parts;
    for (int band = 0; band < bands; ++band) {
        int top = height * band / bands;
        int bottom = height * (band + 1) / bands;
        parts.push_back(std::async(bands > 1 ? std::launch::async : std::launch::deferred,
                                   RasterizeRows, std::cref(*svg), width, height, top, bottom));
    }
    SurfacePtr whole = Argb(width, height);
    for (int band = 0; band < bands && whole; ++band) {
        SurfacePtr rows = parts[static_cast<size_t>(band)].get();
        SDL_Rect at{0, height * band / bands, width, 0};
        if (!rows || SDL_SetSurfaceBlendMode(rows.get(), SDL_BLENDMODE_NONE) != 0 ||
            SDL_BlitSurface(rows.get(), nullptr, whole.get(), &at) != 0) {
            whole.reset();
        }
    }
    return whole;
}

SurfacePtr SpriteRasterizer::RasterizePng(const SpriteAsset& sprite, int width, int height) {
    // A PNG decodes whole at its stored size, whatever size it is drawn at.
    Vec2 stored = sprite.NaturalSize();
    if (stored.x > kMaxSide || stored.y > kMaxSide) {
        SDL_SetError("sprite %s is stored at %.0fx%.0f, more than %d pixels a side",
                     sprite.name.c_str(), static_cast<double>(stored.x),
                     static_cast<double>(stored.y), kMaxSide);
        return nullptr;
    }
    SDL_RWops* source =
        SDL_RWFromConstMem(sprite.bytes.data(), static_cast<int>(sprite.bytes.size()));
    SurfacePtr loaded(IMG_Load_RW(source, 1));
    if (!loaded) {
        return nullptr;
    }
    SurfacePtr natural(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!natural || (natural->w == width && natural->h == height)) {
        return natural;
    }
    SurfacePtr sized = Argb(width, height);
    if (sized && SDL_SoftStretchLinear(natural.get(), nullptr, sized.get(), nullptr) != 0) {
        return nullptr;
    }
    return sized;
}

}  // namespace engine
