/*
 * Pins down how the leader table is created, saved, read back and grown on a new day. The table is
 * kept under "top_score" as 100 items of id and score, such as "0-368#1-353". Initization reads
 * that text, or builds the fixed first-run table if the text is absent or malformed, then lets
 * entries grow if the new-day flag is set, and stores the result. The tests steer it through the
 * stored text, the flag and scripted random draws, then inspect the text, g_Players and the number
 * of draws left over.
 */
#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/Random.h"
#include "engine/store/MemoryPrefs.h"
#include "engine/store/Prefs.h"
#include "lobby/ComparatorTop.h"
#include "lobby/TopManager.h"
#include "lobby/TopPlayerName.h"
#include "profile/PlayerRole.h"
#include "support/SceneFixture.h"

namespace {

using namespace engine;

class TopManagerTest : public testing_support::SceneFixture {
protected:
    // The flag lives in a shared instance, so it is cleared on both sides of a test; left set, it
    // would make another test's table grow.
    TopManagerTest() { PlayerRole::Instance().g_bNewDay = false; }
    ~TopManagerTest() override { PlayerRole::Instance().g_bNewDay = false; }

    static TopManager& Top() { return TopManager::Instance(); }
    static std::string Stored() { return Prefs::GetString("top_score", "<none>"); }

    // The separator depends on the text so far being non-empty, so an empty item at the very front
    // would vanish. An empty item further on is kept, which the malformed-text cases rely on.
    static std::string Join(const std::vector<std::string>& items) {
        std::string text;
        for (const std::string& item : items) {
            text += (text.empty() ? "" : "#") + item;
        }
        return text;
    }
    // Empty items are preserved: "a##b" gives three items, "a#" gives two, and an empty text gives
    // one empty item.
    static std::vector<std::string> Items(const std::string& text) {
        std::vector<std::string> items;
        size_t start = 0;
        for (size_t at = text.find('#'); at != std::string::npos; at = text.find('#', start)) {
            items.push_back(text.substr(start, at - start));
            start = at + 1;
        }
        items.push_back(text.substr(start));
        return items;
    }

    // The table a first run stores.
    std::string FirstRunText() {
        Top().Initization();
        std::string text = Stored();
        // The text is copied before the store is replaced. The caller then faces an empty store,
        // as if the game had not run yet.
        Prefs::Use(std::make_unique<MemoryPrefs>());
        return text;
    }

    static std::vector<int64_t> Scores() {
        std::vector<int64_t> scores;
        for (const LeaderPlayer& player : Top().g_Players) {
            scores.push_back(player.g_Score);
        }
        return scores;
    }

    // A start on a new day after a first run, with these draws.
    void GrowFirstRunTable(std::deque<double> draws) {
        // Expects an empty store and the flag off, so that this first start creates the table
        // without growing it. The draws are scripted afterwards and are thus spent on the second
        // start alone.
        Top().Initization();
        PlayerRole::Instance().g_bNewDay = true;
        Random::Script(std::move(draws));
        Top().Initization();
    }
};

TEST_F(TopManagerTest, FirstRunStoresTheFixedTable) {
    Top().Initization();
    const std::string text = Stored();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind("0-368#1-353#2-329#", 0), 0u) << text;
    EXPECT_TRUE(text.ends_with("#99-58")) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '#'), 99);
    const std::vector<std::string> items = Items(text);
    ASSERT_EQ(items.size(), 100u);
    for (int k = 0; k < 100; ++k) {
        EXPECT_EQ(items[k].rfind(std::to_string(k) + "-", 0), 0u) << items[k];
    }
}

TEST_F(TopManagerTest, FirstRunPairsNameIndexWithScoreRank) {
    Top().Initization();
    const TopPlayerName names;
    const auto& players = Top().g_Players;
    ASSERT_EQ(players.size(), 100u);
    for (int k : {0, 1, 50, 99}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(players[k].g_IDInfo, k);
        EXPECT_EQ(players[k].g_Rank, k);
        EXPECT_EQ(players[k].g_Name, names.g_Name[k]);
    }
    EXPECT_EQ(players[0].g_Score, 368);
    EXPECT_EQ(players[99].g_Score, 58);
}

TEST_F(TopManagerTest, FirstRunScoresComeHighestFirst) {
    const std::vector<int64_t> scores = Top().BaseGenerateTopGlobel();
    ASSERT_EQ(scores.size(), 100u);
    EXPECT_EQ(scores.front(), 368);
    EXPECT_EQ(scores.back(), 58);
    // The sum also covers the scores between the two ends, which are not listed here.
    EXPECT_EQ(std::accumulate(scores.begin(), scores.end(), int64_t{0}), 14675);
    for (size_t k = 1; k < scores.size(); ++k) {
        // Zero is allowed because neighbours may tie: positions 97 and 98 both hold 60.
        EXPECT_LE(Top().com.Compare(LeaderPlayer(0, 0, "", scores[k - 1]),
                                    LeaderPlayer(0, 0, "", scores[k])),
                  0)
            << "at " << k;
    }
}

TEST_F(TopManagerTest, ComparatorPutsHigherScoresFirst) {
    struct Case {
        int64_t c1;
        int64_t c2;
        int expected;
    };
    // 4,294,967,296 is 2 to the power 32, whose low 32 bits are all zero. A difference cut down to
    // 32 bits would make that pair look equal instead of giving 1.
    const std::vector<Case> cases = {
        {368, 353, -1},
        {353, 368, 1},
        {60, 60, 0},
        {0, 0, 0},
        // Differences beyond 32 bits keep their sign.
        {5'000'000'000, 0, -1},
        {0, 4'294'967'296, 1},
    };
    ComparatorTop com;
    for (const Case& c : cases) {
        EXPECT_EQ(com.Compare(LeaderPlayer(0, 1, "a", c.c1), LeaderPlayer(1, 2, "b", c.c2)),
                  c.expected)
            << c.c1 << " vs " << c.c2;
    }
}

TEST_F(TopManagerTest, SameDayStartWritesBackTheVeryText) {
    Top().Initization();
    const std::string first = Stored();
    // The 0.9 is high enough to make an entry grow on a new day, so finding all three draws unused
    // shows that growth was not even attempted.
    Random::Script({0.9, 5, 5});
    Top().Initization();
    EXPECT_EQ(Stored(), first);
    EXPECT_EQ(Random::ScriptedLeft(), 3u);
}

TEST_F(TopManagerTest, StoredTableNamesEntriesByTheirIds) {
    std::vector<std::string> items;
    for (int k = 0; k < 100; ++k) {
        // Ids run against positions, so a name looked up by position instead of id would be wrong
        // at each index: item 0 has id 99, item 99 has id 0.
        items.push_back(std::to_string(99 - k) + "-" + std::to_string(500 - k));
    }
    // This id now occurs twice, since item 92 also has 99 - 92 = 7, and the score is larger than
    // those of the three items before it. The unchanged text at the end shows that repeated ids
    // and unsorted scores are both accepted and left in place.
    items[3] = "7-9223372036854775807";
    Prefs::SetString("top_score", Join(items));
    Top().Initization();
    const TopPlayerName names;
    const auto& players = Top().g_Players;
    ASSERT_EQ(players.size(), 100u);
    EXPECT_EQ(players[0].g_IDInfo, 99);
    EXPECT_EQ(players[0].g_Name, names.g_Name[99]);
    EXPECT_EQ(players[0].g_Score, 500);
    EXPECT_EQ(players[3].g_Name, names.g_Name[7]);
    EXPECT_EQ(players[3].g_Score, INT64_MAX);
    EXPECT_EQ(players[99].g_Name, names.g_Name[0]);
    EXPECT_EQ(Stored(), Join(items));
}

TEST_F(TopManagerTest, NewDayWithEveryDrawBelowThresholdChangesNothing) {
    const std::string first = FirstRunText();
    // The spare value shows no position or amount was drawn.
    GrowFirstRunTable({0.0, 0.3, 0.59, 0.5999, 0.99});
    EXPECT_EQ(Random::ScriptedLeft(), 1u);
    EXPECT_EQ(Stored(), first);
}

TEST_F(TopManagerTest, GrowingAttemptAddsItsAmountToTheDrawnPosition) {
    struct Case {
        double draw;
        int position;
        int amountDraw;
        int64_t gain;
    };
    // The gain is the amount draw plus 4, so draws 0, 3 and 8 give 4, 7 and 12. The first case
    // also shows that a draw of exactly 0.6 is enough.
    const std::vector<Case> cases = {
        {0.6, 42, 0, 4},
        {0.75, 0, 3, 7},
        // Position 99 overtakes 98 and 97 (both 60) yet stays where it is.
        {1.0, 99, 8, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "draw " << c.draw << " at " << c.position);
        // The previous case left a grown table and the flag set, so both are reset to give this
        // one a true first run.
        Prefs::Use(std::make_unique<MemoryPrefs>());
        PlayerRole::Instance().g_bNewDay = false;
        std::vector<int64_t> expected = Top().BaseGenerateTopGlobel();
        expected[c.position] += c.gain;
        // A growing attempt takes three draws: chance, position and amount. The other three
        // attempts take one each, which makes the six values here, and none may be left.
        GrowFirstRunTable({c.draw, double(c.position), double(c.amountDraw), 0.1, 0.2, 0.3});
        EXPECT_EQ(Random::ScriptedLeft(), 0u);
        EXPECT_EQ(Scores(), expected);
        EXPECT_EQ(Top().g_Players[c.position].g_IDInfo, c.position);
        EXPECT_EQ(Items(Stored())[c.position],
                  std::to_string(c.position) + "-" + std::to_string(expected[c.position]));
    }
}

TEST_F(TopManagerTest, TwoAttemptsOnOneEntryGrowItTwice) {
    std::vector<int64_t> expected = Top().BaseGenerateTopGlobel();
    // Amount draws 2 and 5 add 6 and 9, so position 10 gains 15 in total. The eight draws below
    // split into 0.7, 10, 2, then 0.1, then 0.9, 10, 5, then 0.2.
    expected[10] += 6 + 9;
    GrowFirstRunTable({0.7, 10, 2, 0.1, 0.9, 10, 5, 0.2});
    EXPECT_EQ(Random::ScriptedLeft(), 0u);
    EXPECT_EQ(Scores(), expected);
}

TEST_F(TopManagerTest, AScoreAtTheTopStaysThereAndTheTableStaysReadable) {
    std::vector<std::string> items = Items(FirstRunText());
    // The score is 7 below the 64-bit maximum. Amount draw 8 would add 12 and overflow, so the sum
    // is held at the maximum, which ends in 807.
    items[10] = "10-9223372036854775800";
    Prefs::Use(std::make_unique<MemoryPrefs>());
    Prefs::SetString("top_score", Join(items));
    PlayerRole::Instance().g_bNewDay = true;
    Random::Script({0.7, 10, 8, 0.1, 0.1, 0.1});
    Top().Initization();
    EXPECT_EQ(Items(Stored())[10], "10-9223372036854775807");

    PlayerRole::Instance().g_bNewDay = false;
    // Reads the capped score back with growth off. A number beyond 64 bits would count as
    // malformed and bring back the first-run table.
    Top().Initization();
    EXPECT_EQ(Items(Stored())[10], "10-9223372036854775807") << "kept, not regenerated";
}

TEST_F(TopManagerTest, ItemsPastTheHundredthAreDroppedAtTheNextSave) {
    const std::string first = FirstRunText();
    // What follows the hundredth item is not validated: even "junk" and a trailing empty item
    // leave the first 100 intact, whereas one bad item among those 100 discards the whole table.
    Prefs::SetString("top_score", first + "#5-999#junk#");
    Top().Initization();
    EXPECT_EQ(Stored(), first);
    EXPECT_EQ(Top().g_Players.size(), 100u);
}

TEST_F(TopManagerTest, StoredTextTheGameNeverWritesIsReplacedByTheFirstRunTable) {
    const std::string first = FirstRunText();
    // A valid table unlike the first-run one, so a partly read text would show.
    std::vector<std::string> valid;
    for (int k = 0; k < 100; ++k) {
        // Ids and scores both run opposite to the first-run table: item 0 is "99-1000" and item 99
        // is "0-1099".
        valid.push_back(std::to_string(99 - k) + "-" + std::to_string(1000 + k));
    }
    auto with = [&](const std::string& item) {
        std::vector<std::string> items = valid;
        items[50] = item;
        return Join(items);
    };
    // Each text breaks one rule: exactly one dash between two non-empty runs of digits, an id of
    // at most 99, a score of at most 9223372036854775807, and no fewer than 100 items. Several
    // values lie one step past a limit, such as id 100 or the score ending in 808.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"99 items", Join({valid.begin(), valid.end() - 1})},
        {"empty text", ""},
        {"id 100", with("100-7")},
        {"id beyond 32 bits", with("4294967296-7")},
        {"negative id", with("-1-7")},
        {"empty id", with("-7")},
        {"empty score", with("3-")},
        {"no dash", with("37")},
        {"two dashes", with("3-7-1")},
        {"letter in the score", with("3-7x")},
        {"signed score", with("3-+7")},
        {"blank in the score", with("3- 7")},
        {"score beyond 64 bits", with("3-9223372036854775808")},
        {"empty item", with("")},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        Prefs::SetString("top_score", text);
        Top().Initization();
        EXPECT_EQ(Stored(), first);
        // The first-run score at position 50. The valid table would have 1050 there.
        EXPECT_EQ(Top().g_Players[50].g_Score, 128);
    }
}

}  // namespace
