#pragma once

#include <vector>

#include "app/ScreenHolder.h"
#include "app/Singleton.h"
#include "lobby/TopPlayer.h"

namespace engine {
class Grid;
}

// The main menu: greets the player, asks for a nickname once they have come back a few times,
// and leads to a match, the day's question, the stories, the store page, the leaderboard board
// and out.
//
// The leaderboard board merges the player's best score into the generated table (N = 100 entries,
// the top T = 50 shown):
//   best                     rank label   above the gap                   below the gap
//   >= the top score         1            player 1., entries 2. to 50.    none
//   rank r from 2 to 50      r            entries 1. to r-1, player r,    none
//                                         entries r+1 to 50
//   rank 51                  51           entries 1. to 50., player 51.   none
//   rank r from 52 to 99     r            entries 1. to 50.               entry r-1, player r,
//                                                                         entry r+1
//   rank 100                 100          entries 1. to 50.               entry 99., player 100.
//   below the last score     100+         entries 1. to 50.               entries 98. to 100.
// The player ranks above every entry with the same score. The first three rows above the gap
// carry medals; the gap row is added on every opening. The player's own row is drawn in its own
// colour and the list opens scrolled so that it shows; below the whole table, the player's line
// ("100+", "Bạn", the best) is pinned under the list, which gives up its room for it.
class LobbyController : public Singleton<LobbyController>, public ScreenHolder {
public:
    // From this opening of the lobby on, counted over all runs, a player is a regular: asked for
    // a nickname while none is stored, and shown an advertisement after each match.
    static constexpr int kRegularFromOpening = 3;

    // The lobby has been opened at least kRegularFromOpening times, this opening included.
    static bool IsRegular();

    void Init();
    void InitButton();
    void ShowEditName();
    void OnSubmitNickName(engine::GameObject* go);
    void OnPlayGame(engine::GameObject* go);
    void OnReadStory(engine::GameObject* go);
    void OnExit(engine::GameObject* go);
    void OnRateApp(engine::GameObject* go);
    // Opens today's question, or, once it is played, says to come back tomorrow.
    void OnDailyQuestion(engine::GameObject* go);
    // Does nothing: everything in the lobby is driven by clicks. It stays as the lobby's frame
    // step, which Main runs on every frame the lobby is shown, as it does the game screen's.
    void Update(float delta);
    void Destroy();

    // Opens and fills the leaderboard board; with no network it only clicks.
    void GetTopBoard(engine::GameObject* go);
    void HideTopBoard(engine::GameObject* go);
    // Removes every row from the grid at once.
    void ClearGridChild(engine::Grid& grid);

private:
    // Where the player's best score goes in the table: the rank (-1 below the whole table) and
    // the rows above and below the gap.
    int MergePlayer(std::vector<TopPlayer>& top, std::vector<TopPlayer>& bottom) const;
    void SetWelcome(const std::string& text);
    void ShowDailyQuestion();
    // A copy of the row template, last in the grid, shown at scale 1.
    engine::Ref<engine::GameObject> AddRow(engine::Grid& grid, const engine::GameObject& row);
    void FillRow(engine::GameObject& row, const TopPlayer& player, int medal);
    // Adds the rows in order; the player's own row, if one of them is, comes back.
    engine::Ref<engine::GameObject> AddRows(engine::Grid& grid, const engine::GameObject& row,
                                            const std::vector<TopPlayer>& players, int rank,
                                            bool medals);
    void PinPlayerBelowList(bool pinned, const std::string& rankText);
    void ShowPlayerRow(const engine::Ref<engine::GameObject>& own);

    // Whether the list has given the pinned line its room.
    bool m_bPlayerPinned = false;
};
