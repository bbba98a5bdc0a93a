#pragma once

#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

namespace engine {

// A sprite file: its bytes (SVG text or PNG data) and the size it is meant to be drawn at.
class SpriteAsset : public Asset {
public:
    SpriteAsset(std::string name, std::string bytes, bool isSvg, Vec2 naturalSize)
        : name(std::move(name)),
          bytes(std::move(bytes)),
          isSvg(isSvg),
          m_NaturalSize(naturalSize) {}

    // From a file's bytes; the size is read from the SVG's width and height (or its viewBox) or
    // from the PNG header. Nothing when neither can be read.
    static std::shared_ptr<SpriteAsset> FromBytes(std::string name, std::string bytes, bool isSvg);

    Vec2 NaturalSize() const { return m_NaturalSize; }

    std::string name;
    std::string bytes;
    bool isSvg;

private:
    Vec2 m_NaturalSize;
};

}  // namespace engine
