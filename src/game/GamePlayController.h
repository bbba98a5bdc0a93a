#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "ads/VIDEO_TYPE.h"
#include "app/DelayedActionList.h"
#include "app/ScreenHolder.h"
#include "app/Singleton.h"
#include "data/Question.h"
#include "data/QuestionDealer.h"
#include "engine/core/Platform.h"
#include "engine/routines/Routine.h"
#include "game/ShareCard.h"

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
// The match's numbers follow the states. Their tables are read top down: a row gives its value
// for anything up to its bound, the first such row counting. A draw is a float from 0 to 1, both
// ends included; a draw table of one row gives its value without a draw.
class GamePlayController : public Singleton<GamePlayController>, public ScreenHolder {
public:
    static constexpr int STATE_INIT = 0;
    static constexpr int STATE_NEW_MATCH = 1;
    static constexpr int STATE_NEW_QUESTION = 2;
    static constexpr int STATE_LOAD_QUESTION = 3;
    // Never entered: a pick is judged as it is made, within STATE_LOAD_QUESTION. It keeps its
    // place among the match's named states, so the others keep their numbers.
    static constexpr int STATE_ANSWER = 4;
    // The result board is up. Nothing asks for it by name: being out of STATE_LOAD_QUESTION is
    // what keeps a video outcome that comes late from touching a match that is over.
    static constexpr int STATE_FINISH = 5;
    static constexpr int NUMBER_ANSWER = 4;
    static constexpr int INIT_TURN_REMAIN = 5;

    // `value` for anything up to `upTo`.
    template <class Bound>
    struct Threshold {
        Bound upTo;
        int value;
    };
    using DrawRow = Threshold<float>;
    // A whole number from `min` to `max` - 1, every one as likely.
    struct IntRange {
        int min;
        int max;
    };

    // Each of the first this many slots, in turn, swaps its letter with one of the slots after
    // them, drawn evenly.
    static constexpr int kSwappedSlots = 2;
    // Punches on one question that make the question master give it up: drawn as a match starts,
    // and drawn again, higher, after each board the punches open.
    static constexpr IntRange kFirstPunchLimit{4, 10};
    static constexpr IntRange kLaterPunchLimit{6, 16};
    // Questions the punches may give up in one match.
    static constexpr DrawRow kDismissLimit[] = {{0.4f, 3}, {0.7f, 4}, {0.9f, 5}, {1.0f, 6}};
    // Videos offered in one match when the last turn is lost.
    static constexpr DrawRow kVideoOfferLimit[] = {{0.4f, 4}, {0.8f, 5}, {1.0f, 6}};
    // The turns a watched video gives, fewer with each offer of the match.
    static constexpr DrawRow kTurnsFirstOffer[] = {{0.6f, 3}, {0.9f, 4}, {1.0f, 5}};
    static constexpr DrawRow kTurnsSecondOffer[] = {{0.6f, 2}, {0.9f, 3}, {1.0f, 4}};
    static constexpr DrawRow kTurnsThirdOffer[] = {{0.5f, 2}, {1.0f, 3}};
    static constexpr DrawRow kTurnsFourthOffer[] = {{1.0f, 2}};
    static constexpr DrawRow kTurnsLaterOffers[] = {{0.4f, 1}, {1.0f, 2}};
    // By the offer's number in the match, from 1; any other number takes the last.
    static constexpr std::span<const DrawRow> kRewardedTurns[] = {
        kTurnsFirstOffer, kTurnsSecondOffer, kTurnsThirdOffer, kTurnsFourthOffer,
        kTurnsLaterOffers};
    // "bạn ngu hơn p%" on the result board, by the number of the match's last question (0 when a
    // new match finds the dealer empty); past the last row the line is hidden.
    static constexpr Threshold<int> kPercentiles[] = {{0, 99},  {1, 100}, {6, 99}, {11, 98},
                                                      {15, 97}, {18, 96}, {20, 95}};
    // The tutorial shows on this many first visits of the game screen, over all runs.
    static constexpr int kTutorialVisits = 3;

    // A rewarded video's outcome as it waits for a frame: none, not watched to its end, failed,
    // or watched for its reward.
    static constexpr int kNoVideoOutcome = 0;
    static constexpr int kVideoNotComplete = 1;
    static constexpr int kVideoError = 2;
    static constexpr int kVideoRewarded = 3;

    enum STATE_BUTTON_ANSWER { NOT_ANSWER = 0, ANSWERED_WRONG = 1, ANSWERED_CORRECT = 2 };

    GamePlayController();

    // Builds the screen and arms a new match on a freshly shuffled dealer.
    void Init();
    // One step of the state machine; `delta` is not used.
    void Update(float delta);
    // Stops the screen's delayed actions and destroys it; a second call does nothing more.
    void Destroy();

    // Shuffles the slots' answer letters further from the order they are in (kSwappedSlots).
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
    // Shares the result board as a card and says on the board what became of it.
    void OnShare(engine::GameObject* go);
    // The card of the result board as it stands: its face, its lines, the player's nickname.
    ShareCard BoardCard() const;
    // That card drawn (ShareCardPicture), as PNG bytes; nothing while no result board shows.
    std::optional<std::string> BoardPicture() const;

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
    float m_FaceRestX = 0;              // where the face stands between shakes
    engine::RoutineHandle m_FaceShake;  // the shake going on, if any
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
    engine::Ref<engine::Button> m_BtShare;
    int maxWatchVideo = 5;
    int curWatchVideo = 0;
    // The last rewarded video's outcome, waiting for a frame.
    int m_VideoFinishStatus = kNoVideoOutcome;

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
    // The face shakes from side to side and comes back to where it stands.
    void ShakeFace();
    // A punch felt in the hand where the device can pulse; not with the sound off, as players
    // expect of a silent phone.
    static void FeelPunch();
    std::string EmojSprite() const;
    void SetFace(const WidgetPath& path);
    // A board the punches opened starts the count again, towards a higher limit.
    void RearmPunches();
    // The turns a rewarded video gives on the offer it came from.
    int RewardedTurns() const;
    void ShowMatchButtons(bool shown);
    // The card drawn; empty where it cannot be.
    std::string DrawBoardCard() const;
    void ShowShareOutcome(const engine::ShareOutcome& outcome);
};
