// The freedesktop rule for the pictures folder: $XDG_PICTURES_DIR, else the user's folders as
// xdg-user-dirs keeps them in $XDG_CONFIG_HOME/user-dirs.dirs, else ~/Pictures.

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/sdl/SdlFolders.h"
#include "engine/services/RegularFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kEntry = "XDG_PICTURES_DIR=";
constexpr std::string_view kHome = "$HOME";
// Larger than any list of folders is: past it, the file is something else.
constexpr size_t kMostBytes = 64 * 1024;

// An absolute path from the environment; empty when unset or relative (XDG ignores those).
fs::path AbsoluteFrom(const char* variable) {
    const char* value = std::getenv(variable);
    fs::path path = value ? value : "";
    return path.is_absolute() ? path : fs::path();
}

std::string Contents(const fs::path& file) {
    RegularFile opened = RegularFile::Open(file);
    if (!opened.isOpen() || opened.size() > kMostBytes) {
        return {};
    }
    std::string bytes(opened.size(), '\0');
    bytes.resize(opened.Read(bytes.data(), bytes.size()));
    return bytes;
}

// A value as xdg-user-dirs writes it: in double quotes, "$HOME" or "$HOME/..." for a folder
// under the home folder, else an absolute path; nothing for anything else.
std::optional<fs::path> FolderOf(std::string_view value, const fs::path& home) {
    value.remove_suffix(value.size() - std::min(value.find_last_not_of(" \t\r") + 1, value.size()));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    if (value.starts_with(kHome)) {
        std::string_view rest = value.substr(kHome.size());
        if (!rest.empty() && rest.front() != '/') {
            return std::nullopt;  // another variable, such as $HOMEPATH
        }
        fs::path under = fs::path(rest).relative_path();
        return under.empty() ? home : home / under;
    }
    fs::path path(value);
    return path.is_absolute() ? std::optional(path) : std::nullopt;
}

// The pictures entry of the user's folders, or nothing.
std::optional<fs::path> UserDirsEntry(const fs::path& home) {
    fs::path config = AbsoluteFrom("XDG_CONFIG_HOME");
    std::istringstream lines(
        Contents((config.empty() ? home / ".config" : config) / "user-dirs.dirs"));
    std::optional<fs::path> found;
    for (std::string line; std::getline(lines, line);) {
        std::string_view entry(line);
        entry.remove_prefix(std::min(entry.find_first_not_of(" \t"), entry.size()));
        if (entry.starts_with(kEntry)) {
            found = FolderOf(entry.substr(kEntry.size()), home);  // the last one counts
        }
    }
    return found;
}
}  // namespace

fs::path SdlFolders::Pictures() {
    fs::path pictures = AbsoluteFrom("XDG_PICTURES_DIR");
    if (!pictures.empty()) {
        return pictures;
    }
    fs::path home = AbsoluteFrom("HOME");
    if (home.empty()) {
        return {};
    }
    return UserDirsEntry(home).value_or(home / "Pictures");
}

}  // namespace engine
