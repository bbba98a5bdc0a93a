#include "engine/sdl/SpriteRasterizer.h"

#include <SDL_image.h>

#include <atomic>
#include <optional>
#include <string_view>

#include "engine/assets/SpriteAsset.h"

namespace engine {

namespace {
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

// Copies the outer tag's attributes except the sizing ones. From a tag with id, width and fill,
// the text before width and the text after it are kept, so id and fill survive. Returns nothing
// when no "<svg" or no closing '>' is found.
std::optional<SvgParts> Split(const SpriteAsset& sprite) {
    const std::string& text = sprite.bytes;
    size_t start = text.find("<svg");
    // A failed first search is passed along as npos, so the single check below covers both.
    size_t end = start == std::string::npos ? start : text.find('>', start);
    if (end == std::string::npos) {
        return std::nullopt;
    }
    // Skips the four characters of "<svg", so that head ends with them and new attributes can
    // follow directly.
    start += 4;
    std::string_view tag = std::string_view(text).substr(start, end - start);
    Vec2 natural = sprite.NaturalSize();
    // The natural size serves as the view box unless the tag has a readable one of its own.
    SvgParts parts{text.substr(0, start), {}, text.substr(end), {0, 0, natural.x, natural.y}};
    // Where the text not yet copied begins; this relies on the attributes coming in the order they
    // stand in the tag.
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

// Atomic because sprites are rasterized on several threads at once.
std::atomic<uint64_t> g_SvgParses{0};

// The picture stretched to width x height: the sizing attributes replaced (the rasterizer alone
// would keep the file's aspect ratio).
SurfacePtr Stretched(const SvgParts& svg, int width, int height) {
    const Rect& box = svg.viewBox;
    std::string sizing = " width=\"" + std::to_string(width) + "\" height=\"" +
                         std::to_string(height) + "\" viewBox=\"" + std::to_string(box.x) + " " +
                         std::to_string(box.y) + " " + std::to_string(box.w) + " " +
                         std::to_string(box.h) + "\" preserveAspectRatio=\"none\"";
    std::string text = svg.head + sizing + svg.attributes + svg.tail;
    SDL_RWops* source = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    ++g_SvgParses;
    SurfacePtr pixels(IMG_LoadSizedSVG_RW(source, width, height));
    SDL_RWclose(source);
    return pixels;
}

SurfacePtr Argb(int width, int height) {
    return SurfacePtr(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
}
}  // namespace

bool SpriteRasterizer::Fits(const SpriteAsset& sprite, int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        SDL_SetError("sprite %s drawn at %dx%d, outside 1 to %d pixels a side", sprite.name.c_str(),
                     width, height, kMaxSide);
        return false;
    }
    return true;
}

SurfacePtr SpriteRasterizer::Rasterize(const SpriteAsset& sprite, int width, int height) {
    if (!Fits(sprite, width, height)) {
        return nullptr;
    }
    return sprite.isSvg ? RasterizeSvg(sprite, width, height) : RasterizePng(sprite, width, height);
}

uint64_t SpriteRasterizer::svgParses() {
    return g_SvgParses;
}

SurfacePtr SpriteRasterizer::RasterizeSvg(const SpriteAsset& sprite, int width, int height) {
    auto svg = Split(sprite);
    if (!svg) {
        SDL_SetError("sprite %s has no <svg> element", sprite.name.c_str());
        return nullptr;
    }
    SurfacePtr drawn = Stretched(*svg, width, height);
    // SDL_image hands back RGBA, its size rounded up: copied into ARGB at exactly the size asked.
    SurfacePtr whole = drawn ? Argb(width, height) : nullptr;
    // Blending is off so that color and alpha are copied as they are; blended onto the empty
    // surface, translucent pixels would darken. Rows and columns beyond the requested size are
    // clipped by the blit.
    if (whole && (SDL_SetSurfaceBlendMode(drawn.get(), SDL_BLENDMODE_NONE) != 0 ||
                  SDL_BlitSurface(drawn.get(), nullptr, whole.get(), nullptr) != 0)) {
        whole.reset();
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
