#include "profile/Config.h"

#include "engine/store/Prefs.h"
#include "profile/PrefsKey.h"

int Config::__SOUND__ = 1;
int Config::__MUSIC__ = 1;

void Config::Init() {
    __SOUND__ = engine::Prefs::GetInt(PrefsKey::__SOUND__, 1);
    __MUSIC__ = engine::Prefs::GetInt(PrefsKey::__MUSIC__, 1);
}
