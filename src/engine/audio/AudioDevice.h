#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioClip;

// What the engine needs of a backend's sound output. Every call is safe without a sound device.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Decodes the sound file at `path` (OGG or WAV); nothing when it cannot be read.
    virtual std::shared_ptr<AudioClip> Decode(const std::string& path, const std::string& name) = 0;
    // A channel kept for one audio source.
    virtual int ReserveChannel() = 0;
    virtual void Play(int channel, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual bool IsPlaying(int channel) const = 0;
    // Plays the clip once on any free channel.
    virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
};

}  // namespace engine
