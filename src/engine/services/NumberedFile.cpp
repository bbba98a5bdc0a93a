#include "engine/services/NumberedFile.h"

#include "engine/services/RegularFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Anything at all at the path, a link to nowhere included.
bool Taken(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}
}  // namespace

fs::path NumberedFile::Write(const fs::path& folder, const std::string& name,
                             const std::string& extension, std::string_view bytes,
                             std::string& why) {
    std::error_code made;
    fs::create_directories(folder, made);
    if (made) {
        why = made.message();
        return {};
    }
    for (int number = 1; number <= kMostNumbers; ++number) {
        fs::path file = folder / (name + "-" + std::to_string(number) + extension);
        if (Taken(file)) {
            continue;
        }
        why = RegularFile::WriteNew(file, bytes);
        if (why.empty()) {
            return file;
        }
        if (!Taken(file)) {
            return {};
        }
        // Another writer took the name between the look and the write: on to the next.
    }
    why = "every name up to " + name + "-" + std::to_string(kMostNumbers) + extension + " is taken";
    return {};
}

}  // namespace engine
