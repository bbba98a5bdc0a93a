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

Mix_Chunk* ChunkOf(const AudioClip& clip) {
    return static_cast<Mix_Chunk*>(clip.native.get());
}

// The format the mixer plays.
struct MixFormat {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
};

// Samples in the mixer's format, allocated by SDL so that a chunk can own them.
struct MixSamples {
    std::unique_ptr<Uint8, SdlFree<SDL_free>> buffer;
    Uint32 bytes = 0;
};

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

// A file read, and its samples when they decode outside the mixer.
struct Pending {
    AssetRead read;
    Job<std::optional<MixSamples>> samples;
};

// The clip of a file read: its samples given to a chunk, or decoded by the mixer.
std::shared_ptr<AudioClip> Finish(const AudioDevice::SoundFile& file, Pending& pending) {
    const AssetRead& read = pending.read;
    if (!read.read()) {
        Debug::Log("Sound " + file.path + " cannot be read: " + read.error);
        return nullptr;
    }
    Mix_Chunk* chunk = nullptr;
    if (auto decoded = pending.samples.valid() ? pending.samples.Take() : std::nullopt) {
        chunk = Mix_QuickLoad_RAW(decoded->buffer.get(), decoded->bytes);
        if (chunk) {
            chunk->allocated = 1;  // the chunk frees its samples when it goes
            decoded->buffer.release();
        }
    }
    // The mixer's own decoders take WAV, and whatever the faster path refuses.
    if (!chunk) {
        chunk = Mix_LoadWAV_RW(
            SDL_RWFromConstMem(read.bytes.data(), static_cast<int>(read.bytes.size())),
            /*freesrc=*/1);
    }
    if (!chunk) {
        Debug::Log("Sound " + file.path + " cannot be decoded: " + SDL_GetError());
        return nullptr;
    }
    std::shared_ptr<void> native(chunk, [](void* p) { Mix_FreeChunk(static_cast<Mix_Chunk*>(p)); });
    return std::make_shared<AudioClip>(file.name, std::move(native));
}
}  // namespace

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
    MixFormat format;
    Mix_QuerySpec(&format.rate, &format.format, &format.channels);
    // Ogg Vorbis decodes faster outside the mixer, each file a job of its own; the files are read
    // here, through the asset files, so a sound packed in an application package decodes too.
    std::vector<Pending> pending(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        pending[i].read = Resources::Files().Read(
            files[i].path, static_cast<size_t>(std::numeric_limits<int>::max()));
        std::span<const unsigned char> bytes(
            reinterpret_cast<const unsigned char*>(pending[i].read.bytes.data()),
            pending[i].read.bytes.size());
        if (pending[i].read.read() && OggDecoder::IsOgg(bytes)) {
            pending[i].samples =
                JobPool::Submit([format, bytes] { return DecodeOgg(format, bytes); });
        }
    }
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (size_t i = 0; i < files.size(); ++i) {
        clips.push_back(Finish(files[i], pending[i]));
    }
    return clips;
}

int SdlAudioDevice::ReserveChannel() {
    int channel = m_Reserved++;
    Regroup();
    return channel;
}

void SdlAudioDevice::Play(int channel, const AudioClip& clip, float volume, bool loop) {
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

void SdlAudioDevice::Stop(int channel) {
    Mix_HaltChannel(channel);
}

void SdlAudioDevice::SetVolume(int channel, float volume) {
    Mix_Volume(channel, MixVolume(volume));
}

bool SdlAudioDevice::IsPlaying(int channel) const {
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
}

void SdlAudioDevice::ResumeAll() {
    m_bHeld = false;
    Mix_Resume(-1);
}

}  // namespace engine
