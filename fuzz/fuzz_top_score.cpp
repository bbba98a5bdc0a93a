#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzRun.h"
#include "engine/store/Prefs.h"
#include "lobby/TopManager.h"
#include "profile/PlayerRole.h"

namespace {
std::string StoredTable() {
    return engine::Prefs::GetString("top_score");
}
}  // namespace

// The stored leaderboard text, read at start-up on a new day (so read scores grow too). Whatever
// was stored, the game then holds a whole table, and what it saved reads back unchanged.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FreshRun run;
    engine::Prefs::SetString("top_score", fuzz::Text(data, size));
    TopManager& top = TopManager::Instance();
    PlayerRole::Instance().g_bNewDay = true;
    top.Initization();
    fuzz::Require(top.g_Players.size() == TopManager::SIZE_LEADERBOARD, "a whole table");

    const std::string saved = StoredTable();
    PlayerRole::Instance().g_bNewDay = false;
    top.Initization();
    fuzz::Require(StoredTable() == saved, "a saved table reads back as it was");
    return 0;
}
