#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;

// What the engine needs of a backend's sound output. Every call is safe without a sound device.
class AudioDevice {
public:
    // A sound file to decode: where it is, and the name its clip takes.
    struct SoundFile {
        std::string path;
        std::string name;
    };

    virtual ~AudioDevice() = default;

    // True when `bytes` begin as an Ogg or a WAV file does: what Decode takes for a sound.
    static bool IsSoundFile(std::string_view bytes) {
        std::string_view kind = bytes.substr(0, 4);
        return kind == "OggS" || kind == "RIFF";
    }

    // Decodes the sound file at `path` (OGG or WAV); nothing when it cannot be read or is no
    // sound by its first bytes. A backend may go on decoding it: a clip whose file turns out not
    // to decode plays nothing, and says so when first played.
    virtual std::shared_ptr<AudioClip> Decode(const std::string& path, const std::string& name) = 0;
    // Decodes each file as Decode does, side by side where the backend can; the clips in order.
    virtual std::vector<std::shared_ptr<AudioClip>> DecodeAll(const std::vector<SoundFile>& files) {
        std::vector<std::shared_ptr<AudioClip>> clips;
        for (const SoundFile& file : files) {
            clips.push_back(Decode(file.path, file.name));
        }
        return clips;
    }
    // A channel kept for one audio source, numbered from 0 in the order they were asked for.
    virtual int ReserveChannel() = 0;
    // Starts `clip` on a reserved channel, replacing what it played; `loop` repeats it until Stop.
    virtual void Play(int channel, const AudioClip& clip, float volume, bool loop) = 0;
    // Silences the channel; nothing when it is not playing.
    virtual void Stop(int channel) = 0;
    // The channel's volume from 0 (silent) to 1 (full), also for what it plays now.
    virtual void SetVolume(int channel, float volume) = 0;
    // True while the channel sounds or is held; a clip that does not loop ends by itself.
    virtual bool IsPlaying(int channel) const = 0;
    // Plays the clip once on any free channel; nothing when every channel is busy, or while held.
    virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
    // Holds every channel where it is until ResumeAll; a clip played meanwhile starts held.
    virtual void PauseAll() = 0;
    // Lets the held channels go on from where they were; nothing when nothing is held.
    virtual void ResumeAll() = 0;
};

}  // namespace engine
