#include "engine/sdl/SdlAudioDevice.h"

#include <SDL_mixer.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/sdl/SdlOffscreenPlatform.h"

namespace engine {
namespace {

constexpr const char* kMusic = ZEMBRIT_TEST_ASSETS "/Sounds/background.ogg";
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

// A function of the mixer the device has loaded. The tests call none directly, so that this
// binary does not link the mixer and a run that needs none can be seen to load none.
template <class Function>
Function Mix(const char* name) {
    return reinterpret_cast<Function>(SDL_LoadFunction(SDL_LoadObject(kMixerLibrary), name));
}
int Playing(int channel) {
    return Mix<decltype(&Mix_Playing)>("Mix_Playing")(channel);
}
int VolumeOf(int channel) {
    return Mix<decltype(&Mix_Volume)>("Mix_Volume")(channel, -1);
}

bool MixerLoaded() {
    void* mixer = dlopen(kMixerLibrary, RTLD_LAZY | RTLD_NOLOAD);
    if (mixer) {
        dlclose(mixer);
    }
    return mixer != nullptr;
}

// The mixer on SDL's dummy sound driver: it plays in real time into nothing.
class SdlAudioDeviceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(SdlAudioDeviceTest, DecodesSoundFilesIntoMixerChunks) {
    SdlAudioDevice audio(false);
    ASSERT_TRUE(audio.isOpen());
    auto clip = audio.Decode(kMusic, "background");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "background");
    EXPECT_NE(clip->native, nullptr);
    EXPECT_FALSE(audio.Decode(ZEMBRIT_TEST_ASSETS "/Templates/Demo.json", "Demo"));
}

TEST_F(SdlAudioDeviceTest, ReservedChannelsPlayStopAndAreNeverTakenByOneShots) {
    SdlAudioDevice audio(false);
    auto clip = audio.Decode(kMusic, "background");
    ASSERT_TRUE(clip);
    int music = audio.ReserveChannel();
    int voice = audio.ReserveChannel();
    EXPECT_NE(music, voice);
    for (int i = 0; i < SdlAudioDevice::kOneShotChannels + 4; ++i) {
        audio.PlayOneShot(*clip, 0.5f);
    }
    EXPECT_FALSE(audio.IsPlaying(music));
    EXPECT_FALSE(audio.IsPlaying(voice));
    EXPECT_EQ(Playing(-1), SdlAudioDevice::kOneShotChannels);
    audio.Play(music, *clip, 0.25f, true);
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_EQ(VolumeOf(music), MIX_MAX_VOLUME / 4);
    audio.SetVolume(music, 1);
    EXPECT_EQ(VolumeOf(music), MIX_MAX_VOLUME);
    audio.Stop(music);
    EXPECT_FALSE(audio.IsPlaying(music));
}

TEST_F(SdlAudioDeviceTest, SilentDeviceBehavesLikeTheNullOne) {
    SdlAudioDevice audio(true);
    EXPECT_FALSE(audio.isOpen());
    auto clip = audio.Decode(kMusic, "background");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->native, nullptr);
    int channel = audio.ReserveChannel();
    audio.Play(channel, *clip, 1, false);
    EXPECT_FALSE(audio.IsPlaying(channel));  // a clip that does not loop is over at once
    audio.Play(channel, *clip, 1, true);
    EXPECT_TRUE(audio.IsPlaying(channel));
    audio.PlayOneShot(*clip, 1);
}

TEST_F(SdlAudioDeviceTest, AClipOutlivesTheDeviceThatDecodedIt) {
    std::shared_ptr<AudioClip> clip;
    {
        SdlAudioDevice audio(false);
        ASSERT_TRUE(audio.isOpen());
        clip = audio.Decode(kMusic, "background");
        ASSERT_TRUE(clip);
    }
    clip.reset();
    SdlAudioDevice again(false);
    EXPECT_TRUE(again.isOpen());
}

// The game's Ogg Vorbis sounds skip the mixer's decoder for a faster one, several files side by
// side and a long sound split across threads: the samples must come out as the mixer's would, in
// the device's format (the effects are mono, the device stereo), alone or in a batch, in order.
TEST_F(SdlAudioDeviceTest, OggSoundsDecodeToTheMixersOwnSamples) {
    SdlAudioDevice audio(false);
    ASSERT_TRUE(audio.isOpen());
    auto mixers = [](const std::string& path) {
        return Mix<decltype(&Mix_LoadWAV_RW)>("Mix_LoadWAV_RW")(SDL_RWFromFile(path.c_str(), "rb"),
                                                                1);
    };
    auto freeChunk = Mix<decltype(&Mix_FreeChunk)>("Mix_FreeChunk");
    auto expectMixers = [&](const std::shared_ptr<AudioClip>& clip, const std::string& path) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(clip);
        Mix_Chunk* ours = static_cast<Mix_Chunk*>(clip->native.get());
        Mix_Chunk* theirs = mixers(path);
        ASSERT_NE(theirs, nullptr);
        ASSERT_EQ(ours->alen, theirs->alen);
        EXPECT_EQ(std::memcmp(ours->abuf, theirs->abuf, ours->alen), 0);
        freeChunk(theirs);
    };
    const std::string effect = ZEMBRIT_TEST_ASSETS "/Sounds/wrong_1.ogg";
    expectMixers(audio.Decode(kMusic, "background"), kMusic);
    auto clips = audio.DecodeAll({{effect, "wrong_1"},
                                  {ZEMBRIT_TEST_ASSETS "/Sounds/none.ogg", "none"},
                                  {kMusic, "background"},
                                  {ZEMBRIT_TEST_ASSETS "/Templates/Demo.json", "Demo"}});
    ASSERT_EQ(clips.size(), 4u);
    expectMixers(clips[0], effect);
    EXPECT_EQ(clips[0]->name, "wrong_1");
    EXPECT_FALSE(clips[1]) << "a file that cannot be read";
    expectMixers(clips[2], kMusic);
    EXPECT_FALSE(clips[3]) << "a file that is no sound";
}

// In a process of its own, since a device opened by another test keeps the mixer loaded. A build
// that links the mixer into every program (the sanitizers' builds link all they are given) loads
// it before anything runs, and cannot show this.
TEST_F(SdlAudioDeviceTest, TheOffscreenRunLoadsNoMixerAndStartsNoSubsystem) {
    constexpr int kLinked = 2;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    int status = 0;
    EXPECT_EXIT(
        {
            if (MixerLoaded()) {
                std::_Exit(kLinked);
            }
            SdlOptions options;
            options.offscreen = true;
            options.fontDir = ZEMBRIT_TEST_ASSETS "/Fonts";
            SdlOffscreenPlatform platform(options);
            bool decoded = platform.Audio().Decode(kMusic, "background") != nullptr;
            std::_Exit(decoded && !MixerLoaded() && SDL_WasInit(SDL_INIT_EVERYTHING) == 0 ? 0 : 1);
        },
        [&](int exit) {
            status = exit;
            return WIFEXITED(exit);
        },
        "");
    if (WEXITSTATUS(status) == kLinked) {
        GTEST_SKIP() << "this build links " << kMixerLibrary << " into the tests";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace engine
