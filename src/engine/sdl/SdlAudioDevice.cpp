#include "engine/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <limits>
#include <memory>
#include <optional>
#include <span>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/sdl/OggDecoder.h"
#include "engine/sdl/SdlFree.h"
#include "engine/sdl/SdlLibrary.h"
#include "engine/services/Debug.h"

namespace engine {

// The SDL2_mixer functions the device calls.
struct SdlMixer {
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_ReserveChannels) ReserveChannels = nullptr;
    decltype(&Mix_GroupChannels) GroupChannels = nullptr;
    decltype(&Mix_GroupAvailable) GroupAvailable = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
};

namespace {
// The tag of the channels one-shots may take: every channel not reserved.
constexpr int kOneShotTag = 1;

// The mixer is loaded when a sound device opens, not linked: a run without one (the offscreen
// run, a machine with no sound) never loads it and the codec libraries it brings.
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

std::optional<SdlMixer> LoadMixer() {
    return OpenLibrary<SdlMixer>(kMixerLibrary, [](void* library, SdlMixer& mix) {
        return Bind(library, "Mix_Init", mix.Init) && Bind(library, "Mix_Quit", mix.Quit) &&
               Bind(library, "Mix_OpenAudio", mix.OpenAudio) &&
               Bind(library, "Mix_CloseAudio", mix.CloseAudio) &&
               Bind(library, "Mix_AllocateChannels", mix.AllocateChannels) &&
               Bind(library, "Mix_ReserveChannels", mix.ReserveChannels) &&
               Bind(library, "Mix_GroupChannels", mix.GroupChannels) &&
               Bind(library, "Mix_GroupAvailable", mix.GroupAvailable) &&
               Bind(library, "Mix_QuerySpec", mix.QuerySpec) &&
               Bind(library, "Mix_LoadWAV_RW", mix.LoadWAV_RW) &&
               Bind(library, "Mix_QuickLoad_RAW", mix.QuickLoad_RAW) &&
               Bind(library, "Mix_FreeChunk", mix.FreeChunk) &&
               Bind(library, "Mix_PlayChannel", mix.PlayChannel) &&
               Bind(library, "Mix_HaltChannel", mix.HaltChannel) &&
               Bind(library, "Mix_Volume", mix.Volume) &&
               Bind(library, "Mix_Playing", mix.Playing) && Bind(library, "Mix_Pause", mix.Pause) &&
               Bind(library, "Mix_Resume", mix.Resume);
    });
}

// Loaded once and kept for the whole run: a clip freed after its device has gone still calls it.
// Null when it cannot be loaded; SDL_GetError says why.
const SdlMixer* LoadedMixer() {
    static const std::optional<SdlMixer> mixer = LoadMixer();
    return mixer ? &*mixer : nullptr;
}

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
    std::future<std::optional<MixSamples>> samples;
};

// The clip of a file read: its samples given to a chunk, or decoded by the mixer.
std::shared_ptr<AudioClip> Finish(const SdlMixer& mix, const AudioDevice::SoundFile& file,
                                  Pending& pending) {
    const AssetRead& read = pending.read;
    if (!read.read()) {
        Debug::Log("Sound " + file.path + " cannot be read: " + read.error);
        return nullptr;
    }
    Mix_Chunk* chunk = nullptr;
    if (auto decoded = pending.samples.valid() ? pending.samples.get() : std::nullopt) {
        chunk = mix.QuickLoad_RAW(decoded->buffer.get(), decoded->bytes);
        if (chunk) {
            chunk->allocated = 1;  // the chunk frees its samples when it goes
            decoded->buffer.release();
        }
    }
    // The mixer's own decoders take WAV, and whatever the faster path refuses.
    if (!chunk) {
        chunk = mix.LoadWAV_RW(
            SDL_RWFromConstMem(read.bytes.data(), static_cast<int>(read.bytes.size())),
            /*freesrc=*/1);
    }
    if (!chunk) {
        Debug::Log("Sound " + file.path + " cannot be decoded: " + SDL_GetError());
        return nullptr;
    }
    std::shared_ptr<void> native(
        chunk, [free = mix.FreeChunk](void* p) { free(static_cast<Mix_Chunk*>(p)); });
    return std::make_shared<AudioClip>(file.name, std::move(native));
}
}  // namespace

SdlAudioDevice::SdlAudioDevice(bool silent) {
    if (!silent && !Open()) {
        Debug::Log(std::string("No sound device (") + SDL_GetError() + "): the game runs silently");
    }
}

SdlAudioDevice::~SdlAudioDevice() {
    if (m_Mix) {
        m_Mix->HaltChannel(-1);
        m_Mix->CloseAudio();
        m_Mix->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    const SdlMixer* mix = LoadedMixer();
    if (!mix) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mix->Init(MIX_INIT_OGG);
    if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        mix->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_Mix = mix;
    m_Mix->AllocateChannels(kOneShotChannels);
    Regroup();
    return true;
}

void SdlAudioDevice::Regroup() {
    int total = m_Reserved + kOneShotChannels;
    if (m_Mix->AllocateChannels(-1) < total) {
        m_Mix->AllocateChannels(total);
    }
    m_Mix->ReserveChannels(m_Reserved);
    m_Mix->GroupChannels(0, m_Reserved - 1, -1);
    m_Mix->GroupChannels(m_Reserved, total - 1, kOneShotTag);
}

std::shared_ptr<AudioClip> SdlAudioDevice::Decode(const std::string& path,
                                                  const std::string& name) {
    return DecodeAll({{path, name}}).front();
}

std::vector<std::shared_ptr<AudioClip>> SdlAudioDevice::DecodeAll(
    const std::vector<SoundFile>& files) {
    if (!m_Mix) {
        return m_Silent.DecodeAll(files);
    }
    MixFormat format;
    m_Mix->QuerySpec(&format.rate, &format.format, &format.channels);
    // Ogg Vorbis decodes faster outside the mixer, each file on a thread of its own; the files
    // are read here, through the asset files, so a sound packed in an application package decodes
    // too.
    std::vector<Pending> pending(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        pending[i].read = Resources::Files().Read(
            files[i].path, static_cast<size_t>(std::numeric_limits<int>::max()));
        std::span<const unsigned char> bytes(
            reinterpret_cast<const unsigned char*>(pending[i].read.bytes.data()),
            pending[i].read.bytes.size());
        if (pending[i].read.read() && OggDecoder::IsOgg(bytes)) {
            auto policy = files.size() > 1 ? std::launch::async : std::launch::deferred;
            pending[i].samples = std::async(policy, DecodeOgg, format, bytes);
        }
    }
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (size_t i = 0; i < files.size(); ++i) {
        clips.push_back(Finish(*m_Mix, files[i], pending[i]));
    }
    return clips;
}

int SdlAudioDevice::ReserveChannel() {
    if (!m_Mix) {
        return m_Silent.ReserveChannel();
    }
    int channel = m_Reserved++;
    Regroup();
    return channel;
}

void SdlAudioDevice::Play(int channel, const AudioClip& clip, float volume, bool loop) {
    if (!m_Mix) {
        m_Silent.Play(channel, clip, volume, loop);
        return;
    }
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) {
        return;
    }
    // A channel that starts plays even while the others are held: it starts silent then, and is
    // held with its volume back before a sample of it is heard.
    m_Mix->Volume(channel, m_bHeld ? 0 : MixVolume(volume));
    m_Mix->PlayChannel(channel, chunk, loop ? -1 : 0);
    if (m_bHeld) {
        m_Mix->Pause(channel);
        m_Mix->Volume(channel, MixVolume(volume));
    }
}

void SdlAudioDevice::Stop(int channel) {
    if (!m_Mix) {
        m_Silent.Stop(channel);
    } else {
        m_Mix->HaltChannel(channel);
    }
}

void SdlAudioDevice::SetVolume(int channel, float volume) {
    if (!m_Mix) {
        m_Silent.SetVolume(channel, volume);
    } else {
        m_Mix->Volume(channel, MixVolume(volume));
    }
}

bool SdlAudioDevice::IsPlaying(int channel) const {
    return m_Mix ? m_Mix->Playing(channel) != 0 : m_Silent.IsPlaying(channel);
}

void SdlAudioDevice::PlayOneShot(const AudioClip& clip, float volume) {
    if (!m_Mix) {
        m_Silent.PlayOneShot(clip, volume);
        return;
    }
    if (m_bHeld) {
        return;
    }
    // The channel is chosen first so its volume is set before a sample of it is heard.
    int channel = m_Mix->GroupAvailable(kOneShotTag);
    Mix_Chunk* chunk = ChunkOf(clip);
    if (channel >= 0 && chunk) {
        m_Mix->Volume(channel, MixVolume(volume));
        m_Mix->PlayChannel(channel, chunk, 0);
    }
}

void SdlAudioDevice::PauseAll() {
    m_bHeld = true;
    if (!m_Mix) {
        m_Silent.PauseAll();
    } else {
        m_Mix->Pause(-1);
    }
}

void SdlAudioDevice::ResumeAll() {
    m_bHeld = false;
    if (!m_Mix) {
        m_Silent.ResumeAll();
    } else {
        m_Mix->Resume(-1);
    }
}

}  // namespace engine
