#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/sdl/SdlFree.h"
#include "engine/services/JobPool.h"

struct Mix_Chunk;
struct _Mix_Music;
using Mix_Music = _Mix_Music;

namespace engine {

// Sound output over SDL2_mixer: each audio source has a reserved channel of its own, one-shots
// play on any free channel that is not reserved. A short sound file read is decoded as a job of
// the pool at once, and its samples given to the mixer when it is first played; a long one (music)
// is never decoded whole: it streams through the mixer's music stream, decoded as it plays. No
// frame waits for a sound before it is heard, and a file that turns out not to decode says so
// when first played.
//
//   a clip played on a reserved channel    plays
//   short                                  on that channel, from its samples
//   long (kStreamedBytes or more)          as the one stream, in the channel's name: a second
//                                          long clip started on any channel replaces it
//   a one-shot, short or long              on a free channel, from its samples (a long one is
//                                          decoded whole then)
class SdlAudioDevice : public AudioDevice {
public:
    // The size from which a sound file is a long one, streamed: the game's music is 416 KB, its
    // longest effect 23 KB.
    static constexpr size_t kStreamedBytes = 128 * 1024;

    // Samples in the mixer's format, allocated by SDL so that a chunk can own them.
    struct MixSamples {
        std::unique_ptr<Uint8, SdlFree<SDL_free>> buffer;
        Uint32 bytes = 0;
    };
    // A clip's sound: its file's bytes and their samples on the way, until its chunk is made.
    class Sound {
    public:
        Sound(std::string path, std::shared_ptr<const std::string> bytes,
              Job<std::optional<MixSamples>> samples);
        ~Sound();
        Sound(const Sound&) = delete;
        Sound& operator=(const Sound&) = delete;

        // A long sound: it plays as a stream.
        bool streams() const;
        // The mixer's chunk, made now where it is not yet; null, said once, where the file does
        // not decode.
        Mix_Chunk* Chunk();
        // A long sound's stream, made now where it is not yet; null, said once, where the file
        // does not decode.
        Mix_Music* Music();

    private:
        std::string m_Path;
        std::shared_ptr<const std::string> m_Bytes;
        Job<std::optional<MixSamples>> m_Samples;
        Mix_Chunk* m_Chunk = nullptr;
        Mix_Music* m_Music = nullptr;
        bool m_bChunkMade = false;
        bool m_bMusicMade = false;
    };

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

    // The mixer's chunk of a clip this device decoded (Sound::Chunk); null for any other.
    static Mix_Chunk* ChunkOf(const AudioClip& clip);

private:
    // Over the mixer, opened.
    SdlAudioDevice();
    static Sound* SoundOf(const AudioClip& clip);
    void PlayStream(int channel, Sound& sound, float volume, bool loop);
    void StopStream();
    // The null device, saying why there is no sound.
    static std::unique_ptr<AudioDevice> Silent();
    void Regroup();

    int m_Reserved = 0;
    // The reserved channel the stream plays in the name of; -1 while none does.
    int m_StreamChannel = -1;
    bool m_bHeld = false;
};

}  // namespace engine
