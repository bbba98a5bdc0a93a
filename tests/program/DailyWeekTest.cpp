#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "engine/store/SqlitePrefs.h"
#include "profile/EncodeDataPrefs.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GameProcess;

// The game shows a question's first letter as a capital; the bank's right answers by question
// text from its second letter on.
std::vector<std::pair<std::string, std::string>> RightAnswers() {
    std::ifstream in(fs::path(ZEMBRIT_PROGRAM).parent_path() / "assets/Data/questions.json");
    auto bank = nlohmann::json::parse(in);
    std::vector<std::pair<std::string, std::string>> answers;
    for (const auto& item : bank["Items"]) {
        std::string question = item["cauhoi"];
        answers.emplace_back(question.substr(1), item[item["dapandung"].get<std::string>()]);
    }
    return answers;
}

std::string TextOf(GameProcess& game, const std::string& path) {
    auto line = game.Ask("dump " + path);
    return line ? nlohmann::json::parse(*line).value("text", "") : "";
}

bool Active(GameProcess& game, const std::string& path) {
    return nlohmann::json::parse(game.Ask("dump " + path).value_or("{}")).value("active", false);
}

// To the lobby, past the nickname editor that a third opening shows.
void Arrive(GameProcess& game) {
    game.Send("frames 10");
    if (Active(game, "6")) {
        game.Send("type Tí");
        game.Send("key enter");
    }
}

// Plays the day's question from the lobby: the right answer or another; then the game is killed
// as the system kills an app.
void PlayTheDay(const fs::path& dir, const char* date, bool right) {
    static const auto answers = RightAnswers();
    GameProcess game(dir / "prefs.sqlite", dir / "errors", {"--today", date});
    Arrive(game);
    ASSERT_TRUE(game.Send("tap 1/1"));
    ASSERT_EQ(game.Ask("screen").value_or(""), "__DAILY_QUESTION__");
    std::string question = TextOf(game, "0/0");
    std::string answer;
    for (const auto& [text, rightAnswer] : answers) {
        if (question.find(text) != std::string::npos) {
            answer = rightAnswer;
        }
    }
    ASSERT_FALSE(answer.empty()) << question;
    for (int slot = 0; slot < 4; ++slot) {
        std::string path = "1/" + std::to_string(slot);
        if ((TextOf(game, path + "/0") == answer) == right) {
            ASSERT_TRUE(game.Send("tap " + path));
            break;
        }
    }
    ASSERT_TRUE(game.Send("frames 2"));
    EXPECT_TRUE(Active(game, "4")) << "the day's result shows";
    game.Kill();
}

// The lobby's streak line as a new run shows it on `date`, and whether today's badge shows.
std::pair<std::string, bool> Lobby(const fs::path& dir, const char* date) {
    GameProcess game(dir / "prefs.sqlite", dir / "errors", {"--today", date});
    game.Send("frames 10");
    std::string streak =
        nlohmann::json::parse(game.Ask("dump 1/1/2").value_or("{}")).value("active", false)
            ? TextOf(game, "1/1/2")
            : "";
    bool badge =
        nlohmann::json::parse(game.Ask("dump 1/1/1").value_or("{}")).value("active", false);
    game.Kill();
    return {streak, badge};
}

std::string Stored(const fs::path& prefs, const char* key) {
    auto store = engine::SqlitePrefs::Open(prefs, 50);
    return store->HasKey(key) ? EncodeDataPrefs::Instance().Decrypt(store->GetString(key, ""))
                              : "none";
}

TEST(DailyWeekTest, TheStreakGrowsBreaksAndResetsDayByDayThroughKills) {
    const fs::path dir = fs::temp_directory_path() / "zembrit-daily-week";
    fs::remove_all(dir);
    fs::create_directories(dir);
    struct Day {
        const char* date;
        enum { Right, Wrong, Missed, SetBack } play;
        const char* streak;  // stored after the day
        const char* best;
        const char* lastDay;
        const char* lobby;  // the lobby's streak line that day, after the day's play
    };
    const Day week[] = {
        {"2027-03-01", Day::Right, "1", "1", "20878", "Chuỗi [b]1[/b] ngày\nKỷ lục [b]1[/b]"},
        {"2027-03-02", Day::Right, "2", "2", "20879", "Chuỗi [b]2[/b] ngày\nKỷ lục [b]2[/b]"},
        {"2027-03-03", Day::Wrong, "0", "2", "20880", "Chuỗi [b]0[/b] ngày\nKỷ lục [b]2[/b]"},
        {"2027-03-05", Day::Missed, "0", "2", "20880", "Chuỗi [b]0[/b] ngày\nKỷ lục [b]2[/b]"},
        {"2027-03-05", Day::Right, "1", "2", "20882", "Chuỗi [b]1[/b] ngày\nKỷ lục [b]2[/b]"},
        {"2027-02-20", Day::SetBack, "1", "2", "20882", "Chuỗi [b]1[/b] ngày\nKỷ lục [b]2[/b]"},
    };
    for (const Day& day : week) {
        SCOPED_TRACE(day.date);
        if (day.play == Day::Right || day.play == Day::Wrong) {
            PlayTheDay(dir, day.date, day.play == Day::Right);
        }
        auto [line, badge] = Lobby(dir, day.date);
        EXPECT_EQ(line, day.lobby);
        EXPECT_EQ(badge, day.play == Day::Missed) << "offered only while unplayed";
        EXPECT_EQ(Stored(dir / "prefs.sqlite", "daily_streak"), day.streak);
        EXPECT_EQ(Stored(dir / "prefs.sqlite", "daily_best_streak"), day.best);
        EXPECT_EQ(Stored(dir / "prefs.sqlite", "daily_last_day"), day.lastDay);
    }
    fs::remove_all(dir);
}

TEST(DailyWeekTest, TwoFreshProfilesMeetTheSameQuestionOnADateAndAnotherTheNextDay) {
    const fs::path dir = fs::temp_directory_path() / "zembrit-daily-two";
    fs::remove_all(dir);
    auto question = [&](const char* profile, const char* date) {
        fs::create_directories(dir / profile);
        GameProcess game(dir / profile / "prefs.sqlite", dir / profile / "errors",
                         {"--today", date, "--seed", profile[0] == 'a' ? "1" : "99"});
        game.Send("frames 10");
        game.Send("tap 1/1");
        std::string text = TextOf(game, "0/0");
        game.Finish();
        return text;
    };
    std::string first = question("a", "2027-04-10");
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(question("b", "2027-04-10"), first);
    EXPECT_NE(question("c", "2027-04-11"), first);
    fs::remove_all(dir);
}

}  // namespace
