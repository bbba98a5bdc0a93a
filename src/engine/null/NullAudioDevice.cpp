#include "engine/null/NullAudioDevice.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"

namespace engine {

std::shared_ptr<AudioClip> NullAudioDevice::Decode(const std::string& path,
                                                   const std::string& name) {
    // Through the asset files like every asset, so a silent run of a packed game finds its sounds.
    AssetRead read = Resources::Files().Read(path, AssetFiles::kAnySize);
    if (!read.read() || !IsSoundFile(read.bytes)) {
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, nullptr);
}

int NullAudioDevice::ReserveChannel() {
    m_Playing.push_back(false);
    return static_cast<int>(m_Playing.size()) - 1;
}

void NullAudioDevice::Play(int channel, const AudioClip&, float, bool loop) {
    // Without a device a clip that does not loop is over as soon as it starts.
    m_Playing.at(static_cast<size_t>(channel)) = loop;
}

void NullAudioDevice::Stop(int channel) {
    m_Playing.at(static_cast<size_t>(channel)) = false;
}

void NullAudioDevice::SetVolume(int, float) {}

bool NullAudioDevice::IsPlaying(int channel) const {
    return m_Playing.at(static_cast<size_t>(channel));
}

void NullAudioDevice::PlayOneShot(const AudioClip&, float) {}

}  // namespace engine
