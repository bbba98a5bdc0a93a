#pragma once

#include <map>
#include <string>

#include "app/Singleton.h"
#include "audio/Audio.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace engine {
class AudioSource;
}

// The game's music and sound effects by name, on two sources of the listener's object.
class AudioManager : public Singleton<AudioManager> {
public:
    // Sets up the sources and starts loading every clip; always true.
    bool Init();
    // The music switch, 0 or 1.
    void SetBGMusicVolue(int volue);
    // The sound switch, 0 or 1.
    void SetSoundVolue(int volue);
    // Applies both switches to the sources and stores them.
    void Recover();
    // Plays a music track from its start, looping; an unknown name leaves the music as it is.
    void PlayBGMusic(const std::string& audio_name);
    void StopBGMusic();
    // Plays a sound effect once; an unknown name plays nothing.
    void PlaySound(const std::string& audio_name);

    engine::Ref<engine::AudioSource> mLoopAudio;
    engine::Ref<engine::AudioSource> mLoopAudioBG;
    std::map<std::string, Audio> m_ListSoundAudio;
    std::map<std::string, Audio> m_ListMusicAudio;
    bool mLoadSoundDone = false;

private:
    engine::Routine InitAudio();
};
