#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The folders the operating system gives a program, as SDL knows them.
class SdlFolders {
public:
    // The folder the executable is in; the working folder where SDL cannot tell.
    static std::filesystem::path Base();
    // The player's own writable folder for this program (made if missing); the working folder
    // where there is none.
    static std::filesystem::path Preferences(const std::string& organisation,
                                             const std::string& application);
};

}  // namespace engine
