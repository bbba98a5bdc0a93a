#include "engine/sdl/OggDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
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

Decoded DecodeBytes(const std::vector<unsigned char>& bytes) {
    Decoded out;
    auto room = [&](const OggDecoder::Format& format) {
        out.format = format;
        out.samples.resize(format.samples());
        return std::span<int16_t>(out.samples);
    };
    out.ok = OggDecoder::Decode(bytes, room, out.error);
    return out;
}

TEST(OggDecoderTest, ASoundDecodesWholeInItsOwnFormat) {
    struct Case {
        const char* path;
        int channels;
        int64_t minFrames;
    };
    for (const Case& c : {Case{ZEMBRIT_TEST_ASSETS "/Sounds/wrong_1.ogg", 1, 4410},
                          Case{ZEMBRIT_TEST_ASSETS "/Sounds/background.ogg", 2, 32 * 44100}}) {
        SCOPED_TRACE(c.path);
        auto bytes = FileBytes(c.path);
        ASSERT_TRUE(OggDecoder::IsOgg(bytes));
        Decoded decoded = DecodeBytes(bytes);
        ASSERT_TRUE(decoded.ok) << decoded.error;
        EXPECT_EQ(decoded.format.rate, 44100);
        EXPECT_EQ(decoded.format.channels, c.channels);
        EXPECT_GE(decoded.format.frames, c.minFrames);
        EXPECT_EQ(decoded.samples.size(), decoded.format.samples());
        EXPECT_TRUE(std::any_of(decoded.samples.begin(), decoded.samples.end(), [](int16_t sample) {
            return sample != 0;
        })) << "not silence";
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
        Decoded decoded = DecodeBytes(c.bytes);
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

// A file cut short decodes what it holds.
TEST(OggDecoderTest, AFileCutShortDecodesWhatItHolds) {
    auto bytes = FileBytes(ZEMBRIT_TEST_ASSETS "/Sounds/background.ogg");
    bytes.resize(bytes.size() / 2);
    Decoded cut = DecodeBytes(bytes);
    ASSERT_TRUE(cut.ok) << cut.error;
    EXPECT_GT(cut.format.frames, 10 * 44100);
    EXPECT_LT(cut.format.frames, 22 * 44100);
}

}  // namespace
}  // namespace engine
