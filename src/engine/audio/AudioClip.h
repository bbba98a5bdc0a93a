#pragma once

#include <memory>
#include <string>

#include "engine/assets/Asset.h"

namespace engine {

// A decoded sound. `name` is its resource name (the file name without folder or extension);
// `native` is the backend's decoded data, empty on a backend without sound.
class AudioClip : public Asset {
public:
    AudioClip(std::string name, std::shared_ptr<void> native)
        : name(std::move(name)), native(std::move(native)) {}

    std::string name;
    std::shared_ptr<void> native;
};

}  // namespace engine
