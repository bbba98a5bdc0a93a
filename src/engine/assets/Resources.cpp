#include "engine/assets/Resources.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "engine/assets/SpriteAsset.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateReader.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/null/PlainAssetFiles.h"
#include "engine/services/Debug.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
fs::path g_Root = "assets";
// Not owned: the device must stay alive until SetAudioDevice names another or null.
AudioDevice* g_Audio = nullptr;
// Misses are kept too: a per-frame lookup of a missing sprite must not touch the disk again.
std::unordered_map<std::string, std::shared_ptr<Asset>> g_Cache;

// Built on first use, so it is ready even for a call made while other static objects are being set
// up.
std::unique_ptr<AssetFiles>& FilesSlot() {
    static std::unique_ptr<AssetFiles> files = std::make_unique<PlainAssetFiles>();
    return files;
}

std::optional<fs::path> Existing(const std::string& path, const char* extension) {
    // The extension is appended, not replaced, so a dot in the name survives: "Sprites/a.b" with
    // ".png" becomes "Sprites/a.b.png".
    fs::path file = g_Root / (path + extension);
    if (Resources::Files().IsFile(file)) {
        return file;
    }
    return std::nullopt;
}

std::string LastPart(const std::string& path) {
    return fs::path(path).filename().string();
}

// A template is read and built; any other document is kept as its text.
std::shared_ptr<Asset> LoadJson(const std::string& path, const fs::path& file) {
    AssetRead read = Resources::Files().Read(file, AssetFiles::kAnySize);
    if (!read.read()) {
        return nullptr;
    }
    if (path.starts_with("Templates/")) {
        return TemplateReader::Read(read.bytes, file.string());
    }
    return std::make_shared<TextAsset>(std::move(read));
}

std::shared_ptr<Asset> LoadSound(const std::string& path, const fs::path& file) {
    if (g_Audio) {
        return g_Audio->Decode(file.string(), LastPart(path));
    }
    return std::make_shared<AudioClip>(LastPart(path), nullptr);
}

// A file past the limit is left unread; misses are cached, so this logs once per file.
std::shared_ptr<Asset> LoadSpriteFile(const std::string& path, const fs::path& file, bool isSvg) {
    AssetRead read = Resources::Files().Read(file, SpriteAsset::kMaxFileBytes);
    if (read.outcome == AssetRead::Outcome::TooLarge) {
        Debug::Log("Sprite file " + file.string() + ": " + std::to_string(read.size) +
                   " bytes, more than the " + std::to_string(SpriteAsset::kMaxFileBytes) +
                   " a sprite may have");
    }
    if (!read.read()) {
        return nullptr;
    }
    return SpriteAsset::FromBytes(LastPart(path), std::move(read.bytes), isSvg);
}

// The sound file at `path`, unless a document comes first there.
std::optional<fs::path> SoundAt(const std::string& path) {
    if (Existing(path, ".json")) {
        return std::nullopt;
    }
    for (const char* extension : {".ogg", ".wav"}) {
        if (auto file = Existing(path, extension)) {
            return file;
        }
    }
    return std::nullopt;
}

std::shared_ptr<Asset> LoadUncached(const std::string& path) {
    if (auto file = Existing(path, ".json")) {
        return LoadJson(path, *file);
    }
    if (auto file = SoundAt(path)) {
        return LoadSound(path, *file);
    }
    if (auto file = Existing(path, ".svg")) {
        return LoadSpriteFile(path, *file, true);
    }
    if (auto file = Existing(path, ".png")) {
        return LoadSpriteFile(path, *file, false);
    }
    return nullptr;
}
}  // namespace

void Resources::SetRoot(fs::path root) {
    g_Root = std::move(root);
    // Keys do not hold the root, so an old entry would otherwise answer for the new root's file.
    g_Cache.clear();
}

const fs::path& Resources::Root() {
    return g_Root;
}

void Resources::SetAudioDevice(AudioDevice* device) {
    if (device != g_Audio) {
        g_Audio = device;
        g_Cache.clear();  // clips decoded by another device are of no use to this one
    }
}

std::shared_ptr<Asset> Resources::Load(const std::string& path) {
    auto found = g_Cache.find(path);
    if (found != g_Cache.end()) {
        return found->second;
    }
    auto asset = LoadUncached(path);
    g_Cache.emplace(path, asset);
    return asset;
}

void Resources::LoadAll(const std::vector<std::string>& paths) {
    std::vector<std::string> sounds;
    std::vector<AudioDevice::SoundFile> files;
    for (const std::string& path : paths) {
        auto file = g_Audio && !g_Cache.contains(path) ? SoundAt(path) : std::nullopt;
        if (!file) {
            Load(path);
        } else if (std::find(sounds.begin(), sounds.end(), path) == sounds.end()) {
            sounds.push_back(path);
            files.push_back({file->string(), LastPart(path)});
        }
    }
    if (files.empty()) {
        return;
    }
    std::vector<std::shared_ptr<AudioClip>> clips = g_Audio->DecodeAll(files);
    for (size_t i = 0; i < sounds.size(); ++i) {
        g_Cache.emplace(sounds[i], clips.at(i));
    }
}

std::shared_ptr<Asset> Resources::LoadUnkept(const std::string& path) {
    return LoadUncached(path);
}

std::shared_ptr<SpriteAsset> Resources::LoadSprite(const std::string& name) {
    return Load<SpriteAsset>("Sprites/" + name);
}

void Resources::SetFiles(std::unique_ptr<AssetFiles> files) {
    // The old backend is destroyed here, so a reference taken from Files() must not be kept across
    // this call.
    FilesSlot() = files ? std::move(files) : std::make_unique<PlainAssetFiles>();
    g_Cache.clear();
}

AssetFiles& Resources::Files() {
    return *FilesSlot();
}

void Resources::ClearCache() {
    g_Cache.clear();
}

}  // namespace engine
