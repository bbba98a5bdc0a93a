#include "engine/sdl/OggDecoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<unsigned char> FileBytes(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

struct Decoded {
    bool ok = false;
    std::string error;
    OggDecoder::Format format;
    std::vector<int16_t> samples;
};

Decoded DecodeBytes(const std::vector<unsigned char>& bytes, int stretches) {
    Decoded out;
    auto room = [&](const OggDecoder::Format& format) {
        out.format = format;
        out.samples.resize(format.samples());
        return std::span<int16_t>(out.samples);
    };
    out.ok = OggDecoder::Decode(bytes, room, out.error, stretches);
    return out;
}

// Stretches start at exact samples: cut anyhow, the 32-second track joins into the same samples.
TEST(OggDecoderTest, AnyNumberOfStretchesGivesTheSamplesOfOnePass) {
    auto bytes = FileBytes(ZEMBRIT_TEST_ASSETS "/Sounds/background.ogg");
    ASSERT_TRUE(OggDecoder::IsOgg(bytes));
    Decoded one = DecodeBytes(bytes, 1);
    ASSERT_TRUE(one.ok) << one.error;
    EXPECT_EQ(one.format.rate, 44100);
    EXPECT_EQ(one.format.channels, 2);
    EXPECT_EQ(one.format.frames, 32 * 44100);
    for (int stretches : {2, 7, OggDecoder::kMaxStretches, 0}) {
        Decoded cut = DecodeBytes(bytes, stretches);
        ASSERT_TRUE(cut.ok) << stretches << ": " << cut.error;
        EXPECT_TRUE(cut.samples == one.samples) << stretches << " stretches";
    }
}

TEST(OggDecoderTest, WhatIsNoWholeVorbisStreamIsRefused) {
    auto sound = FileBytes(ZEMBRIT_TEST_ASSETS "/Sounds/wrong_1.ogg");
    std::vector<unsigned char> headerOnly(sound.begin(), sound.begin() + 64);
    std::vector<unsigned char> junk = {'O', 'g', 'g', 'S', 0, 2, 'x', 'y', 'z'};
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* error;
    } cases[] = {
        {"empty", {}, "not a single Ogg Vorbis stream"},
        {"junk after the mark", junk, "not a single Ogg Vorbis stream"},
        {"cut inside its headers", headerOnly, "not a single Ogg Vorbis stream"},
    };
    for (const Case& c : cases) {
        Decoded decoded = DecodeBytes(c.bytes, 0);
        EXPECT_FALSE(decoded.ok) << c.what;
        EXPECT_EQ(decoded.error, c.error) << c.what;
    }
    EXPECT_FALSE(OggDecoder::IsOgg(FileBytes(ZEMBRIT_TEST_ASSETS "/Templates/Demo.json")));
}

TEST(OggDecoderTest, ARefusedRoomStopsTheDecode) {
    auto bytes = FileBytes(ZEMBRIT_TEST_ASSETS "/Sounds/click.ogg");
    std::string error;
    auto none = [](const OggDecoder::Format&) { return std::span<int16_t>(); };
    EXPECT_FALSE(OggDecoder::Decode(bytes, none, error));
    EXPECT_EQ(error, "no room for the samples");
}

// A file cut short decodes what it holds, however it is cut into stretches.
TEST(OggDecoderTest, AFileCutShortDecodesWhatItHolds) {
    auto bytes = FileBytes(ZEMBRIT_TEST_ASSETS "/Sounds/background.ogg");
    bytes.resize(bytes.size() / 2);
    Decoded one = DecodeBytes(bytes, 1);
    ASSERT_TRUE(one.ok) << one.error;
    EXPECT_GT(one.format.frames, 10 * 44100);
    EXPECT_LT(one.format.frames, 22 * 44100);
    Decoded cut = DecodeBytes(bytes, 5);
    ASSERT_TRUE(cut.ok) << cut.error;
    EXPECT_TRUE(cut.samples == one.samples);
}

}  // namespace
}  // namespace engine
