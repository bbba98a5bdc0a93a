#include "engine/sdl/SpriteRasterizer.h"

#include <SDL_image.h>

#include <algorithm>
#include <future>
#include <optional>
#include <regex>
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

Rect ViewBox(const std::string& attributes, Vec2 natural) {
    static const std::regex viewBox(R"re(viewBox\s*=\s*["']\s*([-0-9.eE]+)[\s,]+([-0-9.eE]+))re"
                                    R"re([\s,]+([0-9.eE]+)[\s,]+([0-9.eE]+)\s*["'])re");
    std::smatch match;
    if (std::regex_search(attributes, match, viewBox)) {
        return {std::stof(match[1]), std::stof(match[2]), std::stof(match[3]), std::stof(match[4])};
    }
    return {0, 0, natural.x, natural.y};
}

std::optional<SvgParts> Split(const SpriteAsset& sprite) {
    const std::string& text = sprite.bytes;
    size_t start = text.find("<svg");
    size_t end = start == std::string::npos ? start : text.find('>', start);
    if (end == std::string::npos) {
        return std::nullopt;
    }
    start += 4;
    std::string attributes = text.substr(start, end - start);
    Rect viewBox = ViewBox(attributes, sprite.NaturalSize());
    static const std::regex sizing(
        R"re(\s(width|height|viewBox|preserveAspectRatio)\s*=\s*("[^"]*"|'[^']*'))re");
    return SvgParts{text.substr(0, start), std::regex_replace(attributes, sizing, ""),
                    text.substr(end), viewBox};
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
    if (width <= 0 || height <= 0) {
        SDL_SetError("sprite %s drawn at %dx%d", sprite.name.c_str(), width, height);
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
