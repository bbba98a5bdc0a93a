/*
 * Turns play, stop and volume requests into calls on the current world's audio device, and notes
 * in SoundEvents what was asked for. A source reserves its channel on its first Play and keeps
 * that number; a volume set earlier is stored and handed over with the Play. One-shots leave the
 * source's channel alone, while pausing and resuming act on the whole device.
 */
#include "engine/audio/AudioSource.h"

#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/SoundEvents.h"
#include "engine/core/TreeWalk.h"
#include "engine/core/World.h"

namespace engine {

namespace {
AudioDevice* Device() {
    World* world = World::Current();
    return world ? &world->platform().Audio() : nullptr;
}

// Notes `event` once for every looping source of the world that plays, on any object, shown or
// not: a hidden object's music is heard all the same.
void RecordEachPlayingMusic(const World& world, const char* event) {
    // The walk passes every object, active or not, and returns Continue throughout, so no subtree
    // is skipped.
    for (const auto& root : world.Roots()) {
        WalkTree(std::as_const(*root), 0, [event](const GameObject& object, int) {
            for (const auto& component : object.components()) {
                auto* source = dynamic_cast<const AudioSource*>(component.get());
                if (source && source->loop && source->isPlaying()) {
                    SoundEvents::Record(event);
                }
            }
            return Walk::Continue;
        });
    }
}
}  // namespace

// Reserves on first need, with -1 meaning none yet. Without a current world it stays -1, and the
// next call tries again.
int AudioSource::Channel() {
    if (m_Channel < 0) {
        if (auto* device = Device()) {
            m_Channel = device->ReserveChannel();
        }
    }
    return m_Channel;
}

void AudioSource::SetVolume(float volume) {
    m_Volume = volume;
    if (auto* device = Device(); device && m_Channel >= 0) {
        device->SetVolume(m_Channel, volume);
    }
}

void AudioSource::Play() {
    auto* device = Device();
    if (!clip || !device) {
        return;
    }
    // Noted once the clip and device are known to exist, so a Play that does nothing leaves no
    // event.
    SoundEvents::Record((loop ? "music " : "play ") + clip->name);
    device->Play(Channel(), *clip, m_Volume, loop);
}

void AudioSource::Stop() {
    auto* device = Device();
    if (!device || m_Channel < 0) {
        return;
    }
    // Asked before the Stop below, which would make the answer false; music that is already silent
    // leaves no event.
    if (loop && device->IsPlaying(m_Channel)) {
        SoundEvents::Record("music stop");
    }
    device->Stop(m_Channel);
}

bool AudioSource::isPlaying() const {
    auto* device = Device();
    return device && m_Channel >= 0 && device->IsPlaying(m_Channel);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    auto* device = Device();
    // A source at 0.5 with a scale of 0.5 plays at 0.25. A source at volume 0 gives 0, so it
    // neither plays nor leaves an event.
    float volume = m_Volume * volumeScale;
    if (!oneShot || !device || volume <= 0) {
        return;
    }
    SoundEvents::Record("play " + oneShot->name);
    device->PlayOneShot(*oneShot, volume);
}

void PlaySound(const std::shared_ptr<AudioClip>& clip, float volume) {
    World* world = World::Current();
    if (!clip || volume <= 0 || !world) {
        return;
    }
    auto listener = world->FindObjectOfType<AudioListener>();
    if (!listener) {
        return;
    }
    if (auto source = listener->gameObject()->GetComponent<AudioSource>()) {
        source->PlayOneShot(clip, volume);
    }
}

void PauseAllSound(World& world) {
    RecordEachPlayingMusic(world, "music pause");
    world.platform().Audio().PauseAll();
}

void ResumeAllSound(World& world) {
    world.platform().Audio().ResumeAll();
    RecordEachPlayingMusic(world, "music resume");
}

}  // namespace engine
