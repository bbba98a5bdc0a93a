#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/null/NullAudioDevice.h"

namespace engine {

struct SdlMixer;

// Sound output over SDL2_mixer: each audio source has a reserved channel of its own, one-shots
// play on any free channel that is not reserved. Without a sound device (or when asked for none)
// it runs silently through a NullAudioDevice, so the game behaves the same. The mixer library is
// loaded when a device first opens, so a silent run never loads it or its codecs.
class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int kOneShotChannels = 32;

    // Opens the sound device unless `silent`; a device that cannot open (or a mixer library that
    // cannot be loaded) is logged once.
    explicit SdlAudioDevice(bool silent);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool isOpen() const { return m_Mix != nullptr; }

    std::shared_ptr<AudioClip> Decode(const std::string& path, const std::string& name) override;
    std::vector<std::shared_ptr<AudioClip>> DecodeAll(const std::vector<SoundFile>& files) override;
    int ReserveChannel() override;
    void Play(int channel, const AudioClip& clip, float volume, bool loop) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    bool IsPlaying(int channel) const override;
    void PlayOneShot(const AudioClip& clip, float volume) override;
    void PauseAll() override;
    void ResumeAll() override;

private:
    bool Open();
    void Regroup();

    const SdlMixer* m_Mix = nullptr;  // set while the device is open
    int m_Reserved = 0;
    bool m_bHeld = false;
    NullAudioDevice m_Silent;
};

}  // namespace engine
