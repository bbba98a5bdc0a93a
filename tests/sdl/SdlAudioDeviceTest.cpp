#include "engine/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/null/NullAudioDevice.h"
#include "engine/services/Debug.h"

namespace engine {
namespace {

constexpr const char* kMusic = ZEMBRIT_TEST_ASSETS "/Sounds/background.ogg";
constexpr const char* kEffect = ZEMBRIT_TEST_ASSETS "/Sounds/wrong_1.ogg";
int VolumeOf(int channel) {
    return Mix_Volume(channel, -1);
}

// The device over the mixer; a test fails where it does not open.
std::unique_ptr<AudioDevice> Opened() {
    auto audio = SdlAudioDevice::Open(false);
    EXPECT_TRUE(dynamic_cast<SdlAudioDevice*>(audio.get())) << "no sound device";
    return audio;
}

// The mixer on SDL's dummy sound driver: it plays in real time into nothing.
class SdlAudioDeviceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(SdlAudioDeviceTest, DecodesSoundFilesIntoMixerChunks) {
    auto audio = Opened();
    auto clip = audio->Decode(kMusic, "background");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "background");
    EXPECT_NE(SdlAudioDevice::ChunkOf(*clip), nullptr);
    EXPECT_FALSE(audio->Decode(ZEMBRIT_TEST_ASSETS "/Templates/Demo.json", "Demo"))
        << "no sound by its first bytes";
}

// A file that begins as an Ogg stream but breaks further on: a clip, as the null device gives,
// that says it cannot be decoded when first played, once, and plays nothing.
TEST_F(SdlAudioDeviceTest, ASoundThatDoesNotDecodeSaysSoWhenFirstPlayedAndPlaysNothing) {
    const std::string broken =
        ::testing::TempDir() + "/zembrit-broken-" + std::to_string(::getpid()) + ".ogg";
    std::ofstream(broken, std::ios::binary) << "OggS and then nothing a decoder could take";
    std::vector<std::string> log;
    Debug::SetQuiet(true);
    Debug::SetSink([&log](const std::string& line) { log.push_back(line); });
    auto audio = Opened();
    auto clip = audio->Decode(broken, "broken");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(log.empty()) << "nothing said before it is played";
    int channel = audio->ReserveChannel();
    audio->Play(channel, *clip, 1, true);
    audio->PlayOneShot(*clip, 1);
    EXPECT_FALSE(audio->IsPlaying(channel));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("Sound " + broken + " cannot be decoded: ", 0), 0u) << log[0];
    Debug::SetSink(nullptr);
    Debug::SetQuiet(false);
    std::remove(broken.c_str());
}

TEST_F(SdlAudioDeviceTest, ReservedChannelsPlayStopAndAreNeverTakenByOneShots) {
    auto device = Opened();
    AudioDevice& audio = *device;
    auto clip = audio.Decode(kEffect, "wrong_1");
    ASSERT_TRUE(clip);
    int music = audio.ReserveChannel();
    int voice = audio.ReserveChannel();
    EXPECT_NE(music, voice);
    for (int i = 0; i < SdlAudioDevice::kOneShotChannels + 4; ++i) {
        audio.PlayOneShot(*clip, 0.5f);
    }
    EXPECT_FALSE(audio.IsPlaying(music));
    EXPECT_FALSE(audio.IsPlaying(voice));
    EXPECT_EQ(Mix_Playing(-1), SdlAudioDevice::kOneShotChannels);
    audio.Play(music, *clip, 0.25f, true);
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_EQ(VolumeOf(music), MIX_MAX_VOLUME / 4);
    audio.SetVolume(music, 1);
    EXPECT_EQ(VolumeOf(music), MIX_MAX_VOLUME);
    audio.Stop(music);
    EXPECT_FALSE(audio.IsPlaying(music));
}

// The music is never decoded whole: it streams, in the name of the channel it was played on.
TEST_F(SdlAudioDeviceTest, ALongSoundStreamsInItsChannelsNameOneAtATime) {
    auto device = Opened();
    AudioDevice& audio = *device;
    auto track = audio.Decode(kMusic, "background");
    auto again = audio.Decode(kMusic, "background again");
    auto effect = audio.Decode(kEffect, "wrong_1");
    ASSERT_TRUE(track && again && effect);
    int music = audio.ReserveChannel();
    int other = audio.ReserveChannel();
    audio.Play(music, *track, 0.5f, true);
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_Playing(music), 0) << "no channel's samples";
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    audio.SetVolume(music, 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    audio.Play(other, *again, 1, true);
    EXPECT_TRUE(audio.IsPlaying(other));
    EXPECT_FALSE(audio.IsPlaying(music)) << "replaced: one stream at a time";
    audio.Play(other, *effect, 1, true);
    EXPECT_FALSE(Mix_PlayingMusic()) << "the channel's stream gives way to what it plays next";
    EXPECT_TRUE(audio.IsPlaying(other));
    audio.Play(music, *track, 1, false);
    audio.Stop(music);
    EXPECT_FALSE(audio.IsPlaying(music));
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(SdlAudioDeviceTest, NoDeviceAskedForOrFoundGivesTheNullOne) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto unavailable = SdlAudioDevice::Open(false);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto silent = SdlAudioDevice::Open(true);
    for (AudioDevice* audio : {silent.get(), unavailable.get()}) {
        EXPECT_TRUE(dynamic_cast<NullAudioDevice*>(audio));
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "no sound subsystem left running";
    }
}

TEST_F(SdlAudioDeviceTest, AClipOutlivesTheDeviceThatDecodedIt) {
    std::shared_ptr<AudioClip> clip;
    {
        auto audio = Opened();
        clip = audio->Decode(kMusic, "background");
        ASSERT_TRUE(clip);
    }
    clip.reset();
    Opened();
}

// The game's short Ogg Vorbis sounds skip the mixer's decoder for a faster one, several files side
// by side: the samples must come out as the mixer's would, in the device's format (the effects
// are mono, the device stereo), alone or in a batch, in order.
TEST_F(SdlAudioDeviceTest, OggSoundsDecodeToTheMixersOwnSamples) {
    auto device = Opened();
    AudioDevice& audio = *device;
    auto mixers = [](const std::string& path) {
        return Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    };
    auto expectMixers = [&](const std::shared_ptr<AudioClip>& clip, const std::string& path) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(clip);
        Mix_Chunk* ours = SdlAudioDevice::ChunkOf(*clip);
        Mix_Chunk* theirs = mixers(path);
        ASSERT_NE(theirs, nullptr);
        ASSERT_EQ(ours->alen, theirs->alen);
        EXPECT_EQ(std::memcmp(ours->abuf, theirs->abuf, ours->alen), 0);
        Mix_FreeChunk(theirs);
    };
    const std::string click = ZEMBRIT_TEST_ASSETS "/Sounds/click.ogg";
    expectMixers(audio.Decode(kEffect, "wrong_1"), kEffect);
    auto clips = audio.DecodeAll({{kEffect, "wrong_1"},
                                  {ZEMBRIT_TEST_ASSETS "/Sounds/none.ogg", "none"},
                                  {click, "click"},
                                  {ZEMBRIT_TEST_ASSETS "/Templates/Demo.json", "Demo"}});
    ASSERT_EQ(clips.size(), 4u);
    expectMixers(clips[0], kEffect);
    EXPECT_EQ(clips[0]->name, "wrong_1");
    EXPECT_FALSE(clips[1]) << "a file that cannot be read";
    expectMixers(clips[2], click);
    EXPECT_FALSE(clips[3]) << "a file that is no sound";
}

}  // namespace
}  // namespace engine
