#pragma once

#include <memory>
#include <string>

namespace engine {
class AudioClip;
}

// One registered clip: its name, its resource folder and, once loaded, the clip itself.
class Audio {
public:
    // Loads the clip at the folder, "/" and the name; a missing one leaves the clip empty.
    void CreateAudioClip();

    std::shared_ptr<engine::AudioClip> m_MyAudioClip;
    std::string m_clipname;
    std::string path = "Sounds";
};
