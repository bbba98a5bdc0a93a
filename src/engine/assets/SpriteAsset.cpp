#include "engine/assets/SpriteAsset.h"

#include <optional>
#include <regex>

namespace engine {

namespace {
std::optional<float> SvgAttribute(const std::string& svgTag, const char* name) {
    std::regex pattern(std::string("\\s") + name + "\\s*=\\s*[\"']\\s*([0-9.]+)\\s*(px)?\\s*[\"']");
    std::smatch match;
    if (std::regex_search(svgTag, match, pattern)) {
        return std::stof(match[1]);
    }
    return std::nullopt;
}

std::optional<Vec2> SvgSize(const std::string& text) {
    auto start = text.find("<svg");
    if (start == std::string::npos) {
        return std::nullopt;
    }
    auto end = text.find('>', start);
    std::string tag =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    auto width = SvgAttribute(tag, "width");
    auto height = SvgAttribute(tag, "height");
    if (width && height) {
        return Vec2{*width, *height};
    }
    static const std::regex viewBox(
        R"re(viewBox\s*=\s*["']\s*[-0-9.]+[\s,]+[-0-9.]+[\s,]+([0-9.]+)[\s,]+([0-9.]+)\s*["'])re");
    std::smatch match;
    if (std::regex_search(tag, match, viewBox)) {
        return Vec2{std::stof(match[1]), std::stof(match[2])};
    }
    return std::nullopt;
}

std::optional<Vec2> PngSize(const std::string& bytes) {
    static const std::string signature = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 24 || bytes.compare(0, signature.size(), signature) != 0) {
        return std::nullopt;
    }
    auto be32 = [&](size_t at) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i) {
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

}  // namespace engine
