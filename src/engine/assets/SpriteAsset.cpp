#include "engine/assets/SpriteAsset.h"

#include <algorithm>

#include "engine/core/NumberText.h"

namespace engine {

namespace {
constexpr std::string_view kSpaces = " \t\r\n";

std::string_view Trimmed(std::string_view text) {
    size_t first = text.find_first_not_of(kSpaces);
    // Blank text ends here, so the search from the back below is sure to find a character.
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

// A number as an SVG writes it; nothing for text that is not one number or that no float holds
// ("....", "1e99", fifty nines).
std::optional<float> Number(std::string_view text) {
    return NumberText::WholeFloat(text);
}

// A width or height: a number of pixels, "px" or not.
std::optional<float> Length(std::string_view value) {
    // Trimmed twice to allow a space before the unit: " 12 px " becomes "12 px", then "12 ", then
    // "12". Units such as "50%" or "2em" fail in Number, which sends SvgSize on to the viewBox.
    value = Trimmed(value);
    if (value.ends_with("px")) {
        value = Trimmed(value.substr(0, value.size() - 2));
    }
    auto length = Number(value);
    if (!length || *length < 0) {
        return std::nullopt;
    }
    return length;
}

std::optional<std::string_view> Find(const std::vector<SpriteAsset::SvgAttribute>& attributes,
                                     std::string_view name) {
    for (const auto& attribute : attributes) {
        if (attribute.name == name) {
            return attribute.value;
        }
    }
    return std::nullopt;
}

std::optional<Vec2> SvgSize(const std::string& text) {
    auto start = text.find("<svg");
    if (start == std::string::npos) {
        return std::nullopt;
    }
    start += 4;
    auto end = text.find('>', start);
    auto attributes = SpriteAsset::SvgAttributes(
        std::string_view(text).substr(start, end == std::string::npos ? end : end - start));
    auto width = Find(attributes, "width");
    auto height = Find(attributes, "height");
    // Both must be readable; one alone is not combined with the viewBox.
    if (width && height) {
        auto w = Length(*width);
        auto h = Length(*height);
        if (w && h) {
            return Vec2{*w, *h};
        }
    }
    if (auto viewBox = Find(attributes, "viewBox")) {
        if (auto box = SpriteAsset::ViewBox(*viewBox)) {
            return Vec2{box->w, box->h};
        }
    }
    return std::nullopt;
}

std::optional<Vec2> PngSize(const std::string& bytes) {
    static const std::string signature = "\x89PNG\r\n\x1a\n";
    // 24 bytes is the least that holds both fields: the height takes bytes 20 to 23.
    if (bytes.size() < 24 || bytes.compare(0, signature.size(), signature) != 0) {
        return std::nullopt;
    }
    auto be32 = [&](size_t at) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i) {
            // Most significant byte first: 00 00 01 2C gives 300. The cast stops bytes above 127
            // from being sign-extended.
            value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        }
        return static_cast<float>(value);
    };
    return Vec2{be32(16), be32(20)};
}
}  // namespace

std::shared_ptr<SpriteAsset> SpriteAsset::FromBytes(std::string name, std::string bytes,
                                                    bool isSvg) {
    auto size = isSvg ? SvgSize(bytes) : PngSize(bytes);
    if (!size) {
        return nullptr;
    }
    return std::make_shared<SpriteAsset>(std::move(name), std::move(bytes), isSvg, *size);
}

std::vector<SpriteAsset::SvgAttribute> SpriteAsset::SvgAttributes(std::string_view tag) {
    std::vector<SvgAttribute> attributes;
    size_t at = tag.find_first_not_of(kSpaces);
    while (at != std::string_view::npos && tag[at] != '/') {
        size_t equals = tag.find('=', at);
        size_t open =
            equals == std::string_view::npos ? equals : tag.find_first_not_of(kSpaces, equals + 1);
        if (open == std::string_view::npos || (tag[open] != '"' && tag[open] != '\'')) {
            break;
        }
        // Closed by the same quote that opened it, so the other kind may stand inside the value.
        size_t close = tag.find(tag[open], open + 1);
        if (close == std::string_view::npos) {
            break;
        }
        // For the tag text ' width="10"' the name starts at 1, '=' is at 6 and the quotes are at 7
        // and 10, so the range is [1, 11). The name is trimmed because spaces may stand before the
        // '='.
        attributes.push_back({Trimmed(tag.substr(at, equals - at)),
                              tag.substr(open + 1, close - open - 1), at, close + 1});
        at = tag.find_first_not_of(kSpaces, close + 1);
    }
    return attributes;
}

std::optional<Rect> SpriteAsset::ViewBox(std::string_view value) {
    float numbers[4];
    size_t at = 0;
    for (float& number : numbers) {
        size_t start = value.find_first_not_of(" \t\r\n,", at);
        if (start == std::string_view::npos) {
            return std::nullopt;
        }
        // A number that runs to the end of the text has no separator after it; the min turns "not
        // found" into the size, which substr accepts.
        at = std::min(value.find_first_of(" \t\r\n,", start), value.size());
        auto read = Number(value.substr(start, at - start));
        if (!read) {
            return std::nullopt;
        }
        number = *read;
    }
    // Only spaces may follow the fourth number: "0 0 24 24 5" is refused, and so is a trailing
    // comma.
    if (!Trimmed(value.substr(at)).empty() || numbers[2] < 0 || numbers[3] < 0) {
        return std::nullopt;
    }
    return Rect{numbers[0], numbers[1], numbers[2], numbers[3]};
}

}  // namespace engine
