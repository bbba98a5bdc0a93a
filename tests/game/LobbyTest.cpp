#include <string>
#include <vector>

#include "app/Main.h"
#include "app/StartScene.h"
#include "engine/services/Application.h"
#include "engine/services/LocalDate.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "lobby/LobbyController.h"
#include "lobby/LobbyPaths.h"
#include "lobby/TopManager.h"
#include "profile/PlayerRole.h"
#include "support/SceneFixture.h"

namespace {

using namespace engine;
using namespace lobby_paths;

// The real start-up, run until the lobby shows.
class LobbyTest : public testing_support::SceneFixture {
protected:
    LobbyTest() { LocalDate::Override(LocalDate::Parse("2026-12-22")); }

    void Start() {
        StartScene::Build(*world);
        RunFrames(3);
        Sounds();
    }
    // Leaves the lobby for the story reader and comes back: one more lobby opening.
    void Reopen() {
        Main::Instance->GoToStory();
        RunFrames(1);
        Main::Instance->GoToLobbyFromStory();
        RunFrames(1);
        Sounds();
    }

    Ref<GameObject> Lobby() { return StartScene::CurrentScreenRoot()->gameObject(); }
    Transform& At(const WidgetPath& path) { return SceneFixture::At(Lobby(), path); }
    std::string Text(const WidgetPath& path) { return TextAt(Lobby(), path); }
    bool Shown(const WidgetPath& path) { return At(path).gameObject()->activeSelf(); }
};

TEST_F(LobbyTest, TheNicknameEditorOpensFromTheThirdOpeningUntilANicknameIsStored) {
    Start();
    EXPECT_EQ(Text(kWelcome), "Welcome, Thánh Troll! Ahihi");
    EXPECT_FALSE(Shown(kNickNameEditor));
    Reopen();
    EXPECT_FALSE(Shown(kNickNameEditor)) << "second opening";
    Reopen();
    ASSERT_TRUE(Shown(kNickNameEditor)) << "third opening";

    Tap(Lobby(), kNickNameInput);
    Type("Bé Na");
    Tap(Lobby(), kSubmitNickName);
    EXPECT_FALSE(Shown(kNickNameEditor));
    EXPECT_EQ(Text(kWelcome), "Welcome, Bé Na") << "at once";
    EXPECT_EQ(Prefs::GetString("nick_name"), "Bé Na");
    EXPECT_EQ(Sounds(), std::vector<std::string>{"play click"});

    Reopen();
    EXPECT_FALSE(Shown(kNickNameEditor));
    EXPECT_EQ(Text(kWelcome), "Welcome, Bé Na");
    EXPECT_EQ(Prefs::GetInt("count_launch"), 4);
}

TEST_F(LobbyTest, ASubmittedNicknameIsTakenExactlyAsTypedAndAnEmptyOneIsNot) {
    Prefs::SetInt("count_launch", 5);
    Start();
    ASSERT_TRUE(Shown(kNickNameEditor));
    EXPECT_TRUE(Shown(kNickNameHint)) << "the hint shows in its own label";
    Tap(Lobby(), kSubmitNickName);
    EXPECT_FALSE(Shown(kNickNameEditor));
    EXPECT_FALSE(Prefs::HasKey("nick_name")) << "the hint is not a nickname";
    EXPECT_EQ(Text(kWelcome), "Welcome, Thánh Troll! Ahihi");

    Reopen();
    ASSERT_TRUE(Shown(kNickNameEditor)) << "asked again on the next opening";
    Tap(Lobby(), kNickNameInput);
    Type("   ");
    Press(Key::Back);  // the back key presses the editor's button
    EXPECT_EQ(Prefs::GetString("nick_name"), "   ");
    EXPECT_EQ(Text(kWelcome), "Welcome,    ");
}

// The editor opens ready for typing, and Enter (a desktop's key, a phone keyboard's done) does
// what its button does.
TEST_F(LobbyTest, TheNicknameFieldIsSelectedAsTheEditorOpensAndEnterSubmitsIt) {
    Prefs::SetInt("count_launch", 5);
    Start();
    ASSERT_TRUE(Shown(kNickNameEditor));
    EXPECT_TRUE(platform.textInputActive()) << "the keyboard is up without a tap";
    EXPECT_TRUE(Shown(kNickNameCaret));
    Type("Bé ");
    world->InjectEvent({PlatformEvent::Type::Composition, {}, "Na", {}, 2});
    RunFrames(1);
    EXPECT_EQ(Text(kNickNameText), "Bé Na");
    EXPECT_TRUE(Shown(kNickNameUnderline));
    Press(Key::Enter);
    EXPECT_FALSE(Shown(kNickNameEditor));
    EXPECT_FALSE(platform.textInputActive());
    EXPECT_EQ(Prefs::GetString("nick_name"), "Bé Na") << "what the field showed";
    EXPECT_EQ(Text(kWelcome), "Welcome, Bé Na");
    EXPECT_EQ(Sounds(), std::vector<std::string>{"play click"}) << "as the button sounds";
}

// The editor takes 24 letters and shows how many are used; the name is kept as typed.
TEST_F(LobbyTest, ANicknameAtTheLimitShowsInTheCounterAndIsKeptWhole) {
    Prefs::SetInt("count_launch", 5);
    Start();
    ASSERT_TRUE(Shown(kNickNameEditor));
    EXPECT_EQ(Text(kNickNameCounter), "0/24");
    Type("Nguyễn Huỳnh Phương Quỳnh");
    EXPECT_EQ(Text(kNickNameText), "Nguyễn Huỳnh Phương Quỳn");
    EXPECT_EQ(Text(kNickNameCounter), "24/24");
    Tap(Lobby(), kSubmitNickName);
    EXPECT_EQ(Prefs::GetString("nick_name"), "Nguyễn Huỳnh Phương Quỳn");
    Reopen();
    EXPECT_EQ(Text(kWelcome), "Welcome, Nguyễn Huỳnh Phương Quỳn") << "read back whole";
}

// While the editor's field is selected, the world wakes for its caret and no more often; once
// the editor has gone, the lobby rests.
TEST_F(LobbyTest, TheOpenEditorWakesTheWorldOnlyForItsCaret) {
    Prefs::SetInt("count_launch", 5);
    Start();
    RunSeconds(2.5);
    // Over a second: the two frames that show and hide the caret, and rests between them.
    int awake = 0;
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        double idle = world->IdleSeconds();
        awake += idle == 0 ? 1 : 0;
        EXPECT_LE(idle, Input::kBlinkSeconds) << "frame " << frame;
    }
    EXPECT_EQ(awake, 2);
    Tap(Lobby(), kSubmitNickName);
    RunSeconds(2.5);
    EXPECT_GT(world->IdleSeconds(), Input::kBlinkSeconds);
}

// A phone left on the lobby draws nothing: the arrival's breaths are over within 2.5 s, on each
// opening.
TEST_F(LobbyTest, TheLobbyLeftAloneComesToRestAfterItsArrival) {
    Start();
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        RunFrames(1);
        EXPECT_EQ(world->IdleSeconds(), 0) << "it breathes as it opens";
        RunSeconds(2.5);
        EXPECT_GT(world->IdleSeconds(), 0) << "then rests";
        Reopen();
    }
}

TEST_F(LobbyTest, ExitAndRateMakeNoClickTheOtherButtonsDo) {
    Start();
    Tap(Lobby(), kRate);
    EXPECT_EQ(Application::LastOpenedURL(), "market://details?id=" + Application::identifier);
    EXPECT_TRUE(Sounds().empty());
    Tap(Lobby(), kExit);
    EXPECT_TRUE(Application::IsQuitting());
    EXPECT_TRUE(Sounds().empty());
    Tap(Lobby(), kPlay);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"play click", "music stop"}));
    EXPECT_EQ(GameStateName(Main::Instance->gameState()), std::string("__IN_GAME__"));
}

// One row of the board as it reads: the rank label or medal, the name and the score, and
// whether it is drawn in the player's own colour.
struct Row {
    std::string rank;
    std::string name;
    std::string score;
    bool own = false;
    friend bool operator==(const Row&, const Row&) = default;
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << row.rank << " " << row.name << " " << row.score << (row.own ? " (own)" : "");
}

// A row as the board reads: `row` with the children of the row template.
Row ReadRow(Transform& row) {
    auto label = [&](int i) { return row.GetChild(i)->gameObject()->GetComponent<Label>(); };
    GameObject& medal = *row.GetChild(kRowMedal)->gameObject();
    return {medal.activeSelf() ? medal.GetComponent<Sprite>()->spriteName : label(kRowRank)->text,
            label(kRowName)->text, label(kRowScore)->text,
            row.gameObject()->GetComponent<Sprite>()->spriteName == "lb_row_own"};
}

class LeaderboardTest : public LobbyTest {
protected:
    std::vector<Row> OpenBoard(int best) {
        PlayerRole::Instance().UpdateBestPoint(best);
        Start();
        Tap(Lobby(), kTop);
        RunFrames(1);
        return Rows();
    }

    std::vector<Row> Rows() {
        std::vector<Row> rows;
        for (auto& child : At(kRowGrid).gameObject()->GetComponent<Grid>()->GetChildList()) {
            Transform& row = *child;
            if (row.childCount() == 0) {
                rows.push_back({"gap", "", ""});
                continue;
            }
            rows.push_back(ReadRow(row));
        }
        return rows;
    }

    // Entry k of the generated table, shown with `rank`.
    static Row Entry(int k, const std::string& rank) {
        // k is a zero-based place in the table without the player. It is not checked against the
        // table's size, so the entry must exist.
        const LeaderPlayer& p = TopManager::Instance().g_Players[static_cast<size_t>(k)];
        return {rank, p.g_Name, std::to_string(p.g_Score) + " câu"};
    }
};

// A row below the gap: a table position (kPlayer for "Bạn") and the rank it shows.
constexpr int kPlayer = -1;
struct Below {
    int position;
    const char* rank;
};

// Only the first belowCount slots of below are filled; the others hold a null rank, which must not
// become a std::string.
struct BoardCase {
    int best;
    const char* rankLabel;
    int playerRow;  // where "Bạn" is above the gap, or kPlayer when not there
    const char* playerRank;
    int belowCount;
    Below below[3];
};

// Scores of the first-run table: 368 at the top, 242 at position 9, 184 at both 26 and 27, 128 at
// 50, 108 at 59, 58 at 99.
const BoardCase kBoardCases[] = {
    {368, "1", 0, "rank1", 0, {}},
    {242, "10", 9, "10.", 0, {}},
    {184, "27", 26, "27.", 0, {}},
    {128, "51", 50, "51.", 0, {}},
    {108, "60", kPlayer, "", 3, {{58, "59."}, {kPlayer, "60."}, {59, "61."}}},
    {58, "100", kPlayer, "", 2, {{98, "99."}, {kPlayer, "100."}}},
    {0, "100+", kPlayer, "", 3, {{97, "98."}, {98, "99."}, {99, "100."}}},
};

class BoardCaseTest : public LeaderboardTest, public testing::WithParamInterface<BoardCase> {};

TEST_P(BoardCaseTest, ThePlayerIsMergedIntoTheTable) {
    const BoardCase& c = GetParam();
    auto rows = OpenBoard(c.best);
    const Row player{c.playerRank, "Bạn", std::to_string(c.best) + " câu", true};
    EXPECT_TRUE(Shown(kTopBoard));
    EXPECT_EQ(Text(kPlayerRank), c.rankLabel);
    EXPECT_EQ(Text(kPlayerScore), std::to_string(c.best) + " câu");

    // Above the gap: 50 rows of the table in order, the player among them when ranked there
    // (51 when ranked 51st), medals on the first three.
    std::vector<Row> above;
    for (int i = 0, k = 0; static_cast<int>(above.size()) < (c.playerRow == 50 ? 51 : 50); ++i) {
        std::string rank = i < 3 ? "rank" + std::to_string(i + 1) : std::to_string(i + 1) + ".";
        above.push_back(i == c.playerRow ? player : Entry(k++, rank));
    }
    std::vector<Row> expected = above;
    expected.push_back({"gap", "", ""});
    for (int i = 0; i < c.belowCount; ++i) {
        const Below& b = c.below[i];
        expected.push_back(b.position == kPlayer ? Row{b.rank, "Bạn", player.score, true}
                                                 : Entry(b.position, b.rank));
    }
    EXPECT_EQ(rows, expected);

    // Below the whole table the player's line is pinned under the list instead.
    const bool outside = c.rankLabel == std::string("100+");
    EXPECT_EQ(Shown(kPinnedPlayerRow), outside);
    if (outside) {
        EXPECT_EQ(ReadRow(At(kPinnedPlayerRow)), (Row{"100+", "Bạn", player.score, true}));
    }
}

INSTANTIATE_TEST_SUITE_P(Ranks, BoardCaseTest, testing::ValuesIn(kBoardCases),
                         [](const testing::TestParamInfo<BoardCase>& info) {
                             // gtest needs a distinct name for each case, so two cases cannot
                             // share a best.
                             return "Best" + std::to_string(info.param.best);
                         });

TEST_F(LeaderboardTest, EachOpeningRebuildsTheRowsAndCloseHidesTheBoard) {
    OpenBoard(0);
    Tap(Lobby(), kCloseTopBoard);
    EXPECT_FALSE(Shown(kTopBoard));
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"play click", "play click"}));
    Tap(Lobby(), kTop);
    RunFrames(1);
    EXPECT_EQ(Rows().size(), 54u) << "the old rows are gone, not added to";
    Press(Key::Back);
    EXPECT_FALSE(Shown(kTopBoard)) << "the back key closes the board";
}

TEST_F(LeaderboardTest, TheListGivesThePinnedLineItsRoomOnlyWhileItShows) {
    Start();
    const Rect whole = At(kRowList).WorldRect();
    auto reopen = [&](int best) {
        PlayerRole::Instance().UpdateBestPoint(best);
        if (Shown(kTopBoard)) {
            Tap(Lobby(), kCloseTopBoard);
        }
        Tap(Lobby(), kTop);
        RunFrames(1);
        return At(kRowList).WorldRect();
    };
    const Rect shortened = reopen(0);
    EXPECT_EQ(shortened.y, whole.y) << "the list keeps its top";
    EXPECT_LT(shortened.y + shortened.h, At(kPinnedPlayerRow).WorldRect().y)
        << "and ends above the pinned line";
    EXPECT_EQ(reopen(0), shortened) << "opened again, the same";
    EXPECT_EQ(reopen(200), whole) << "ranked in the table: the whole height back";
    EXPECT_FALSE(Shown(kPinnedPlayerRow));
}

struct InViewCase {
    Vec2 screen;
    int best;
};

class PlayerRowInViewTest : public LeaderboardTest,
                            public testing::WithParamInterface<InViewCase> {};

TEST_P(PlayerRowInViewTest, TheBoardOpensWithThePlayersRowInView) {
    const InViewCase& c = GetParam();
    platform.screenSize = c.screen;
    OpenBoard(c.best);
    const Rect list = At(kRowList).WorldRect();
    Transform* own = nullptr;
    for (auto& row : At(kRowGrid).gameObject()->GetComponent<Grid>()->GetChildList()) {
        if (row->childCount() > 0 && ReadRow(*row).own) {
            own = row.Get();
        }
    }
    ASSERT_TRUE(own);
    Rect rect = own->WorldRect();
    EXPECT_GE(rect.y, list.y) << "in view as the board opens";
    EXPECT_LE(rect.y + rect.h, list.y + list.h);
    RunFrames(1);
    EXPECT_EQ(own->WorldRect(), rect) << "and it stays there";
}

// Ranks 1, 27, 51, 60 and 100 on a phone of the design's shape, and the last three on a tall one.
const InViewCase kInViewCases[] = {{{720, 1280}, 368},  {{720, 1280}, 184}, {{720, 1280}, 128},
                                   {{720, 1280}, 108},  {{720, 1280}, 58},  {{1080, 2400}, 128},
                                   {{1080, 2400}, 108}, {{1080, 2400}, 58}};

INSTANTIATE_TEST_SUITE_P(RanksAndShapes, PlayerRowInViewTest, testing::ValuesIn(kInViewCases),
                         [](const testing::TestParamInfo<InViewCase>& info) {
                             return std::to_string(static_cast<int>(info.param.screen.y)) +
                                    "TallBest" + std::to_string(info.param.best);
                         });

TEST_F(LeaderboardTest, WithNoNetworkTheTopButtonOnlyClicks) {
    Application::ForceReachability(NetworkReachability::NotReachable);
    OpenBoard(100);
    EXPECT_FALSE(Shown(kTopBoard));
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(Sounds(), std::vector<std::string>{"play click"});
}

}  // namespace
