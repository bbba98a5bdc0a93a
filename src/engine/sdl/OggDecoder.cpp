#include "engine/sdl/OggDecoder.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// A read position in the encoded bytes.
struct Cursor {
    std::span<const unsigned char> bytes;
    size_t at = 0;
};

size_t ReadBytes(void* into, size_t size, size_t count, void* source) {
    auto& cursor = *static_cast<Cursor*>(source);
    size_t wanted = size * count;
    size_t given = std::min(wanted, cursor.bytes.size() - cursor.at);
    if (given == 0) {
        return 0;  // memcpy may not take the null data of an empty span, even for no bytes
    }
    std::memcpy(into, cursor.bytes.data() + cursor.at, given);
    cursor.at += given;
    return size ? given / size : 0;
}

int SeekBytes(void* source, ogg_int64_t offset, int whence) {
    auto& cursor = *static_cast<Cursor*>(source);
    ogg_int64_t from = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(cursor.at)
                                            : static_cast<ogg_int64_t>(cursor.bytes.size());
    ogg_int64_t to = from + offset;
    if (to < 0 || to > static_cast<ogg_int64_t>(cursor.bytes.size())) {
        return -1;
    }
    cursor.at = static_cast<size_t>(to);
    return 0;
}

long TellBytes(void* source) {
    return static_cast<long>(static_cast<Cursor*>(source)->at);
}

constexpr ov_callbacks kCallbacks{ReadBytes, SeekBytes, nullptr, TellBytes};

// An open stream over the bytes, closed when it goes.
class Stream {
public:
    explicit Stream(std::span<const unsigned char> bytes) : m_Cursor{bytes} {
        m_Open = ov_open_callbacks(&m_Cursor, &m_File, nullptr, 0, kCallbacks) == 0;
    }
    ~Stream() {
        if (m_Open) {
            ov_clear(&m_File);
        }
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    bool open() const { return m_Open; }
    OggVorbis_File* file() { return &m_File; }

    // Decodes the samples from frame `first` into `out` until it is full; false when the stream
    // ends or breaks before.
    bool ReadFrom(int64_t first, std::span<int16_t> out) {
        if (ov_pcm_seek(&m_File, first) != 0) {
            return false;
        }
        auto* at = reinterpret_cast<char*>(out.data());
        size_t left = out.size_bytes();
        constexpr int kBigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
        while (left > 0) {
            int section = 0;
            long read = ov_read(&m_File, at, static_cast<int>(std::min<size_t>(left, 1 << 16)),
                                kBigEndian, 2, 1, &section);
            if (read == OV_HOLE) {
                continue;  // a gap in the data, which the next read goes past
            }
            if (read <= 0) {
                return false;
            }
            at += read;
            left -= static_cast<size_t>(read);
        }
        return true;
    }

private:
    Cursor m_Cursor;
    OggVorbis_File m_File{};
    bool m_Open = false;
};

}  // namespace

bool OggDecoder::IsOgg(std::span<const unsigned char> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

bool OggDecoder::Decode(std::span<const unsigned char> bytes, const Room& room,
                        std::string& error) {
    Stream whole(bytes);
    const vorbis_info* info =
        whole.open() && ov_streams(whole.file()) == 1 ? ov_info(whole.file(), -1) : nullptr;
    int64_t frames = info ? ov_pcm_total(whole.file(), -1) : -1;
    if (frames < 0) {
        error = "not a single Ogg Vorbis stream";
        return false;
    }
    Format format{static_cast<int>(info->rate), info->channels, frames};
    std::span<int16_t> samples = room(format);
    if (samples.size() != format.samples()) {
        error = "no room for the samples";
        return false;
    }
    bool complete = whole.ReadFrom(0, samples);
    if (!complete) {
        error = "the Ogg Vorbis stream breaks off";
    }
    return complete;
}

}  // namespace engine
