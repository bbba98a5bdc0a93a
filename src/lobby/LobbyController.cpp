#include "lobby/LobbyController.h"

#include "app/Main.h"
#include "daily/DailyController.h"
#include "daily/DailyStreak.h"
#include "engine/core/World.h"
#include "engine/services/Application.h"
#include "engine/services/LocalDate.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenScale.h"
#include "lobby/LobbyPaths.h"
#include "lobby/TopManager.h"
#include "profile/PlayerRole.h"

namespace {
constexpr const char* kNickNameKey = "nick_name";
constexpr const char* kDefaultWelcome = "Welcome, Thánh Troll! Ahihi";
constexpr const char* kWelcome = "Welcome, ";
constexpr const char* kPlayerRowName = "Bạn";
constexpr const char* kDailyDone = "Câu hôm nay giải rồi, mai quay lại nhé!";
constexpr const char* kScoreUnit = " câu";
constexpr const char* kStorePage = "market://details?id=";
// The first rows above the gap carry the medals "rank1" to "rank3".
constexpr size_t kMedals = 3;
// The player's own row, in its own colour.
constexpr const char* kPlayerRowSprite = "lb_row_own";
// What the pinned line takes from the foot of the list: a row and a little air.
constexpr float kPinnedRowRoom = 88;

void SetText(const engine::Ref<engine::Transform>& widget, const std::string& text) {
    widget->gameObject()->GetComponent<engine::Label>()->text = text;
}

std::string Score(int64_t score) {
    return std::to_string(score) + kScoreUnit;
}

// The rank, or "100+" below the whole table.
std::string RankText(int rank) {
    return rank == -1 ? std::to_string(TopManager::SIZE_LEADERBOARD) + "+" : std::to_string(rank);
}
}  // namespace

void LobbyController::Init() {
    OpenScreen(lobby_paths::kTemplate);
    PlayerRole::Instance().Init();
    InitButton();
}

void LobbyController::InitButton() {
    Bind(lobby_paths::kPlay, [this](engine::GameObject* go) { OnPlayGame(go); });
    Bind(lobby_paths::kStory, [this](engine::GameObject* go) { OnReadStory(go); });
    Bind(lobby_paths::kExit, [this](engine::GameObject* go) { OnExit(go); });
    Bind(lobby_paths::kRate, [this](engine::GameObject* go) { OnRateApp(go); });
    Bind(lobby_paths::kTop, [this](engine::GameObject* go) { GetTopBoard(go); });
    Bind(lobby_paths::kDaily, [this](engine::GameObject* go) { OnDailyQuestion(go); });
    ShowDailyQuestion();
    PlayerRole& role = PlayerRole::Instance();
    if (role.g_NickName.empty() && IsRegular()) {
        ShowEditName();
    }
    SetWelcome(role.g_NickName.empty() ? kDefaultWelcome : kWelcome + role.g_NickName);
}

void LobbyController::SetWelcome(const std::string& text) {
    Widget<engine::Label>(lobby_paths::kWelcome)->text = text;
}

void LobbyController::ShowEditName() {
    SetShown(lobby_paths::kNickNameEditor, true);
    Bind(lobby_paths::kSubmitNickName, [this](engine::GameObject* go) { OnSubmitNickName(go); });
    auto field = Widget<engine::Input>(lobby_paths::kNickNameInput);
    field->onSubmit = [this](const std::string&) { OnSubmitNickName(nullptr); };
    // Ready for typing at once: a desktop keyboard types into it, a phone's opens.
    field->Focus();
}

void LobbyController::OnSubmitNickName(engine::GameObject*) {
    Click();
    // Taken exactly as typed: blanks are a nickname too.
    std::string nickName = Widget<engine::Input>(lobby_paths::kNickNameInput)->value();
    if (!nickName.empty()) {
        engine::Prefs::SetString(kNickNameKey, nickName);
        PlayerRole::Instance().g_NickName = nickName;
        SetWelcome(kWelcome + nickName);
    }
    SetShown(lobby_paths::kNickNameEditor, false);
}

// The badge while today's question waits (its button breathing), and the streak once there is
// one.
void LobbyController::ShowDailyQuestion() {
    const engine::Date today = engine::LocalDate::Today();
    DailyStreak streak = DailyStreak::Load();
    const bool offered = streak.IsOffered(today);
    SetShown(lobby_paths::kDailyBadge, offered);
    if (offered) {
        Widget<engine::TweenScale>(lobby_paths::kDaily)->PlayForward();
    }
    const std::string line = DailyController::StreakLine(streak, today);
    SetShown(lobby_paths::kDailyStreak, !line.empty());
    Widget<engine::Label>(lobby_paths::kDailyStreak)->text = line;
}

void LobbyController::OnDailyQuestion(engine::GameObject*) {
    Click();
    if (DailyStreak::Load().IsOffered(engine::LocalDate::Today())) {
        Main::Instance->GoToDailyQuestion();
    } else {
        SetWelcome(kDailyDone);
    }
}

void LobbyController::OnPlayGame(engine::GameObject*) {
    Click();
    Main::Instance->GoToGame();
}

void LobbyController::OnReadStory(engine::GameObject*) {
    Click();
    Main::Instance->GoToStory();
}

void LobbyController::OnExit(engine::GameObject*) {
    engine::Application::Quit();
}

void LobbyController::OnRateApp(engine::GameObject*) {
    engine::Application::OpenURL(kStorePage + engine::Application::identifier);
}

void LobbyController::Update(float) {}

bool LobbyController::IsRegular() {
    return PlayerRole::Instance().g_CountLaunch >= kRegularFromOpening;
}

void LobbyController::Destroy() {
    CloseScreen();
}

void LobbyController::GetTopBoard(engine::GameObject*) {
    Click();
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
        return;
    }
    Bind(lobby_paths::kCloseTopBoard, [this](engine::GameObject* go) { HideTopBoard(go); });
    auto grid = Widget<engine::Grid>(lobby_paths::kRowGrid);
    auto row = Widget(lobby_paths::kRowTemplate);
    ClearGridChild(*grid);

    std::vector<TopPlayer> top;
    std::vector<TopPlayer> bottom;
    int rank = MergePlayer(top, bottom);

    SetShown(lobby_paths::kTopBoard, true);
    const std::string rankText = RankText(rank);
    Widget<engine::Label>(lobby_paths::kPlayerScore)->text =
        Score(PlayerRole::Instance().GetBestPoint());
    Widget<engine::Label>(lobby_paths::kPlayerRank)->text = rankText;
    auto own = AddRows(*grid, *row, top, rank, /*medals=*/true);
    // The gap: a row with nothing in it.
    auto gap = AddRow(*grid, *row);
    for (int i = gap->transform().childCount() - 1; i >= 0; --i) {
        engine::Destroy(gap->transform().GetChild(i)->gameObject());
    }
    if (auto below = AddRows(*grid, *row, bottom, rank, /*medals=*/false)) {
        own = below;
    }
    if (own) {
        own->GetComponent<engine::Sprite>()->spriteName = kPlayerRowSprite;
    }
    PinPlayerBelowList(rank == -1, rankText);
    ShowPlayerRow(own);
}

// Each opening starts at the top of the list, moved on as little as shows the player's row.
void LobbyController::ShowPlayerRow(const engine::Ref<engine::GameObject>& own) {
    auto list = Widget<engine::ScrollView>(lobby_paths::kRowList);
    list->ResetPosition();
    if (!own) {
        return;
    }
    engine::World::Current()->Arrange(*Widget(lobby_paths::kTopBoard));
    list->ScrollIntoView(own->transform().WorldRect());
}

engine::Ref<engine::GameObject> LobbyController::AddRows(engine::Grid& grid,
                                                         const engine::GameObject& row,
                                                         const std::vector<TopPlayer>& players,
                                                         int rank, bool medals) {
    engine::Ref<engine::GameObject> own;
    for (size_t i = 0; i < players.size(); ++i) {
        auto added = AddRow(grid, row);
        FillRow(*added, players[i], medals && i < kMedals ? static_cast<int>(i) + 1 : 0);
        // Ranks are distinct, so the player's rank finds the player's row.
        if (players[i].g_Rank == rank) {
            own = added;
        }
    }
    return own;
}

void LobbyController::PinPlayerBelowList(bool pinned, const std::string& rankText) {
    SetShown(lobby_paths::kPinnedPlayerRow, pinned);
    if (pinned) {
        auto line = Widget(lobby_paths::kPinnedPlayerRow);
        FillRow(*line, TopPlayer(0, kPlayerRowName, PlayerRole::Instance().GetBestPoint()), 0);
        SetText(line->transform().GetChild(lobby_paths::kRowRank), rankText);
    }
    if (pinned == m_bPlayerPinned) {
        return;
    }
    // The list keeps its top and gives up (or takes back) the pinned line's room at its foot.
    engine::Transform& list = Widget(lobby_paths::kRowList)->transform();
    float room = pinned ? -kPinnedRowRoom : kPinnedRowRoom;
    list.size.y += room;
    list.localPosition.y += room / 2;
    m_bPlayerPinned = pinned;
}

// Relies on the players being sorted by falling score and filling the whole table. Positions count
// from 0 and ranks from 1, so an entry ranked below the player shows its position plus 2.
int LobbyController::MergePlayer(std::vector<TopPlayer>& top,
                                 std::vector<TopPlayer>& bottom) const {
    const auto& players = TopManager::Instance().g_Players;
    const int n = TopManager::SIZE_LEADERBOARD;
    const int t = TopManager::SIZE_TOP_UI;
    const int64_t best = PlayerRole::Instance().GetBestPoint();
    auto entry = [&](int position, int rank) {
        return TopPlayer(rank, players[position].g_Name, players[position].g_Score);
    };
    // Adds positions from up to but not including to, ranked upwards from firstRank: 97, 100, 98
    // gives ranks 98, 99 and 100.
    auto entries = [&](std::vector<TopPlayer>& into, int from, int to, int firstRank) {
        for (int k = from; k < to; ++k) {
            into.push_back(entry(k, firstRank + k - from));
        }
    };

    if (best >= players[0].g_Score) {
        top.emplace_back(1, kPlayerRowName, best);
        // One entry fewer than the shown size, as the player's row takes a place.
        entries(top, 0, t - 1, 2);
        return 1;
    }
    if (best < players[n - 1].g_Score) {
        entries(top, 0, t, 1);
        entries(bottom, n - 3, n, n - 2);
        return -1;
    }
    int p = 0;
    // Needs no bound check: the last score is known not to exceed best, so the loop stops there at
    // the latest. Stopping at an equal score puts the player above ties.
    while (players[p].g_Score > best) {
        ++p;
    }
    // With p = 10, positions 0 to 9 keep ranks 1 to 10, the player gets 11, and positions 10 to 48
    // become 12 to 50.
    if (p < t) {
        entries(top, 0, p, 1);
        top.emplace_back(p + 1, kPlayerRowName, best);
        entries(top, p, t - 1, p + 2);
    } else if (p == t) {
        // The player directly follows the last shown entry, so the row joins the upper list as an
        // extra one instead of going below the gap.
        entries(top, 0, t, 1);
        top.emplace_back(t + 1, kPlayerRowName, best);
    } else {
        // With p = 60, the lower list is position 59 as rank 60, the player as 61 and position 60
        // as rank 62.
        entries(top, 0, t, 1);
        bottom.push_back(entry(p - 1, p));
        bottom.emplace_back(p + 1, kPlayerRowName, best);
        // At the last position the next neighbour would get rank n + 1, outside the table, so it
        // is left out.
        if (p + 1 < n) {
            bottom.push_back(entry(p, p + 2));
        }
    }
    return p + 1;
}

engine::Ref<engine::GameObject> LobbyController::AddRow(engine::Grid& grid,
                                                        const engine::GameObject& row) {
    auto copy = engine::Instantiate(row);
    copy->transform().SetParent(&grid.transform(), false);
    copy->transform().localScale = {1, 1};
    // Makes the copy visible even when the template itself is inactive.
    copy->SetActive(true);
    return copy;
}

// `medal` 1 to 3 shows that medal instead of the rank; 0 shows the rank.
void LobbyController::FillRow(engine::GameObject& row, const TopPlayer& player, int medal) {
    engine::Transform& t = row.transform();
    auto medalSprite = t.GetChild(lobby_paths::kRowMedal);
    if (medal > 0) {
        auto sprite = medalSprite->gameObject()->GetComponent<engine::Sprite>();
        sprite->spriteName = "rank" + std::to_string(medal);
        sprite->MakePixelPerfect();
    } else {
        SetText(t.GetChild(lobby_paths::kRowRank), std::to_string(player.g_Rank) + ".");
    }
    medalSprite->gameObject()->SetActive(medal > 0);
    t.GetChild(lobby_paths::kRowRank)->gameObject()->SetActive(medal == 0);
    SetText(t.GetChild(lobby_paths::kRowName), player.g_Name);
    SetText(t.GetChild(lobby_paths::kRowScore), Score(player.g_Score));
}

void LobbyController::HideTopBoard(engine::GameObject*) {
    Click();
    SetShown(lobby_paths::kTopBoard, false);
}

void LobbyController::ClearGridChild(engine::Grid& grid) {
    for (auto& child : grid.GetChildList()) {
        engine::Destroy(child->gameObject());
    }
    // Detaching empties the grid right away, so rows added next in the same call do not mix with
    // the old ones, whenever the destruction takes effect.
    grid.transform().DetachChildren();
}
