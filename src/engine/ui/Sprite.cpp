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

}  // namespace engine
