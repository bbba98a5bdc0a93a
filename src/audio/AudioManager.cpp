#include "audio/AudioManager.h"

#include <string>
#include <vector>

#include "app/Main.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Camera.h"
#include "profile/Config.h"
#include "profile/PrefsKey.h"

namespace {
const char* const kSoundNames[] = {"gifteffect", "click",   "wrong_1",         "wrong_2", "wrong_3",
                                   "wrong_4",    "wrong_5", "wrong_6",         "wrong_7", "wrong_8",
                                   "wrong_9",    "a_du",    "finish_question", "lose_1",  "lose_2",
                                   "win",        "punch"};
const char* const kMusicNames[] = {"background"};

engine::Ref<engine::Camera> ListenerCamera() {
    engine::World& world = *engine::World::Current();
    auto camera = world.MainCamera();
    // Falls back to whichever camera the world finds when none is the main one.
    return camera ? camera : world.FindObjectOfType<engine::Camera>();
}

// The clips' files handed to the sound device together and kept, so that each CreateAudioClip
// finds its clip.
template <size_t N>
void DecodeTogether(const char* const (&names)[N]) {
    std::vector<std::string> paths;
    for (const char* name : names) {
        paths.push_back(Audio().path + "/" + name);
    }
    engine::Resources::LoadAll(paths);
}

template <size_t N>
void Register(std::map<std::string, Audio>& table, const char* const (&names)[N]) {
    for (const char* name : names) {
        Audio audio;
        audio.m_clipname = name;
        // A clip that fails to load is still registered, with an empty clip, so its name is found
        // later.
        audio.CreateAudioClip();
        table.emplace(name, std::move(audio));
    }
}
}  // namespace

bool AudioManager::Init() {
    mLoadSoundDone = false;
    auto carrier = ListenerCamera()->gameObject();
    if (!carrier->GetComponent<engine::AudioListener>()) {
        carrier->AddComponent<engine::AudioListener>();
    }
    mLoopAudio = carrier->GetComponent<engine::AudioSource>();
    if (!mLoopAudio) {
        mLoopAudio = carrier->AddComponent<engine::AudioSource>();
    }
    // Music gets a source of its own, added even if the carrier had one, so stopping it leaves
    // mLoopAudio alone.
    mLoopAudioBG = carrier->AddComponent<engine::AudioSource>();
    Main::Instance->StartInnerTask(InitAudio());
    // Each setter ends in Recover, which uses both sources, so these calls must come after both
    // are assigned.
    SetBGMusicVolue(Config::__MUSIC__);
    SetSoundVolue(Config::__SOUND__);
    return true;
}

engine::Routine AudioManager::InitAudio() {
    // The music's decoding starts with the effects', while the loading screen shows.
    DecodeTogether(kSoundNames);
    DecodeTogether(kMusicNames);
    Register(m_ListSoundAudio, kSoundNames);
    co_await engine::EndOfFrame{};
    Register(m_ListMusicAudio, kMusicNames);
    co_await engine::EndOfFrame{};
    mLoadSoundDone = true;
}

void AudioManager::SetBGMusicVolue(int volue) {
    if (mLoopAudioBG) {
        mLoopAudioBG->SetVolume(static_cast<float>(volue));
    }
    // Must be set before Recover, which reads the switch back from Config to apply and store it.
    Config::__MUSIC__ = volue;
    Recover();
}

void AudioManager::SetSoundVolue(int volue) {
    if (mLoopAudio) {
        mLoopAudio->SetVolume(static_cast<float>(volue));
    }
    Config::__SOUND__ = volue;
    Recover();
}

void AudioManager::Recover() {
    mLoopAudio->SetVolume(static_cast<float>(Config::__SOUND__));
    mLoopAudioBG->SetVolume(static_cast<float>(Config::__MUSIC__));
    engine::Prefs::SetInt(PrefsKey::__SOUND__, Config::__SOUND__);
    engine::Prefs::SetInt(PrefsKey::__MUSIC__, Config::__MUSIC__);
}

void AudioManager::PlayBGMusic(const std::string& audio_name) {
    auto entry = m_ListMusicAudio.find(audio_name);
    if (entry == m_ListMusicAudio.end()) {
        return;
    }
    mLoopAudioBG->Stop();
    mLoopAudioBG->loop = true;
    mLoopAudioBG->clip = entry->second.m_MyAudioClip;
    mLoopAudioBG->Play();
}

void AudioManager::StopBGMusic() {
    mLoopAudioBG->Stop();
    mLoopAudioBG->loop = false;
}

void AudioManager::PlaySound(const std::string& audio_name) {
    auto entry = m_ListSoundAudio.find(audio_name);
    if (entry == m_ListSoundAudio.end()) {
        return;
    }
    // The switch is the volume: 1 plays at full, and 0 still makes the call, at volume 0.
    engine::PlaySound(entry->second.m_MyAudioClip, static_cast<float>(Config::__SOUND__));
}
