#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace engine {

// Short Ogg Vorbis sounds decoded whole with libvorbisfile, faster than the mixer's own decoder.
class OggDecoder {
public:
    // What a stream holds: `frames` frames of `channels` samples, `rate` frames a second.
    struct Format {
        int rate = 0;
        int channels = 0;
        int64_t frames = 0;
        size_t samples() const {
            return static_cast<size_t>(frames) * static_cast<size_t>(channels);
        }
    };
    // Where the samples of `format` go: room for all of them, interleaved 16-bit in the machine's
    // byte order, or none to give up.
    using Room = std::function<std::span<int16_t>(const Format& format)>;

    // True when `bytes` begin as an Ogg stream does.
    static bool IsOgg(std::span<const unsigned char> bytes);
    // Decodes `bytes` into the room it asks for. False, and `error` says why, when the stream is
    // not one Vorbis stream, no room is given or it breaks off.
    static bool Decode(std::span<const unsigned char> bytes, const Room& room, std::string& error);
};

}  // namespace engine
