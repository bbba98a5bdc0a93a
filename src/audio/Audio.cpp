#include "audio/Audio.h"

#include "app/ResourceLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/services/Debug.h"

void Audio::CreateAudioClip() {
    auto asset = ResourceLoader::Instance().LoadObject(m_clipname, path);
    m_MyAudioClip = std::dynamic_pointer_cast<engine::AudioClip>(asset);
    // Something other than a sound at the clip's path plays as a missing clip; say which.
    if (asset && !m_MyAudioClip) {
        engine::Debug::Log(path + "/" + m_clipname + " is not a sound");
    }
}
