/*
 * Joins folder and name with a slash, so "Sounds" and "click" load "Sounds/click", and logs that
 * full path when nothing comes back.
 */
#include "app/ResourceLoader.h"

#include "engine/assets/Resources.h"
#include "engine/services/Debug.h"

std::shared_ptr<engine::Asset> ResourceLoader::LoadObject(const std::string& id,
                                                          const std::string& path) {
    std::string fullPath = path + "/" + id;
    auto asset = engine::Resources::Load(fullPath);
    if (!asset) {
        engine::Debug::Log("ResourceLoader load object fail. Path: " + fullPath);
    }
    return asset;
}
