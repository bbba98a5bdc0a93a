#pragma once

#include <array>
#include <memory>
#include <string>

#include "ads/VIDEO_TYPE.h"
#include "app/DelayedActionList.h"
#include "app/ScreenHolder.h"
#include "app/Singleton.h"
#include "data/Question.h"
#include "data/QuestionDealer.h"
#include "engine/routines/Routine.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

// The game screen and the rules of a match: five dumb turns, questions with shuffled answers,
// punches that make the question master give a question up, rewarded videos for new turns, and
// the result board.
//
// The state machine, one step per frame:
//   STATE_NEW_MATCH      -> ResetMatch, then STATE_NEW_QUESTION
//   STATE_NEW_QUESTION   -> ResetQuestion, STATE_LOAD_QUESTION, LoadQuestion (an empty dealer
//                           ends the match as won: STATE_FINISH)
//   STATE_LOAD_QUESTION  -> a video outcome waiting is applied (OnProcessRewarded)
// Clicks move it on: the next-question button to STATE_NEW_QUESTION, the new-match button to
// STATE_NEW_MATCH, a lost match to STATE_FINISH.
//
// Turns after a rewarded video, by the offer it came from (r a draw from 0 to 1):
//   offer 1: 3 if r <= 0.6, 4 if r <= 0.9, else 5     offer 3: 2 if r <= 0.5, else 3
//   offer 2: 2 if r <= 0.6, 3 if r <= 0.9, else 4     offer 4: 2
//   later offers: 1 if r <= 0.4, else 2
//
// "Bạn ngu hơn p%" on the result board, by the question number n of the match's last question:
//   n = 1: 100   n < 7: 99   n <= 11: 98   n <= 15: 97   n <= 18: 96   n <= 20: 95
//   n >= 21: no such line
class GamePlayController : public Singleton<GamePlayController>, public ScreenHolder {
public:
    static constexpr int STATE_INIT = 0;
    static constexpr int STATE_NEW_MATCH = 1;
    static constexpr int STATE_NEW_QUESTION = 2;
    static constexpr int STATE_LOAD_QUESTION = 3;
    static constexpr int STATE_ANSWER = 4;
    static constexpr int STATE_FINISH = 5;
    static constexpr int NUMBER_ANSWER = 4;
    static constexpr int INIT_TURN_REMAIN = 5;

    enum STATE_BUTTON_ANSWER { NOT_ANSWER = 0, ANSWERED_WRONG = 1, ANSWERED_CORRECT = 2 };

    GamePlayController();

    // Builds the screen and arms a new match on a freshly shuffled dealer.
    void Init();
    // One step of the state machine; `delta` is not used.
    void Update(float delta);
    // Stops the screen's delayed actions and destroys it; a second call does nothing more.
    void Destroy();

    // Moves the answer letters of the slots on: the first two slots get the last two's letters.
    void ShuffleAnswer();
    void OnChooseAnswer1(engine::GameObject* go);
    void OnChooseAnswer2(engine::GameObject* go);
    void OnChooseAnswer3(engine::GameObject* go);
    void OnChooseAnswer4(engine::GameObject* go);
    void OnNextQuestion(engine::GameObject* go);
    void OnClickEmoj(engine::GameObject* go);
    void OnNotDismissQuestion(engine::GameObject* go);
    void OnWatchVideo(engine::GameObject* go);
    void OnCancelWatchVideo(engine::GameObject* go);
    // Records a rewarded video's outcome for the next frame to apply.
    void OnVideoFinished(VIDEO_TYPE videoType);
    void OnNextMatch(engine::GameObject* go);
    void OnBackToMenu(engine::GameObject* go);
    void OnBackToLobby(engine::GameObject* go);
    void OnSoundOn(engine::GameObject* go);
    void OnSoundOff(engine::GameObject* go);

    const std::string ANSWER_A = "a";
    const std::string ANSWER_B = "b";
    const std::string ANSWER_C = "c";
    const std::string ANSWER_D = "d";
    // The question on screen: a record of the bank, not owned; empty before the first.
    Question* m_CurQuestion = nullptr;
    int m_GameState = STATE_INIT;
    engine::Ref<engine::GameObject> m_GoQuestion;
    engine::Ref<engine::Label> m_LBQuestion;
    std::array<engine::Ref<engine::GameObject>, NUMBER_ANSWER> m_GoAnswers;
    std::array<engine::Ref<engine::Button>, NUMBER_ANSWER> m_BtAnswers;
    std::array<engine::Ref<engine::Label>, NUMBER_ANSWER> m_LBAnswers;
    // The answer letter shown in each slot; shuffled further for every question, never reset.
    std::array<std::string, NUMBER_ANSWER> m_Answers;
    std::array<STATE_BUTTON_ANSWER, NUMBER_ANSWER> m_AnswerStates{};
    std::unique_ptr<QuestionDealer> m_Dealer;
    engine::Ref<engine::Label> m_LBQuestionNumber;
    engine::Ref<engine::Label> m_LBNickname;
    engine::Ref<engine::Label> m_LBTurnRemain;
    engine::Ref<engine::Button> m_BtEmoj;
    int m_TurnRemain = 0;
    // The question on screen, counting from 1 within the match; 0 before the first.
    int m_QuestionNumber = 0;
    engine::Ref<engine::GameObject> m_GoExplainWrongAnswer;
    engine::Ref<engine::GameObject> m_GoFinishQuestion;
    engine::Ref<engine::GameObject> m_GoFinishNotDismissQuestion;
    engine::Ref<engine::GameObject> m_GoFinishMatch;
    DelayedActionList m_ListDelayedAction;
    int m_EmojId = 0;
    engine::Ref<engine::Button> m_BtBackToLobby;
    engine::Ref<engine::Button> m_BtSoundOn;
    engine::Ref<engine::Button> m_BTSoundOff;
    engine::Ref<engine::Label> m_LabelCurScore;
    int maxPunch = 0;
    int curPunch = 0;
    int maxDismiss = 0;
    int curDismiss = 0;
    engine::Ref<engine::Button> m_BtNextMatch;
    engine::Ref<engine::Button> m_BtBackToMenu;
    int maxWatchVideo = 5;
    int curWatchVideo = 0;
    // The last rewarded video's outcome, waiting for a frame: 0 none, 1 not complete, 2 error,
    // 3 rewarded.
    int m_VideoFinishStatus = 0;

private:
    void ResetMatch();
    void ResetQuestion();
    void LoadQuestion();
    void ChooseAnswer(int index);
    void UpdateUITurnRemain();
    void ShowExplainWrongAnswer(int index);
    void HideExplainWrongAnswer();
    void ShowBoardFinishQuestion();
    void HideBoardFinishQuestion();
    void ShowBoardDismissQuestion();
    void ShowBoardFinishNotDismissQuestion();
    void HideBoardFinishNotDismissQuestion();
    void ShowBoardWatchVideo();
    void OnProcessRewarded();
    void ShowBoardFinishMatch(bool bWin);
    void HideBoardFinishMatch();
    static engine::Routine DelayAction(float dTime, std::function<void()> callback);
    void ResetAllDelayedAction();
    void ShowTutorial();
    void InitTopButton();

    // The face swells and shrinks back, as a punch makes it do.
    void SwellFace();
    std::string EmojSprite() const;
    void SetFace(std::initializer_list<int> path);
    // The turns a rewarded video gives on the offer it came from.
    int RewardedTurns() const;
    void ShowMatchButtons(bool shown);
};
