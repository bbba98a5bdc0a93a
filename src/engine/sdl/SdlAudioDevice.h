#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/null/NullAudioDevice.h"

namespace engine {

// Sound output over SDL2_mixer: each audio source has a reserved channel of its own, one-shots
// play on any free channel that is not reserved. Without a sound device (or when asked for none)
// it runs silently through a NullAudioDevice, so the game behaves the same.
class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int kOneShotChannels = 32;

    // Opens the sound device unless `silent`; a device that cannot open is logged once.
    explicit SdlAudioDevice(bool silent);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool isOpen() const { return m_bOpen; }

    std::shared_ptr<AudioClip> Decode(const std::string& path, const std::string& name) override;
    int ReserveChannel() override;
    void Play(int channel, const AudioClip& clip, float volume, bool loop) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    bool IsPlaying(int channel) const override;
    void PlayOneShot(const AudioClip& clip, float volume) override;

private:
    bool Open();
    void Regroup();

    bool m_bOpen = false;
    int m_Reserved = 0;
    NullAudioDevice m_Silent;
};

}  // namespace engine
