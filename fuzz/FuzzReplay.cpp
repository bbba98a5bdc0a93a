// Outside the fuzz preset, what a fuzz target's executable is: it runs the target once on each
// input it is given, through the same entry point libFuzzer calls, so the suite replays every
// corpus with the target as it stands.
//
//   fuzz_<reader> FILE|FOLDER...     a folder gives each file in it, in name order
//
//   what happens                               exit
//   every input ran                            0, after saying how many
//   no input named, or one that cannot be      1, naming what is missing
//   read (a missing folder among them)
//   an input crashes or breaks a promise       the target's abort, the input named just before

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

// The inputs `named` stands for: itself, or the files in it; nothing when there is no such file
// or folder.
std::optional<std::vector<fs::path>> InputsOf(const fs::path& named) {
    std::error_code error;
    if (fs::is_regular_file(named, error)) {
        return std::vector<fs::path>{named};
    }
    if (!fs::is_directory(named, error)) {
        return std::nullopt;
    }
    std::vector<fs::path> inputs;
    for (const fs::directory_entry& entry : fs::directory_iterator(named, error)) {
        if (entry.is_regular_file(error)) {
            inputs.push_back(entry.path());
        }
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

// Runs the target on the bytes of `input`; false when they cannot be read.
bool Replay(const fs::path& input) {
    std::error_code error;
    const auto size = static_cast<size_t>(fs::file_size(input, error));
    // A block of exactly the input's size, as libFuzzer hands it over: a read past its end is
    // caught by the sanitizers.
    auto data = std::make_unique<uint8_t[]>(size);
    std::ifstream file(input, std::ios::binary);
    if (error ||
        !file.read(reinterpret_cast<char*>(data.get()), static_cast<std::streamsize>(size))) {
        return false;
    }
    std::fprintf(stderr, "Running: %s\n", input.c_str());
    LLVMFuzzerTestOneInput(data.get(), size);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE|FOLDER...\n", argv[0]);
        return 1;
    }
    size_t replayed = 0;
    for (int i = 1; i < argc; ++i) {
        auto inputs = InputsOf(argv[i]);
        if (!inputs) {
            std::fprintf(stderr, "%s: no such file or folder\n", argv[i]);
            return 1;
        }
        for (const fs::path& input : *inputs) {
            if (!Replay(input)) {
                std::fprintf(stderr, "%s: cannot be read\n", input.c_str());
                return 1;
            }
            ++replayed;
        }
    }
    std::printf("Replayed %zu inputs\n", replayed);
    return 0;
}
