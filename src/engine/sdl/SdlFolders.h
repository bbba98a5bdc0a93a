#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The folders the operating system gives a program, as SDL knows them.
class SdlFolders {
public:
    // The folder the executable is in; the working folder where SDL cannot tell.
    static std::filesystem::path Base();
    // AssetsFor(Base(), application).
    static std::filesystem::path Assets(const std::string& application);
    // Where the assets are for an executable in `base`:
    //
    //   base/assets is a folder                    base/assets (a build tree)
    //   else base/../share/<application> is one    that folder (an installed copy)
    //   neither                                    base/assets, which a failed load then names
    static std::filesystem::path AssetsFor(const std::filesystem::path& base,
                                           const std::string& application);
    // The player's own writable folder for this program (made if missing). Empty where there is
    // none (no home folder), and `why` says why: what the player keeps never lands in whatever the
    // working folder is.
    static std::filesystem::path Preferences(const std::string& organisation,
                                             const std::string& application, std::string& why);
    // The player's folder for what this program can make again (not made here): on XDG systems
    // $XDG_CACHE_HOME/<application in lower case>, by default under ~/.cache; elsewhere "cache"
    // in the preferences folder; none in a browser. Empty where there is none: a cache never
    // falls back to the working folder.
    static std::filesystem::path Cache(const std::string& organisation,
                                       const std::string& application);
    // The player's folder of pictures (not made here), where a picture the player keeps goes. On
    // XDG systems:
    //
    //   $XDG_PICTURES_DIR, absolute                       that folder
    //   else XDG_PICTURES_DIR in user-dirs.dirs, in        that folder ("$HOME/..." under the
    //   $XDG_CONFIG_HOME (absolute) or ~/.config           home folder, or an absolute path)
    //   else                                              ~/Pictures
    //
    // elsewhere ~/Pictures. Empty where there is no home folder to find it from.
    static std::filesystem::path Pictures();
};

}  // namespace engine
