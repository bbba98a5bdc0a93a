#pragma once

namespace engine {

// Anything Resources can load: a template, a text document, a sound, a sprite.
class Asset {
public:
    virtual ~Asset() = default;
};

}  // namespace engine
