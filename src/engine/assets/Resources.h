#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetFiles.h"

namespace engine {

class AudioDevice;
class SpriteAsset;

// Assets by extension-less resource path under the asset root, each loaded once and kept:
// "Templates/..." .json as templates, other .json as text documents, .ogg/.wav as sounds,
// .svg/.png as sprites (sprites live under "Sprites/").
class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // The decoder for sounds; without one, sounds load as silent clips.
    static void SetAudioDevice(AudioDevice* device);
    // What every asset is read through, fonts and sounds included: plain files until a backend
    // sets its own; null sets plain files again. Forgets every loaded asset.
    static void SetFiles(std::unique_ptr<AssetFiles> files);
    static AssetFiles& Files();

    // The asset at `path`, or nothing when no file of a known kind is there.
    static std::shared_ptr<Asset> Load(const std::string& path);
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(Load(path));
    }
    // Loads each of `paths` as Load does, and keeps it; the sounds among them are decoded side by
    // side where the audio device can.
    static void LoadAll(const std::vector<std::string>& paths);
    // The asset at `path` read afresh and not kept: a document read once into records goes with
    // its last holder.
    static std::shared_ptr<Asset> LoadUnkept(const std::string& path);
    template <class T>
    static std::shared_ptr<T> LoadUnkept(const std::string& path) {
        return std::dynamic_pointer_cast<T>(LoadUnkept(path));
    }
    // The sprite named `name` ("Sprites/" + name); nothing, logged once naming the file, for a
    // file larger than SpriteAsset::kMaxFileBytes.
    static std::shared_ptr<SpriteAsset> LoadSprite(const std::string& name);

    // Forgets every loaded asset (a test that rewrites files, or a new root).
    static void ClearCache();
};

}  // namespace engine
