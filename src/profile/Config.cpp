#include "profile/Config.h"

#include <string>

#include "engine/store/Prefs.h"
#include "profile/PrefsKey.h"

int Config::__SOUND__ = 1;
int Config::__MUSIC__ = 1;

namespace {
// A switch is on or off: a stored number other than 0 (the game writes only 0 and 1) is on.
int ReadSwitch(const std::string& key) {
    return engine::Prefs::GetInt(key, 1) == 0 ? 0 : 1;
}
}  // namespace

void Config::Init() {
    __SOUND__ = ReadSwitch(PrefsKey::__SOUND__);
    __MUSIC__ = ReadSwitch(PrefsKey::__MUSIC__);
}
