#pragma once

#include "app/WidgetPath.h"

// Where the game screen's widgets sit in its template, from the template's root.
namespace game_paths {

inline constexpr const char* kTemplate = "Templates/Game";

inline constexpr WidgetPath kQuestionPanel{0};
inline constexpr WidgetPath kQuestionText = kQuestionPanel / 0;

// The four answer buttons, by display slot 0 to 3, each with its text.
inline constexpr WidgetPath kAnswers{1};
constexpr WidgetPath AnswerSlot(int slot) {
    return kAnswers / slot;
}
constexpr WidgetPath AnswerText(int slot) {
    return AnswerSlot(slot) / 0;
}

inline constexpr WidgetPath kInfo{2};
inline constexpr WidgetPath kQuestionNumber = kInfo / 0;
inline constexpr WidgetPath kNickname = kInfo / 1;
inline constexpr WidgetPath kTurnRemain = kInfo / 2;

// Shown for a while after each wrong pick that leaves turns.
inline constexpr WidgetPath kExplainBoard{3};
inline constexpr WidgetPath kExplainText = kExplainBoard / 1;
inline constexpr WidgetPath kExplainFace = kExplainBoard / 2;

// After a right answer, and as the give-up board after enough punches.
inline constexpr WidgetPath kQuestionBoard{4};
inline constexpr WidgetPath kQuestionBoardText = kQuestionBoard / 0 / 0;
inline constexpr WidgetPath kNextQuestion = kQuestionBoard / 1;
inline constexpr WidgetPath kNextQuestionCaption = kNextQuestion / 0;
inline constexpr WidgetPath kQuestionBoardFace = kQuestionBoard / 2;
inline constexpr WidgetPath kQuestionBoardTitle = kQuestionBoard / 3 / 0;
// Hidden in the template: the day's question shows off its result from here.
inline constexpr WidgetPath kQuestionBoardShare = kQuestionBoard / 4;
inline constexpr WidgetPath kQuestionBoardShareStatus = kQuestionBoard / 5;
inline constexpr WidgetPath kQuestionBoardShareStatusText = kQuestionBoardShareStatus / 0;

inline constexpr WidgetPath kMatchBoard{5};
inline constexpr WidgetPath kMatchMessage = kMatchBoard / 0 / 0;
inline constexpr WidgetPath kNextMatch = kMatchBoard / 1;
inline constexpr WidgetPath kNextMatchCaption = kNextMatch / 0;
inline constexpr WidgetPath kMatchAnswer = kMatchBoard / 2;
inline constexpr WidgetPath kMatchPassed = kMatchBoard / 3;
inline constexpr WidgetPath kMatchBest = kMatchBoard / 4;
inline constexpr WidgetPath kMatchPercentile = kMatchBoard / 5;
inline constexpr WidgetPath kMatchTitle = kMatchBoard / 6 / 0;
inline constexpr WidgetPath kBackToMenu = kMatchBoard / 7;
// Shares the board as a card; what became of it shows in its status plate.
inline constexpr WidgetPath kShare = kMatchBoard / 8;
inline constexpr WidgetPath kShareStatus = kMatchBoard / 9;
inline constexpr WidgetPath kShareStatusText = kShareStatus / 0;

// The question master: a button with a sprite and a scale tween.
inline constexpr WidgetPath kFace{6};

inline constexpr WidgetPath kTopBar{7};
inline constexpr WidgetPath kBackToLobby = kTopBar / 0;
inline constexpr WidgetPath kSoundOn = kTopBar / 1;
inline constexpr WidgetPath kSoundOff = kTopBar / 2;
inline constexpr WidgetPath kCurScore = kTopBar / 3;

// The punches' answer once the give-ups are used up.
inline constexpr WidgetPath kComplaintBoard{8};
inline constexpr WidgetPath kComplaintText = kComplaintBoard / 0 / 0;
inline constexpr WidgetPath kComplaintClose = kComplaintBoard / 1;

inline constexpr WidgetPath kTutorial{9};

inline constexpr WidgetPath kVideoOffer{10};
inline constexpr WidgetPath kWatchVideo = kVideoOffer / 1;
inline constexpr WidgetPath kRefuseVideo = kVideoOffer / 4;

}  // namespace game_paths
