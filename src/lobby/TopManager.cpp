#include "lobby/TopManager.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/services/Random.h"
#include "engine/store/Prefs.h"
#include "profile/PlayerRole.h"
#include "profile/StoredText.h"

namespace {

static_assert(std::tuple_size_v<decltype(TopPlayerName::g_Name)> >= TopManager::SIZE_LEADERBOARD,
              "every leaderboard entry takes its name from the fixed list");

constexpr std::array<int64_t, TopManager::SIZE_LEADERBOARD> kFirstRunScores = {
    368, 353, 329, 311, 306, 288, 265, 259, 250, 242, 240, 236, 222, 221, 218, 215, 212,
    210, 209, 205, 204, 197, 195, 191, 188, 186, 184, 184, 183, 179, 178, 173, 169, 166,
    165, 165, 161, 160, 153, 153, 151, 150, 149, 147, 146, 145, 144, 142, 132, 130, 128,
    126, 125, 121, 120, 114, 113, 111, 109, 108, 107, 107, 106, 104, 103, 102, 102, 102,
    100, 100, 99,  98,  98,  97,  96,  96,  93,  90,  88,  86,  82,  80,  80,  78,  76,
    76,  75,  72,  70,  69,  69,  68,  66,  66,  65,  65,  62,  60,  60,  58};

// Each new day makes this many attempts; an attempt grows one entry when its draw reaches the
// threshold, by 4 to 12 points.
constexpr int kGrowthAttempts = 4;
constexpr float kGrowthThreshold = 0.6f;
constexpr int kGrowthAmountDraws = 9;
constexpr int kGrowthAmountBase = 4;

// One stored item: the id, "-", the score.
std::optional<std::pair<int32_t, int64_t>> ParseItem(std::string_view item) {
    const size_t dash = item.find('-');
    if (dash == std::string_view::npos) {
        return std::nullopt;
    }
    auto id = StoredText::ParseDecimal<int32_t>(item.substr(0, dash));
    auto score = StoredText::ParseDecimal<int64_t>(item.substr(dash + 1));
    if (!id || !score) {
        return std::nullopt;
    }
    return std::pair{*id, *score};
}

}  // namespace

void TopManager::Initization() {
    LoadNames();
    auto stored = ReadStoredPlayers();
    g_Players = stored ? std::move(*stored) : FirstRunPlayers();
    if (PlayerRole::Instance().g_bNewDay) {
        GrowScores();
    }
    SaveTop();
}

void TopManager::SaveTop() {
    m_StringBuilder.clear();
    for (const LeaderPlayer& player : g_Players) {
        if (!m_StringBuilder.empty()) {
            m_StringBuilder += '#';
        }
        m_StringBuilder += std::to_string(player.g_IDInfo) + '-' + std::to_string(player.g_Score);
    }
    engine::Prefs::SetString(__KEY_TOP__, m_StringBuilder);
}

std::vector<int64_t> TopManager::BaseGenerateTopGlobel() const {
    return {kFirstRunScores.begin(), kFirstRunScores.end()};
}

void TopManager::LoadNames() {
    const auto& names = m_LeaderPlayerInfo.g_Name;
    m_Names.assign(names.begin(), names.begin() + SIZE_LEADERBOARD);
}

// The table as SaveTop wrote it, or nothing when it is absent or not such a text: fewer than
// SIZE_LEADERBOARD items, an id off the name list, or a part that is not a decimal integer.
// Items past SIZE_LEADERBOARD are ignored, and the next save drops them.
std::optional<std::vector<LeaderPlayer>> TopManager::ReadStoredPlayers() const {
    if (!engine::Prefs::HasKey(__KEY_TOP__)) {
        return std::nullopt;
    }
    const std::string text = engine::Prefs::GetString(__KEY_TOP__);
    const std::vector<std::string_view> items = StoredText::Split(text, '#');
    if (items.size() < static_cast<size_t>(SIZE_LEADERBOARD)) {
        return std::nullopt;
    }
    std::vector<LeaderPlayer> players;
    for (int32_t k = 0; k < SIZE_LEADERBOARD; ++k) {
        auto item = ParseItem(items[k]);
        if (!item || item->first >= SIZE_LEADERBOARD) {
            return std::nullopt;
        }
        players.push_back(MakePlayer(k, item->first, item->second));
    }
    return players;
}

std::vector<LeaderPlayer> TopManager::FirstRunPlayers() const {
    const std::vector<int64_t> scores = BaseGenerateTopGlobel();
    std::vector<LeaderPlayer> players;
    for (int32_t k = 0; k < SIZE_LEADERBOARD; ++k) {
        players.push_back(MakePlayer(k, k, scores[k]));
    }
    return players;
}

LeaderPlayer TopManager::MakePlayer(int32_t rank, int32_t id, int64_t score) const {
    return LeaderPlayer(rank, id, m_Names[id], score);
}

// Entries keep their positions: after some days a lower position may outscore a higher one.
void TopManager::GrowScores() {
    for (int attempt = 0; attempt < kGrowthAttempts; ++attempt) {
        if (engine::Random::Range(0.0f, 1.0f) < kGrowthThreshold) {
            continue;
        }
        const int position = engine::Random::Range(0, SIZE_LEADERBOARD);
        const int amount = engine::Random::Range(0, kGrowthAmountDraws) + kGrowthAmountBase;
        g_Players[position].g_Score =
            StoredText::SaturatingAdd<int64_t>(g_Players[position].g_Score, amount);
    }
}
