#include "engine/sdl/SdlAudioDevice.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

constexpr const char* kMusic = ZEMBRIT_TEST_ASSETS "/Sounds/background.ogg";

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
    EXPECT_EQ(Mix_Playing(-1), SdlAudioDevice::kOneShotChannels);
    audio.Play(music, *clip, 0.25f, true);
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_EQ(Mix_Volume(music, -1), MIX_MAX_VOLUME / 4);
    audio.SetVolume(music, 1);
    EXPECT_EQ(Mix_Volume(music, -1), MIX_MAX_VOLUME);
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

}  // namespace
}  // namespace engine
