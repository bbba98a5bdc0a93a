#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class World;

// A sound player with a channel of its own.
class AudioSource : public ComponentOf<AudioSource> {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;

    float volume() const { return m_Volume; }
    // Also changes the volume of what is playing.
    void SetVolume(float volume);

    // Plays `clip` from its start; nothing without a clip.
    void Play();
    void Stop();
    bool isPlaying() const;
    // Plays `oneShot` once on a free channel at volume * volumeScale, beside whatever plays here.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);

private:
    int Channel();
    float m_Volume = 1.0f;
    int m_Channel = -1;
};

// The toolkit's play-sound: plays `clip` once through the first audio source on the listener's
// object; nothing for an empty clip, a volume of 0, or no listener with a source.
void PlaySound(const std::shared_ptr<AudioClip>& clip, float volume);

// Holds every sound of the world's backend where it is, noting "music pause" for each looping
// source that plays (the app goes to the background).
void PauseAllSound(World& world);
// Lets the held sounds go on, noting "music resume" for each looping source that plays again:
// music stopped meanwhile stays stopped, and music switched to volume 0 goes on silently.
void ResumeAllSound(World& world);

}  // namespace engine
