/*
 * Defines the shared store keys; changing a text abandons values stored under it.
 */
#include "profile/PrefsKey.h"

const std::string PrefsKey::__KEY_BEST_POIN__ = "best_point";
const std::string PrefsKey::__KEY_CURRENT_STORY_ID__ = "cur_story_id";
const std::string PrefsKey::__SOUND__ = "sound";
const std::string PrefsKey::__MUSIC__ = "music";
