#pragma once

#include <string>

// Names of the store keys that several parts of the game share.
class PrefsKey {
public:
    static const std::string __KEY_BEST_POIN__;
    static const std::string __KEY_CURRENT_STORY_ID__;
    static const std::string __SOUND__;
    static const std::string __MUSIC__;
};
