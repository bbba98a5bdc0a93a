#include "engine/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/services/Debug.h"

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
}  // namespace

SdlAudioDevice::SdlAudioDevice(bool silent) {
    if (!silent && !Open()) {
        Debug::Log(std::string("No sound device (") + SDL_GetError() + "): the game runs silently");
    }
}

SdlAudioDevice::~SdlAudioDevice() {
    if (m_bOpen) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_bOpen = true;
    Mix_AllocateChannels(kOneShotChannels);
    Regroup();
    return true;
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
    if (!m_bOpen) {
        return m_Silent.Decode(path, name);
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        Debug::Log("Sound " + path + " cannot be decoded: " + Mix_GetError());
        return nullptr;
    }
    std::shared_ptr<void> native(chunk, [](void* p) { Mix_FreeChunk(static_cast<Mix_Chunk*>(p)); });
    return std::make_shared<AudioClip>(name, std::move(native));
}

int SdlAudioDevice::ReserveChannel() {
    if (!m_bOpen) {
        return m_Silent.ReserveChannel();
    }
    int channel = m_Reserved++;
    Regroup();
    return channel;
}

void SdlAudioDevice::Play(int channel, const AudioClip& clip, float volume, bool loop) {
    if (!m_bOpen) {
        m_Silent.Play(channel, clip, volume, loop);
    } else if (Mix_Chunk* chunk = ChunkOf(clip)) {
        Mix_Volume(channel, MixVolume(volume));
        Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
    }
}

void SdlAudioDevice::Stop(int channel) {
    if (!m_bOpen) {
        m_Silent.Stop(channel);
    } else {
        Mix_HaltChannel(channel);
    }
}

void SdlAudioDevice::SetVolume(int channel, float volume) {
    if (!m_bOpen) {
        m_Silent.SetVolume(channel, volume);
    } else {
        Mix_Volume(channel, MixVolume(volume));
    }
}

bool SdlAudioDevice::IsPlaying(int channel) const {
    return m_bOpen ? Mix_Playing(channel) != 0 : m_Silent.IsPlaying(channel);
}

void SdlAudioDevice::PlayOneShot(const AudioClip& clip, float volume) {
    if (!m_bOpen) {
        m_Silent.PlayOneShot(clip, volume);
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

}  // namespace engine
