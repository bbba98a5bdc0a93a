#pragma once

#include <memory>
#include <string>

#include "app/Singleton.h"

namespace engine {
class Asset;
}

// Loads one asset by folder and name, and logs the ones that are missing.
class ResourceLoader : public Singleton<ResourceLoader> {
public:
    // The asset at `path` + "/" + `id`, or nothing (logged).
    std::shared_ptr<engine::Asset> LoadObject(const std::string& id, const std::string& path);
};
