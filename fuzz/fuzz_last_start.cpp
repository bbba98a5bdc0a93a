#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzRun.h"
#include "engine/store/Prefs.h"
#include "profile/PlayerRole.h"

// The stored stamp of the last start, read by the new-day check. Whatever it holds, the days
// since stay within the game's window and today is stamped in its place.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FreshRun run;
    const std::string key = "xcvxcvwe";
    engine::Prefs::SetString(key, fuzz::Text(data, size));
    PlayerRole& role = PlayerRole::Instance();
    role.CheckNewDay();
    fuzz::Require(role.g_NumberDayLastLogin >= 0 && role.g_NumberDayLastLogin <= 60,
                  "the days since the last start stay within 0 to 60");
    fuzz::Require(engine::Prefs::GetString(key) == std::to_string(fuzz::kToday.year) + "-" +
                                                       std::to_string(fuzz::kToday.dayOfYear),
                  "today is stamped");
    return 0;
}
