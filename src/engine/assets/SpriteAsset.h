#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

namespace engine {

// A sprite file: its bytes (SVG text or PNG data) and the size it is meant to be drawn at.
class SpriteAsset : public Asset {
public:
    // Far above any sprite the game ships (the largest is 12 KB); a bigger file is refused
    // unread, as a hundred-megabyte picture would take gigabytes and seconds to draw.
    static constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;

    // One attribute of an <svg> tag: its name, its value without the quotes, and where the whole
    // name="value" lies in the tag, [begin, end).
    struct SvgAttribute {
        std::string_view name;
        std::string_view value;
        size_t begin = 0;
        size_t end = 0;
    };

    SpriteAsset(std::string name, std::string bytes, bool isSvg, Vec2 naturalSize)
        : name(std::move(name)),
          bytes(std::move(bytes)),
          isSvg(isSvg),
          m_NaturalSize(naturalSize) {}

    // From a file's bytes; the size is read from the SVG's width and height (or its viewBox) or
    // from the PNG header. Nothing when neither can be read.
    static std::shared_ptr<SpriteAsset> FromBytes(std::string name, std::string bytes, bool isSvg);

    // The attributes of the text between "<svg" and its '>', in order, up to the first that is not
    // name="value" or name='value'. Read by hand: a regular expression recurses once per
    // character, and one long attribute would take the stack.
    static std::vector<SvgAttribute> SvgAttributes(std::string_view tag);
    // A viewBox value, "x y w h" split by spaces or commas; nothing when a number cannot be read
    // or no float holds it, or when the width or height is negative (an error in SVG itself).
    static std::optional<Rect> ViewBox(std::string_view value);

    Vec2 NaturalSize() const { return m_NaturalSize; }

    std::string name;
    std::string bytes;
    bool isSvg;

private:
    Vec2 m_NaturalSize;
};

}  // namespace engine
