#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <thread>

#include "GameProcess.h"
#include "engine/store/MemoryPrefs.h"
#include "engine/store/SqlitePrefs.h"
#include "profile/EncodeDataPrefs.h"
#include "profile/StoredText.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GameProcess;

// What must never go backwards from one run to the next.
struct Progress {
    int launches = 0;
    int best = 0;
    std::map<std::string, int64_t> leaderboard;
};

// Plays as a restless player would, on whatever screen is up, until the game is gone.
class Player {
public:
    Player(GameProcess& game, unsigned seed) : m_Game(game), m_Random(seed) {}

    void PlayUntilGone() {
        while (auto screen = m_Game.Ask("screen")) {
            if (!FinishAnyAd() || !Act(*screen)) {
                return;
            }
        }
    }

private:
    bool Act(const std::string& screen) {
        if (screen == "__FUN_STORY__") {
            return m_Game.Send("wait 5.1") && m_Game.Send(Draw(3) == 0 ? "key back" : "tap 3/0");
        }
        if (screen != "__LOBBY__" && screen != "__IN_GAME__") {
            return m_Game.Send("frames 5");
        }
        auto tree = m_Game.Ask("dump .");
        if (!tree) {
            return false;
        }
        auto shown = [&](int child) {
            return nlohmann::json::parse(*tree)["children"][child]["active"].get<bool>();
        };
        if (screen == "__LOBBY__") {
            return InLobby(shown(6));
        }
        return InGame(shown(5), shown(10), shown(4), shown(7) && Draw(8) == 0);
    }

    bool InLobby(bool nicknameAsked) {
        if (nicknameAsked) {
            return m_Game.Send("tap 6/0/2") && m_Game.Send("type Bé Na") &&
                   m_Game.Send("tap 6/0/1");
        }
        switch (Draw(4)) {
            case 0:
                return m_Game.Send("tap 0/1");
            case 1:
                return m_Game.Send("tap 0/4") && m_Game.Send("frames 30") &&
                       m_Game.Send("tap 8/1/0");
            default:
                return m_Game.Send("tap 0/0");
        }
    }

    bool InGame(bool resultUp, bool videoOffered, bool answerJudged, bool switchSound) {
        if (resultUp) {
            return m_Game.Send("wait 4.1") && FinishAnyAd() && m_Game.Send("tap 5/7");
        }
        if (videoOffered) {
            return m_Game.Send("tap 10/4");
        }
        if (answerJudged) {
            return m_Game.Send("tap 4/1");
        }
        if (switchSound) {
            return m_Game.Send("tap 7/" + std::to_string(1 + Draw(2)));
        }
        return m_Game.Send("tap 1/" + std::to_string(Draw(4))) && m_Game.Send("frames 20");
    }

    bool FinishAnyAd() {
        auto ad = m_Game.Ask("ads state");
        return ad && (*ad == "none" || m_Game.Send("ads finish"));
    }

    int Draw(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_Random); }

    GameProcess& m_Game;
    std::mt19937 m_Random;
};

class KillTest : public testing::Test {
protected:
    KillTest() {
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
    }
    ~KillTest() override { fs::remove_all(m_Dir); }

    // Opens the store as the game does and checks every value the game wrote; the progress in it.
    Progress CheckStore() {
        auto store = engine::SqlitePrefs::Open(Prefs(), 50);
        EXPECT_FALSE(dynamic_cast<engine::MemoryPrefs*>(store.get())) << "the store opens";
        Progress progress;
        progress.launches = store->GetInt("count_launch", 0);
        if (store->HasKey("best_point")) {
            auto best = StoredText::ParseDecimal<int>(
                EncodeDataPrefs::Instance().Decrypt(store->GetString("best_point", "")), true);
            EXPECT_TRUE(best.has_value());
            progress.best = best.value_or(0);
        }
        if (store->HasKey("xcvxcvwe")) {
            EXPECT_TRUE(
                std::regex_match(store->GetString("xcvxcvwe", ""), std::regex(R"(\d+-\d+)")));
        }
        for (const char* onOff : {"sound", "music"}) {
            int value = store->GetInt(onOff, 1);
            EXPECT_TRUE(value == 0 || value == 1) << onOff << " " << value;
        }
        EXPECT_GE(store->GetInt("cur_story_id", 0), 0);
        if (store->HasKey("top_score")) {
            std::string top = store->GetString("top_score", "");
            EXPECT_TRUE(std::regex_match(top, std::regex(R"(\d+-\d+(#\d+-\d+){99})"))) << top;
            for (auto item : StoredText::Split(top, '#')) {
                size_t dash = item.find('-');
                progress.leaderboard[std::string(item.substr(0, dash))] =
                    StoredText::ParseDecimal<int64_t>(item.substr(dash + 1)).value_or(-1);
            }
        }
        return progress;
    }

    fs::path Prefs() const { return m_Dir / "prefs.sqlite"; }
    std::string Errors() const {
        std::ifstream in(m_Dir / "errors");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path m_Dir = fs::temp_directory_path() / ("zembrit-kills-" + std::to_string(getpid()));
};

void ExpectNoStepBack(const Progress& before, const Progress& after) {
    EXPECT_GE(after.launches, before.launches);
    EXPECT_GE(after.best, before.best);
    for (const auto& [id, score] : before.leaderboard) {
        EXPECT_GE(after.leaderboard.count(id) ? after.leaderboard.at(id) : -1, score) << id;
    }
}

TEST_F(KillTest, TheStoreSurvivesTwoHundredKillsAtRandomMomentsOfPlay) {
    constexpr int kKills = 200;
    std::mt19937 random(20261223);
    Progress last;
    for (int kill = 0; kill < kKills && !HasFailure(); ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        GameProcess game(Prefs(), m_Dir / "errors", {"--today", "2026-12-23"});
        auto lifetime =
            std::chrono::milliseconds(std::uniform_int_distribution<int>(20, 600)(random));
        std::thread killer([&game, lifetime] {
            std::this_thread::sleep_for(lifetime);
            ::kill(game.pid(), SIGKILL);
        });
        Player(game, random()).PlayUntilGone();
        killer.join();
        EXPECT_EQ(game.Finish(), -1) << "the game played on until it was killed: " << Errors();
        Progress now = CheckStore();
        ExpectNoStepBack(last, now);
        last = now;
    }
    EXPECT_GT(last.launches, kKills / 4) << "the games got as far as the lobby";
    for (const auto& entry : fs::directory_iterator(m_Dir)) {
        EXPECT_EQ(entry.path().string().find(".corrupt"), std::string::npos) << entry.path();
    }
}

}  // namespace
