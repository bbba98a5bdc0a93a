#pragma once

#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Sound output that makes no sound: it checks the clips it decodes and tracks which looping
// channels play, and whether they are held, so the game behaves as it would with a device.
class NullAudioDevice : public AudioDevice {
public:
    std::shared_ptr<AudioClip> Decode(const std::string& path, const std::string& name) override;
    int ReserveChannel() override;
    void Play(int channel, const AudioClip& clip, float volume, bool loop) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    bool IsPlaying(int channel) const override;
    void PlayOneShot(const AudioClip& clip, float volume) override;
    void PauseAll() override { m_bHeld = true; }
    void ResumeAll() override { m_bHeld = false; }

    bool isHeld() const { return m_bHeld; }

private:
    std::vector<bool> m_Playing;
    bool m_bHeld = false;
};

}  // namespace engine
