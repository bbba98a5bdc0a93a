/*
 * Sizes a widget to its picture, and tells whether a full-bleed picture has both a name and a box
 * that can be grown.
 */
#include "engine/ui/Sprite.h"

#include "engine/assets/Resources.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/core/Transform.h"

namespace engine {

void Sprite::MakePixelPerfect() {
    if (auto sprite = Resources::LoadSprite(spriteName)) {
        transform().size = sprite->NaturalSize();
    }
}

bool Sprite::CoversWindow() const {
    Rect box = transform().WorldRect();
    return fullBleed && !spriteName.empty() && box.w > 0 && box.h > 0;
}

}  // namespace engine
