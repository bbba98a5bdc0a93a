#include "audio/Audio.h"

#include "app/ResourceLoader.h"
#include "engine/audio/AudioClip.h"

void Audio::CreateAudioClip() {
    m_MyAudioClip = std::dynamic_pointer_cast<engine::AudioClip>(
        ResourceLoader::Instance().LoadObject(m_clipname, path));
}
