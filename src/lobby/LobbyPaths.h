#pragma once

#include "app/WidgetPath.h"

// Where the lobby's widgets sit in its template, from the template's root. Children 1 to 5 of
// the root are the template's own art.
namespace lobby_paths {

inline constexpr const char* kTemplate = "Templates/Lobby";

inline constexpr WidgetPath kMenu{0};
inline constexpr WidgetPath kPlay = kMenu / 0;
inline constexpr WidgetPath kStory = kMenu / 1;
inline constexpr WidgetPath kExit = kMenu / 2;
inline constexpr WidgetPath kRate = kMenu / 3;
inline constexpr WidgetPath kTop = kMenu / 4;

// The daily question's button, on the title plate (child 1 of the root) so that it keeps by the
// face on every shape; its badge shows while today's question waits, its line the streak.
inline constexpr WidgetPath kDaily = WidgetPath{1} / 1;
inline constexpr WidgetPath kDailyBadge = kDaily / 1;
inline constexpr WidgetPath kDailyStreak = kDaily / 2;

// Hidden in the template; shown when a nickname is due.
inline constexpr WidgetPath kNickNameEditor{6};
inline constexpr WidgetPath kSubmitNickName = kNickNameEditor / 0 / 1;
inline constexpr WidgetPath kNickNameInput = kNickNameEditor / 0 / 2;
// What is typed; the hint shows in a label of its own beside it.
inline constexpr WidgetPath kNickNameText = kNickNameInput / 0;
inline constexpr WidgetPath kNickNameHint = kNickNameInput / 1;
inline constexpr WidgetPath kNickNameCaret = kNickNameInput / 2;
// Under what the input method is composing.
inline constexpr WidgetPath kNickNameUnderline = kNickNameInput / 3;
// How many letters of the limit are used.
inline constexpr WidgetPath kNickNameCounter = kNickNameInput / 4;

inline constexpr WidgetPath kWelcome = WidgetPath{7} / 0;

// The leaderboard board, hidden in the template.
inline constexpr WidgetPath kTopBoard{8};
// Covers the window around the panel and takes the taps there.
inline constexpr WidgetPath kTopBoardBackdrop = kTopBoard / 0;
inline constexpr WidgetPath kTopBoardPanel = kTopBoard / 1;
inline constexpr WidgetPath kCloseTopBoard = kTopBoardPanel / 0;
inline constexpr WidgetPath kPlayerRank = kTopBoardPanel / 2 / 1;
inline constexpr WidgetPath kPlayerScore = kTopBoardPanel / 2 / 2;
// The scroll view of the rows.
inline constexpr WidgetPath kRowList = kTopBoardPanel / 4;
inline constexpr WidgetPath kRowGrid = kRowList / 0;
// Copied for every row of the board; hidden in the template.
inline constexpr WidgetPath kRowTemplate = kTopBoardPanel / 4 / 1;

// The player's own line under the list, shown when they rank below the whole table; its children
// are a row's.
inline constexpr WidgetPath kPinnedPlayerRow = kTopBoardPanel / 5;

// Children of the row template, and so of every row.
inline constexpr int kRowName = 0;
inline constexpr int kRowMedal = 1;
inline constexpr int kRowScore = 2;
inline constexpr int kRowRank = 3;

}  // namespace lobby_paths
