#pragma once

#include "engine/assets/AssetFiles.h"

namespace engine {

// Asset files read through SDL's file streams (SDL_RWFromFile): plain files on a desktop, and on
// Android the assets packed inside the application package.
class SdlAssetFiles : public AssetFiles {
public:
    bool IsFile(const std::filesystem::path& file) override;
    AssetRead Read(const std::filesystem::path& file, size_t maxBytes) override;
};

}  // namespace engine
