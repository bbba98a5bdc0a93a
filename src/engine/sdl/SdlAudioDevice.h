#pragma once

#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Sound output over SDL2_mixer: each audio source has a reserved channel of its own, one-shots
// play on any free channel that is not reserved.
class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int kOneShotChannels = 32;
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kChunkFrames = 1024;

    // The sound device, unless `silent`; where none opens (logged once) or none is asked for, a
    // NullAudioDevice, so that the game behaves the same without a sound.
    static std::unique_ptr<AudioDevice> Open(bool silent);

    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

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
    // Over the mixer, opened.
    SdlAudioDevice();
    // The null device, saying why there is no sound.
    static std::unique_ptr<AudioDevice> Silent();
    void Regroup();

    int m_Reserved = 0;
    bool m_bHeld = false;
};

}  // namespace engine
