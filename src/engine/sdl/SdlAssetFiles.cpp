#include "engine/sdl/SdlAssetFiles.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/sdl/SdlFree.h"
#include "engine/services/RegularFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
using StreamPtr = std::unique_ptr<SDL_RWops, SdlFree<SDL_RWclose>>;

// A stream open for reading, its size and what its first read gave, or why there is none.
struct OpenStream {
    StreamPtr stream;
    size_t size = 0;
    // The first byte; nothing for an empty file.
    std::string head;
    std::string error;
};

// Starts a step whose failure Why() explains.
void ClearErrors() {
    errno = 0;
    SDL_ClearError();
}

// SDL's words name only the step that failed ("Couldn't open ..."); where the C library says
// why, its words are the ones a log needs (and the ones the plain files give).
std::string Why() {
    return errno != 0 ? std::strerror(errno) : SDL_GetError();
}

// A read that gives nothing has failed only when SDL says so: at the end of a file it gives
// nothing either.
bool Failed() {
    return *SDL_GetError() != '\0';
}

// A file of the file system is opened only as a regular file, so that a pipe or a device among
// the assets never holds the game; what is not there may be inside an application package, which
// SDL opens itself.
StreamPtr OpenFile(const fs::path& file, std::string& refusal) {
    RegularFile plain = RegularFile::Open(file);
    if (plain.missing()) {
        return StreamPtr(SDL_RWFromFile(file.c_str(), "rb"));
    }
    std::FILE* stream = plain.isOpen() ? ::fdopen(plain.descriptor(), "rb") : nullptr;
    if (!stream) {
        refusal = plain.isOpen() ? std::strerror(errno) : plain.error();
        return nullptr;
    }
    plain.Release();
    SDL_RWops* opened = SDL_RWFromFP(stream, SDL_TRUE);
    if (!opened) {
        std::fclose(stream);
    }
    return StreamPtr(opened);
}

// The size is asked first, while finding the end of the stream costs no reading. One byte is
// read before the caller trusts the size, as a stream may open and still fail to read.
OpenStream Open(const fs::path& file) {
    ClearErrors();
    std::string refusal;
    StreamPtr stream = OpenFile(file, refusal);
    if (!refusal.empty()) {
        return {nullptr, 0, {}, refusal};
    }
    if (!stream) {
        return {nullptr, 0, {}, Why()};
    }
    Sint64 size = SDL_RWsize(stream.get());
    if (size < 0) {
        return {nullptr, 0, {}, Why()};
    }
    char first = 0;
    ClearErrors();
    size_t got = SDL_RWread(stream.get(), &first, 1, 1);
    if (got == 0 && Failed()) {
        return {nullptr, 0, {}, Why()};
    }
    return {std::move(stream), static_cast<size_t>(size), std::string(got, first), {}};
}

// Fills `bytes` on from `from`, until it is full or the stream ends; a file gives the rest in
// one read.
bool ReadRest(SDL_RWops* stream, std::string& bytes, size_t from) {
    size_t got = from;
    ClearErrors();
    while (got < bytes.size()) {
        size_t part = SDL_RWread(stream, bytes.data() + got, 1, bytes.size() - got);
        if (part == 0) {
            break;
        }
        got += part;
    }
    if (got < bytes.size() && Failed()) {
        return false;
    }
    bytes.resize(got);
    return true;
}

}  // namespace

bool SdlAssetFiles::IsFile(const fs::path& file) {
    return Open(file).stream != nullptr;
}

AssetRead SdlAssetFiles::Read(const fs::path& file, size_t maxBytes) {
    OpenStream opened = Open(file);
    if (!opened.stream) {
        return AssetRead::Failure(opened.error);
    }
    if (opened.size > maxBytes) {
        return AssetRead::Oversized(opened.size, maxBytes);
    }
    std::string bytes = std::move(opened.head);
    size_t from = std::min(bytes.size(), opened.size);
    bytes.resize(opened.size);
    if (!ReadRest(opened.stream.get(), bytes, from)) {
        return AssetRead::Failure(Why());
    }
    return AssetRead::Whole(std::move(bytes));
}

}  // namespace engine
