#pragma once

#include <string>

#include "engine/assets/Asset.h"

namespace engine {

// A text document: its whole text.
class TextAsset : public Asset {
public:
    explicit TextAsset(std::string text) : text(std::move(text)) {}
    std::string text;
};

}  // namespace engine
