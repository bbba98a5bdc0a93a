#include "engine/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <span>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/null/NullAudioDevice.h"
#include "engine/sdl/OggDecoder.h"
#include "engine/sdl/SdlFree.h"
#include "engine/services/Debug.h"
#include "engine/services/JobPool.h"

namespace engine {

namespace {
// The tag of the channels one-shots may take: every channel not reserved.
constexpr int kOneShotTag = 1;

int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The format the mixer plays.
struct MixFormat {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
};

using MixSamples = SdlAudioDevice::MixSamples;

// An Ogg Vorbis sound decoded by OggDecoder and converted to `mixer`'s format; nothing when it
// cannot be. Safe on any thread.
std::optional<MixSamples> DecodeOgg(const MixFormat& mixer, std::span<const unsigned char> bytes) {
    SDL_AudioCVT cvt{};
    MixSamples samples;
    auto room = [&](const OggDecoder::Format& ogg) -> std::span<int16_t> {
        size_t size = ogg.samples() * sizeof(int16_t);
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(ogg.channels), ogg.rate,
                              mixer.format, static_cast<Uint8>(mixer.channels), mixer.rate) < 0 ||
            size > static_cast<size_t>(std::numeric_limits<int>::max() / cvt.len_mult)) {
            return {};
        }
        samples.buffer.reset(
            static_cast<Uint8*>(SDL_malloc(size * static_cast<size_t>(cvt.len_mult))));
        if (!samples.buffer) {
            return {};
        }
        cvt.buf = samples.buffer.get();
        cvt.len = static_cast<int>(size);
        return {reinterpret_cast<int16_t*>(cvt.buf), ogg.samples()};
    };
    std::string error;
    if (!OggDecoder::Decode(bytes, room, error) || (cvt.needed && SDL_ConvertAudio(&cvt) != 0)) {
        return std::nullopt;
    }
    samples.bytes = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);
    return samples;
}

// The samples of an Ogg Vorbis sound, decoded as a job of the pool; none for a WAV, which the
// mixer decodes itself. The job holds the bytes it reads, however soon the clip goes.
Job<std::optional<MixSamples>> DecodeOutsideTheMixer(
    const MixFormat& mixer, const std::shared_ptr<const std::string>& bytes) {
    std::span<const unsigned char> encoded(reinterpret_cast<const unsigned char*>(bytes->data()),
                                           bytes->size());
    if (!OggDecoder::IsOgg(encoded)) {
        return {};
    }
    return JobPool::Submit([mixer, bytes, encoded] { return DecodeOgg(mixer, encoded); });
}

// The clip of a file read: a sound by its first bytes, its chunk made when first played.
std::shared_ptr<AudioClip> ClipOf(const AudioDevice::SoundFile& file, AssetRead read,
                                  const MixFormat& mixer) {
    if (!read.read()) {
        Debug::Log("Sound " + file.path + " cannot be read: " + read.error);
        return nullptr;
    }
    if (!AudioDevice::IsSoundFile(read.bytes)) {
        Debug::Log("Sound " + file.path + " cannot be decoded: neither Ogg Vorbis nor WAV");
        return nullptr;
    }
    auto bytes = std::make_shared<const std::string>(std::move(read.bytes));
    bool streams = bytes->size() >= SdlAudioDevice::kStreamedBytes;
    auto sound = std::make_shared<SdlAudioDevice::Sound>(
        file.path, bytes,
        streams ? Job<std::optional<MixSamples>>() : DecodeOutsideTheMixer(mixer, bytes));
    return std::make_shared<AudioClip>(file.name, std::move(sound));
}
}  // namespace

SdlAudioDevice::Sound::Sound(std::string path, std::shared_ptr<const std::string> bytes,
                             Job<std::optional<MixSamples>> samples)
    : m_Path(std::move(path)), m_Bytes(std::move(bytes)), m_Samples(std::move(samples)) {}

SdlAudioDevice::Sound::~Sound() {
    if (m_Chunk) {
        Mix_FreeChunk(m_Chunk);
    }
    if (m_Music) {
        Mix_FreeMusic(m_Music);
    }
}

bool SdlAudioDevice::Sound::streams() const {
    return m_Bytes && m_Bytes->size() >= kStreamedBytes;
}

Mix_Music* SdlAudioDevice::Sound::Music() {
    if (!m_bMusicMade) {
        m_bMusicMade = true;
        // The stream reads the bytes as it plays; they stay while the sound does.
        m_Music = Mix_LoadMUS_RW(
            SDL_RWFromConstMem(m_Bytes->data(), static_cast<int>(m_Bytes->size())), 1);
        if (!m_Music) {
            Debug::Log("Sound " + m_Path + " cannot be decoded: " + SDL_GetError());
        }
    }
    return m_Music;
}

Mix_Chunk* SdlAudioDevice::Sound::Chunk() {
    if (m_bChunkMade) {
        return m_Chunk;
    }
    m_bChunkMade = true;
    if (auto decoded = m_Samples.valid() ? m_Samples.Take() : std::nullopt) {
        m_Chunk = Mix_QuickLoad_RAW(decoded->buffer.get(), decoded->bytes);
        if (m_Chunk) {
            m_Chunk->allocated = 1;  // the chunk frees its samples when it goes
            decoded->buffer.release();
        }
    }
    // The mixer's own decoders take WAV, and whatever the faster path refuses.
    if (!m_Chunk) {
        m_Chunk =
            Mix_LoadWAV_RW(SDL_RWFromConstMem(m_Bytes->data(), static_cast<int>(m_Bytes->size())),
                           /*freesrc=*/1);
    }
    if (!m_Chunk) {
        Debug::Log("Sound " + m_Path + " cannot be decoded: " + SDL_GetError());
    }
    return m_Chunk;
}

SdlAudioDevice::Sound* SdlAudioDevice::SoundOf(const AudioClip& clip) {
    return static_cast<Sound*>(clip.native.get());
}

Mix_Chunk* SdlAudioDevice::ChunkOf(const AudioClip& clip) {
    Sound* sound = SoundOf(clip);
    return sound ? sound->Chunk() : nullptr;
}

std::unique_ptr<AudioDevice> SdlAudioDevice::Open(bool silent) {
    if (silent) {
        return std::make_unique<NullAudioDevice>();
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return Silent();
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, kChannels, kChunkFrames) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Silent();
    }
    return std::unique_ptr<AudioDevice>(new SdlAudioDevice());
}

std::unique_ptr<AudioDevice> SdlAudioDevice::Silent() {
    Debug::Log(std::string("No sound device (") + SDL_GetError() + "): the game runs silently");
    return std::make_unique<NullAudioDevice>();
}

SdlAudioDevice::SdlAudioDevice() {
    Mix_AllocateChannels(kOneShotChannels);
    Regroup();
}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Regroup() {
    int total = m_Reserved + kOneShotChannels;
    if (Mix_AllocateChannels(-1) < total) {
        Mix_AllocateChannels(total);
    }
    Mix_ReserveChannels(m_Reserved);
    Mix_GroupChannels(0, m_Reserved - 1, -1);
    Mix_GroupChannels(m_Reserved, total - 1, kOneShotTag);
}

std::shared_ptr<AudioClip> SdlAudioDevice::Decode(const std::string& path,
                                                  const std::string& name) {
    return DecodeAll({{path, name}}).front();
}

std::vector<std::shared_ptr<AudioClip>> SdlAudioDevice::DecodeAll(
    const std::vector<SoundFile>& files) {
    MixFormat mixer;
    Mix_QuerySpec(&mixer.rate, &mixer.format, &mixer.channels);
    // Ogg Vorbis decodes faster outside the mixer, each file a job of its own; the files are read
    // here, through the asset files, so a sound packed in an application package decodes too.
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const SoundFile& file : files) {
        clips.push_back(ClipOf(file,
                               Resources::Files().Read(
                                   file.path, static_cast<size_t>(std::numeric_limits<int>::max())),
                               mixer));
    }
    return clips;
}

int SdlAudioDevice::ReserveChannel() {
    int channel = m_Reserved++;
    Regroup();
    return channel;
}

void SdlAudioDevice::Play(int channel, const AudioClip& clip, float volume, bool loop) {
    if (channel == m_StreamChannel) {
        StopStream();
    }
    Sound* sound = SoundOf(clip);
    if (sound && sound->streams()) {
        PlayStream(channel, *sound, volume, loop);
        return;
    }
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) {
        return;
    }
    // A channel that starts plays even while the others are held: it starts silent then, and is
    // held with its volume back before a sample of it is heard.
    Mix_Volume(channel, m_bHeld ? 0 : MixVolume(volume));
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
    if (m_bHeld) {
        Mix_Pause(channel);
        Mix_Volume(channel, MixVolume(volume));
    }
}

void SdlAudioDevice::PlayStream(int channel, Sound& sound, float volume, bool loop) {
    Mix_Music* music = sound.Music();
    if (!music) {
        return;
    }
    // Started silent and held while the others are, as a channel is.
    Mix_VolumeMusic(m_bHeld ? 0 : MixVolume(volume));
    if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) {
        return;
    }
    if (m_bHeld) {
        Mix_PauseMusic();
        Mix_VolumeMusic(MixVolume(volume));
    }
    m_StreamChannel = channel;
}

void SdlAudioDevice::StopStream() {
    Mix_HaltMusic();
    m_StreamChannel = -1;
}

void SdlAudioDevice::Stop(int channel) {
    if (channel == m_StreamChannel) {
        StopStream();
    }
    Mix_HaltChannel(channel);
}

void SdlAudioDevice::SetVolume(int channel, float volume) {
    if (channel == m_StreamChannel) {
        Mix_VolumeMusic(MixVolume(volume));
    }
    Mix_Volume(channel, MixVolume(volume));
}

bool SdlAudioDevice::IsPlaying(int channel) const {
    if (channel == m_StreamChannel) {
        return Mix_PlayingMusic() != 0;
    }
    return Mix_Playing(channel) != 0;
}

void SdlAudioDevice::PlayOneShot(const AudioClip& clip, float volume) {
    if (m_bHeld) {
        return;
    }
    // The channel is chosen first so its volume is set before a sample of it is heard.
    int channel = Mix_GroupAvailable(kOneShotTag);
    Mix_Chunk* chunk = ChunkOf(clip);
    if (channel >= 0 && chunk) {
        Mix_Volume(channel, MixVolume(volume));
        Mix_PlayChannel(channel, chunk, 0);
    }
}

void SdlAudioDevice::PauseAll() {
    m_bHeld = true;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void SdlAudioDevice::ResumeAll() {
    m_bHeld = false;
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

}  // namespace engine
