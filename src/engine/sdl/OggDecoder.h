#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace engine {

// Ogg Vorbis decoded with libvorbisfile. A long sound is cut into stretches of at least
// kSecondsPerStretch, at most kMaxStretches and one for each of the job pool's workers and the
// thread that waits for them, each decoded as a job of its own: libvorbisfile seeks to the exact
// sample, so the stretches join into the very samples one pass gives, and the game's 32-second
// track decodes several times faster.
class OggDecoder {
public:
    static constexpr int kSecondsPerStretch = 3;
    static constexpr int kMaxStretches = 8;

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
    // Decodes `bytes` into the room it asks for, in `stretches` stretches (0: as many as its
    // length and the job pool call for). False, and `error` says why, when the stream is not one
    // Vorbis stream, no room is given or a stretch breaks off.
    static bool Decode(std::span<const unsigned char> bytes, const Room& room, std::string& error,
                       int stretches = 0);
};

}  // namespace engine
