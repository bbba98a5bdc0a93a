#include "game/GamePlayController.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "ads/AdsController.h"
#include "app/Main.h"
#include "audio/AudioManager.h"
#include "data/DataQuestion.h"
#include "engine/core/World.h"
#include "engine/services/Application.h"
#include "engine/services/Debug.h"
#include "engine/services/LocalDate.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenScale.h"
#include "game/CardSharing.h"
#include "game/FirstLetter.h"
#include "game/GamePaths.h"
#include "lobby/LobbyController.h"
#include "profile/Config.h"
#include "profile/PlayerRole.h"
#include "profile/StoredText.h"

namespace {
constexpr int32_t kNoQuestionLeft = 2147483647;
constexpr float kExplainSeconds = 2.0f;
constexpr float kTrollSoundDelay = 0.5f;
constexpr float kAduDelay = 0.2f;
constexpr float kAdAfterMatch = 3.0f;
constexpr float kMatchButtonsDelay = 4.0f;
constexpr float kTutorialPunchDelay = 0.6f;
constexpr float kTutorialSeconds = 8.0f;
constexpr engine::Vec2 kFaceRest{1, 1};
constexpr engine::Vec2 kFaceSwollen{1.28f, 1.28f};
// A punch's shake: the face's sideways offsets in design pixels, one every kShakeStep seconds,
// ending where it stood.
constexpr std::array<float, 6> kShakeOffsets{14, -12, 9, -6, 3, 0};
constexpr float kShakeStep = 0.04f;
constexpr int kPunchPulseMs = 40;

using namespace game_paths;
using G = GamePlayController;

// Sideways only: the face's height is the window's to set (it keeps to the top of a tall phone).
engine::Routine Shake(engine::Transform* face, float restX) {
    for (float offset : kShakeOffsets) {
        face->localPosition.x = restX + offset;
        co_await engine::Seconds(kShakeStep);
    }
}

// 0 without a bank, so the match board can still be filled.
int BankSize() {
    return DataQuestion::Instance ? DataQuestion::Instance->GetNumberQuestion() : 0;
}

// The value of the first row whose bound `x` does not pass; nothing past the last row.
template <class Bound>
std::optional<int> ValueFor(std::span<const G::Threshold<Bound>> rows, Bound x) {
    auto row = std::find_if(rows.begin(), rows.end(), [x](const auto& r) { return x <= r.upTo; });
    return row == rows.end() ? std::nullopt : std::optional<int>(row->value);
}

int Draw(std::span<const G::DrawRow> rows) {
    if (rows.size() == 1) {
        return rows.front().value;
    }
    return ValueFor(rows, engine::Random::Range(0.0f, 1.0f)).value_or(rows.back().value);
}

int Draw(G::IntRange range) {
    return engine::Random::Range(range.min, range.max);
}

std::optional<int> Percentile(int questionNumber) {
    return ValueFor<int>(G::kPercentiles, questionNumber);
}

std::string Bold(const std::string& before, int number) {
    return before + "[b]" + std::to_string(number) + "[/b]";
}

}  // namespace

GamePlayController::GamePlayController() = default;

void GamePlayController::Init() {
    m_GameState = STATE_INIT;
    OpenScreen(kTemplate);
    m_GoQuestion = Widget(kQuestionPanel);
    m_LBQuestion = Widget<engine::Label>(kQuestionText);
    m_Answers = {ANSWER_A, ANSWER_B, ANSWER_C, ANSWER_D};
    m_AnswerStates.fill(NOT_ANSWER);
    const std::array<void (GamePlayController::*)(engine::GameObject*), NUMBER_ANSWER> choose = {
        &GamePlayController::OnChooseAnswer1, &GamePlayController::OnChooseAnswer2,
        &GamePlayController::OnChooseAnswer3, &GamePlayController::OnChooseAnswer4};
    for (int i = 0; i < NUMBER_ANSWER; ++i) {
        m_GoAnswers[i] = Widget(AnswerSlot(i));
        m_LBAnswers[i] = Widget<engine::Label>(AnswerText(i));
        m_BtAnswers[i] = m_GoAnswers[i]->GetComponent<engine::Button>();
        auto handler = choose[i];
        m_BtAnswers[i]->SetOnClick(
            [this, handler](engine::GameObject* go) { (this->*handler)(go); });
    }
    m_BtEmoj = Widget<engine::Button>(kFace);
    m_FaceRestX = m_BtEmoj->gameObject()->transform().localPosition.x;
    m_BtEmoj->SetOnClick([this](engine::GameObject* go) { OnClickEmoj(go); });
    InitTopButton();
    m_LBQuestionNumber = Widget<engine::Label>(kQuestionNumber);
    m_LBNickname = Widget<engine::Label>(kNickname);
    m_LBTurnRemain = Widget<engine::Label>(kTurnRemain);
    m_TurnRemain = 0;
    m_QuestionNumber = 0;
    m_GoExplainWrongAnswer = Widget(kExplainBoard);
    m_GoFinishQuestion = Widget(kQuestionBoard);
    m_GoFinishNotDismissQuestion = Widget(kComplaintBoard);
    m_GoFinishMatch = Widget(kMatchBoard);
    for (auto* board : {&m_GoExplainWrongAnswer, &m_GoFinishQuestion, &m_GoFinishNotDismissQuestion,
                        &m_GoFinishMatch}) {
        (*board)->SetActive(false);
    }
    m_BtNextMatch = Widget<engine::Button>(kNextMatch);
    m_BtNextMatch->SetOnClick([this](engine::GameObject* go) { OnNextMatch(go); });
    m_BtBackToMenu = Widget<engine::Button>(kBackToMenu);
    m_BtBackToMenu->SetOnClick([this](engine::GameObject* go) { OnBackToMenu(go); });
    m_BtShare = Widget<engine::Button>(kShare);
    m_BtShare->SetOnClick([this](engine::GameObject* go) { OnShare(go); });
    m_ListDelayedAction = {};
    m_GameState = STATE_NEW_MATCH;
    m_Dealer = std::make_unique<QuestionDealer>();
    m_Dealer->ShuffleQuestion();
    ShuffleAnswer();
    ShowTutorial();
}

void GamePlayController::Update(float) {
    if (m_GameState == STATE_NEW_MATCH) {
        ResetMatch();
        m_GameState = STATE_NEW_QUESTION;
    } else if (m_GameState == STATE_NEW_QUESTION) {
        ResetQuestion();
        m_GameState = STATE_LOAD_QUESTION;
        LoadQuestion();
    }
    if (m_GameState == STATE_LOAD_QUESTION && m_VideoFinishStatus != kNoVideoOutcome) {
        OnProcessRewarded();
        m_VideoFinishStatus = kNoVideoOutcome;
    }
}

void GamePlayController::Destroy() {
    // Comes first: a delayed action that fired after the screen closed would reach for its
    // widgets.
    ResetAllDelayedAction();
    CloseScreen();
}

void GamePlayController::ResetMatch() {
    ResetQuestion();
    m_TurnRemain = INIT_TURN_REMAIN;
    m_QuestionNumber = 0;
    curPunch = 0;
    maxPunch = Draw(kFirstPunchLimit);
    curDismiss = 0;
    maxDismiss = Draw(kDismissLimit);
    maxWatchVideo = Draw(kVideoOfferLimit);
    curWatchVideo = 0;
    m_VideoFinishStatus = kNoVideoOutcome;
}

void GamePlayController::ResetQuestion() {
    m_LBQuestion->text.clear();
    for (int i = 0; i < NUMBER_ANSWER; ++i) {
        m_LBAnswers[i]->text.clear();
        // Opens the slot again; ChooseAnswer ignores any slot in another state.
        m_AnswerStates[i] = NOT_ANSWER;
        m_GoAnswers[i]->GetComponent<engine::Sprite>()->spriteName = "answer";
    }
}

void GamePlayController::LoadQuestion() {
    curPunch = 0;
    int32_t next = m_Dealer->NextQuestion();
    if (next == kNoQuestionLeft) {
        m_GameState = STATE_FINISH;
        ShowBoardFinishMatch(true);
        return;
    }
    m_CurQuestion = &DataQuestion::Instance->g_Questions[static_cast<size_t>(next)];
    m_EmojId = PlayerRole::Instance().GetRandomEmojId();
    SetFace(kFace);
    ShuffleAnswer();
    m_QuestionNumber += 1;
    m_LBQuestionNumber->text = Bold("Câu hỏi số : ", m_QuestionNumber);
    m_LabelCurScore->text = std::to_string(m_QuestionNumber - 1);
    const std::string& nickname = m_CurQuestion->nickname;
    m_LBNickname->text = nickname.empty() ? "Của : Thánh Troll" : "Của : " + nickname;
    UpdateUITurnRemain();
    // The bank keeps the capital for the rest of the run.
    std::string question(m_CurQuestion->cauhoi);
    if (FirstLetter::ToUpper(question)) {
        m_CurQuestion->cauhoi = question;
    }
    m_LBQuestion->text = question;
    for (int i = 0; i < NUMBER_ANSWER; ++i) {
        if (const std::string* answer = AnswerOf(*m_CurQuestion, m_Answers[i])) {
            m_LBAnswers[i]->text = *answer;
        }
    }
}

void GamePlayController::ShuffleAnswer() {
    for (int i = 0; i < kSwappedSlots; ++i) {
        int k = engine::Random::Range(0, NUMBER_ANSWER - kSwappedSlots);
        std::swap(m_Answers[i], m_Answers[kSwappedSlots + k]);
    }
}

void GamePlayController::OnChooseAnswer1(engine::GameObject*) {
    ChooseAnswer(0);
}

void GamePlayController::OnChooseAnswer2(engine::GameObject*) {
    ChooseAnswer(1);
}

void GamePlayController::OnChooseAnswer3(engine::GameObject*) {
    ChooseAnswer(2);
}

void GamePlayController::OnChooseAnswer4(engine::GameObject*) {
    ChooseAnswer(3);
}

void GamePlayController::ChooseAnswer(int index) {
    // A slot counts once per question, so tapping a wrong answer again costs no turn. Taps before
    // the first question is loaded do nothing.
    if (m_AnswerStates[index] != NOT_ANSWER || !m_CurQuestion) {
        return;
    }
    // Compares letters, not slots, so the shuffle does not matter.
    if (m_Answers[index] == m_CurQuestion->dapandung) {
        m_AnswerStates[index] = ANSWERED_CORRECT;
        ShowBoardFinishQuestion();
        return;
    }
    m_AnswerStates[index] = ANSWERED_WRONG;
    m_TurnRemain -= 1;
    UpdateUITurnRemain();
    m_GoAnswers[index]->GetComponent<engine::Sprite>()->spriteName = "wrong_answer";
    // While turns remain the question stays open, with this slot marked wrong.
    if (m_TurnRemain != 0) {
        ShowExplainWrongAnswer(index);
        return;
    }
    PlayerRole::Instance().PlaySoundWrong();
    // Counts this offer before the check: with a limit of 4, running out of turns brings up the
    // offer four times and ends the match the fifth time.
    curWatchVideo += 1;
    if (curWatchVideo <= maxWatchVideo) {
        ShowBoardWatchVideo();
    } else {
        m_GameState = STATE_FINISH;
        ShowBoardFinishMatch(false);
    }
}

void GamePlayController::UpdateUITurnRemain() {
    m_LBTurnRemain->text = Bold("Lượt ngu : ", m_TurnRemain);
}

std::string GamePlayController::EmojSprite() const {
    return "e_" + std::to_string(m_EmojId);
}

void GamePlayController::SetFace(const WidgetPath& path) {
    Widget<engine::Sprite>(path)->spriteName = EmojSprite();
}

void GamePlayController::ShowExplainWrongAnswer(int index) {
    const std::string* explanation = ExplanationOf(*m_CurQuestion, m_Answers[index]);
    auto label = Widget<engine::Label>(kExplainText);
    label->text = explanation && !explanation->empty()
                      ? std::string(*explanation)
                      : PlayerRole::Instance().GetDefaultExplainWrongAnswer();
    m_GoExplainWrongAnswer->SetActive(true);
    m_ListDelayedAction.Start(DelayAction(kExplainSeconds, [this] { HideExplainWrongAnswer(); }));
    SetFace(kExplainFace);
    PlayerRole::Instance().PlaySoundWrong();
    m_ListDelayedAction.Start(
        DelayAction(kTrollSoundDelay, [] { PlayerRole::Instance().PlaySoundWrongTroll(); }));
}

void GamePlayController::HideExplainWrongAnswer() {
    m_GoExplainWrongAnswer->SetActive(false);
}

void GamePlayController::ShowBoardFinishQuestion() {
    m_GoFinishQuestion->SetActive(true);
    if (const std::string* explanation = ExplanationOf(*m_CurQuestion, m_CurQuestion->dapandung)) {
        Widget<engine::Label>(kQuestionBoardText)->text =
            !explanation->empty() ? std::string(*explanation)
                                  : PlayerRole::Instance().GetDefaultExplainCorrectAnswer();
    }
    Bind(kNextQuestion, [this](engine::GameObject* go) { OnNextQuestion(go); });
    Widget<engine::Label>(kQuestionBoardTitle)->text =
        PlayerRole::Instance().GetDefaultGoodAnswer();
    SetFace(kQuestionBoardFace);
    PlayerRole::Instance().PlaySoundFinishQuestion();
}

void GamePlayController::OnNextQuestion(engine::GameObject*) {
    Click();
    HideBoardFinishQuestion();
    // Only asks for the next question; Update resets the slots and loads it.
    m_GameState = STATE_NEW_QUESTION;
}

void GamePlayController::HideBoardFinishQuestion() {
    m_GoFinishQuestion->SetActive(false);
}

void GamePlayController::OnClickEmoj(engine::GameObject*) {
    PlayerRole::Instance().PlaySoundPunch();
    m_ListDelayedAction.Start(
        DelayAction(kAduDelay, [] { PlayerRole::Instance().PlaySoundAdu(); }));
    SwellFace();
    ShakeFace();
    FeelPunch();
    curPunch += 1;
    if (curPunch < maxPunch) {
        return;
    }
    if (curDismiss < maxDismiss) {
        curDismiss += 1;
        ShowBoardDismissQuestion();
    } else {
        ShowBoardFinishNotDismissQuestion();
    }
}

void GamePlayController::SwellFace() {
    auto tween = Widget<engine::TweenScale>(kFace);
    tween->from = kFaceRest;
    tween->to = kFaceSwollen;
    tween->style = engine::TweenScale::Style::Once;
    tween->ResetToBeginning();
    tween->PlayForward();
    engine::TweenScale* face = tween.Get();
    tween->AddOnFinished(
        [face] {
            face->from = kFaceSwollen;
            face->to = kFaceRest;
            face->style = engine::TweenScale::Style::Once;
            face->ResetToBeginning();
            face->PlayForward();
        },
        true);
}

void GamePlayController::ShakeFace() {
    engine::GameObject* face = m_BtEmoj->gameObject().Get();
    face->StopRoutine(m_FaceShake);
    m_FaceShake = face->StartRoutine(Shake(&face->transform(), m_FaceRestX));
}

void GamePlayController::FeelPunch() {
    if (Config::__SOUND__ != 0) {
        engine::Application::Vibrate(kPunchPulseMs);
    }
}

void GamePlayController::ShowBoardDismissQuestion() {
    m_GoFinishQuestion->SetActive(true);
    Widget<engine::Label>(kQuestionBoardText)->text =
        "Em xin thua, thật là dã man mà, đành phải cho bác qua câu này vậy";
    Bind(kNextQuestion, [this](engine::GameObject* go) { OnNextQuestion(go); });
    Widget<engine::Label>(kQuestionBoardTitle)->text = "EM ĐÃ NHẬP VIỆN";
    SetFace(kQuestionBoardFace);
    PlayerRole::Instance().PlaySoundFinishQuestion();
    RearmPunches();
}

void GamePlayController::ShowBoardFinishNotDismissQuestion() {
    m_GoFinishNotDismissQuestion->SetActive(true);
    Bind(kComplaintClose, [this](engine::GameObject* go) { OnNotDismissQuestion(go); });
    Widget<engine::Label>(kComplaintText)->text = "Lượt chơi này mình đã bị bạn đánh nắm viện " +
                                                  std::to_string(maxDismiss) +
                                                  " lần rùi, mình có làm gì sai đâu, huhu!!!!";
    PlayerRole::Instance().PlaySoundNotDismissQuestion();
    RearmPunches();
}

void GamePlayController::RearmPunches() {
    curPunch = 0;
    maxPunch = Draw(kLaterPunchLimit);
}

void GamePlayController::OnNotDismissQuestion(engine::GameObject*) {
    Click();
    HideBoardFinishNotDismissQuestion();
}

void GamePlayController::HideBoardFinishNotDismissQuestion() {
    m_GoFinishNotDismissQuestion->SetActive(false);
}

void GamePlayController::ShowBoardWatchVideo() {
    AudioManager::Instance().PlaySound("gifteffect");
    SetShown(kVideoOffer, true);
    Bind(kRefuseVideo, [this](engine::GameObject* go) { OnCancelWatchVideo(go); });
    Bind(kWatchVideo, [this](engine::GameObject* go) { OnWatchVideo(go); });
}

void GamePlayController::OnWatchVideo(engine::GameObject*) {
    Click();
    AdsController& ads = AdsController::Instance();
    // Set before the ad is shown, so that even an immediate report finds its receiver.
    ads.OnVideoFinished = [this](VIDEO_TYPE videoType) { OnVideoFinished(videoType); };
    ads.ShowAdsReward();
}

void GamePlayController::OnVideoFinished(VIDEO_TYPE videoType) {
    switch (videoType) {
        case VIDEO_TYPE::WATCH_VIDEO_NOT_COMPLETE:
            m_VideoFinishStatus = kVideoNotComplete;
            break;
        case VIDEO_TYPE::ERROR:
            m_VideoFinishStatus = kVideoError;
            break;
        case VIDEO_TYPE::NETWORK_A_REWARD_VIDEO:
        case VIDEO_TYPE::NETWORK_B_REWARD:
            m_VideoFinishStatus = kVideoRewarded;
            break;
        case VIDEO_TYPE::NETWORK_A_INTERSTITIAL:
        case VIDEO_TYPE::NETWORK_B_ADS:
            break;
    }
}

void GamePlayController::OnProcessRewarded() {
    if (m_VideoFinishStatus == kVideoNotComplete || m_VideoFinishStatus == kVideoError) {
        SetShown(kVideoOffer, false);
        m_GameState = STATE_FINISH;
        ShowBoardFinishMatch(false);
    } else if (m_VideoFinishStatus == kVideoRewarded) {
        m_TurnRemain = RewardedTurns();
        SetShown(kVideoOffer, false);
        UpdateUITurnRemain();
    }
    m_VideoFinishStatus = kNoVideoOutcome;
}

int GamePlayController::RewardedTurns() const {
    const std::span<const std::span<const DrawRow>> byOffer = kRewardedTurns;
    const bool listed = curWatchVideo >= 1 && curWatchVideo <= static_cast<int>(byOffer.size());
    return Draw(listed ? byOffer[static_cast<size_t>(curWatchVideo - 1)] : byOffer.back());
}

void GamePlayController::OnCancelWatchVideo(engine::GameObject*) {
    Click();
    SetShown(kVideoOffer, false);
    m_GameState = STATE_FINISH;
    ShowBoardFinishMatch(false);
}

void GamePlayController::ShowBoardFinishMatch(bool bWin) {
    PlayerRole& role = PlayerRole::Instance();
    const int n = m_QuestionNumber;
    const int k = bWin ? n : n - 1;
    const std::string total = std::to_string(BankSize());
    role.UpdateBestPoint(k);
    m_GoFinishMatch->SetActive(true);
    auto answerLine = Widget<engine::Label>(kMatchAnswer);
    if (!m_CurQuestion) {
        // Won before any question was shown (an empty bank): there is no answer to give.
        answerLine->text.clear();
    } else if (const std::string* answer = AnswerOf(*m_CurQuestion, m_CurQuestion->dapandung)) {
        answerLine->text = "Đáp án: " + *answer;
    }
    Widget<engine::Label>(kMatchPassed)->text =
        "Bạn đã trả lời được " + std::to_string(k) + "/" + total + " câu hỏi";
    Widget<engine::Label>(kMatchBest)->text = "Thành tích tốt nhất của bạn là " +
                                              std::to_string(role.GetBestPoint()) + "/" + total +
                                              " câu hỏi";
    if (const std::optional<int> percent = Percentile(n)) {
        role.PlaySoundFinishMatch(false);
        SetShown(kMatchPercentile, true);
        Widget<engine::Label>(kMatchPercentile)->text =
            "Vượt qua " + std::to_string(k) + "/" + total + " câu hỏi, bạn ngu hơn " +
            std::to_string(*percent) + "% các thánh đang chơi.";
    } else {
        SetShown(kMatchPercentile, false);
        role.PlaySoundFinishMatch(true);
    }
    Widget<engine::Label>(kMatchMessage)->text =
        bWin ? "Chúc mừng bạn đã phá đảo game Zembrit! Bạn có phải là người ngoài hành tinh "
               "không zậy, hehe!"
             : "Bạn đã rất cố gắng nhưng ... rất tiếc. Cố gắng rèn luyện thêm nữa nhé!";
    Widget<engine::Label>(kNextMatchCaption)->text =
        bWin ? "YÊU LẠI TỪ ĐẦU" : "CAY QUÁ, CHƠI LẠI PHÁT";
    Widget<engine::Label>(kMatchTitle)->text = bWin ? "THÁNH CMNR" : "GÀ QUÁ VẬY";
    if (LobbyController::IsRegular()) {
        m_ListDelayedAction.Start(
            DelayAction(kAdAfterMatch, [] { AdsController::Instance().ShowAds(); }));
    }
    ShowMatchButtons(false);
    SetShown(kShareStatus, false);
    m_ListDelayedAction.Start(DelayAction(kMatchButtonsDelay, [this] { ShowMatchButtons(true); }));
}

void GamePlayController::ShowMatchButtons(bool shown) {
    m_BtNextMatch->gameObject()->SetActive(shown);
    m_BtBackToMenu->gameObject()->SetActive(shown);
    m_BtShare->gameObject()->SetActive(shown);
}

void GamePlayController::OnShare(engine::GameObject*) {
    Click();
    ShowShareOutcome(CardSharing::Share(m_GoFinishMatch->world()->platform(), BoardCard()));
}

ShareCard GamePlayController::BoardCard() const {
    ShareCard card;
    card.face = Widget<engine::Sprite>(kFace)->spriteName;
    card.title = Widget<engine::Label>(kMatchTitle)->text;
    card.passed = Widget<engine::Label>(kMatchPassed)->text;
    card.best = Widget<engine::Label>(kMatchBest)->text;
    if (Widget(kMatchPercentile)->activeSelf()) {
        card.percentile = Widget<engine::Label>(kMatchPercentile)->text;
    }
    card.nickname = PlayerRole::Instance().g_NickName;
    return card;
}

std::optional<std::string> GamePlayController::BoardPicture() const {
    if (!m_GoFinishMatch.Get() || !m_GoFinishMatch->activeInHierarchy()) {
        return std::nullopt;
    }
    return DrawBoardCard();
}

std::string GamePlayController::DrawBoardCard() const {
    return CardSharing::Draw(m_GoFinishMatch->world()->platform(), BoardCard());
}

void GamePlayController::ShowShareOutcome(const engine::ShareOutcome& outcome) {
    CardSharing::Tell(*Widget<engine::Label>(kShareStatusText), outcome);
    SetShown(kShareStatus, true);
}

void GamePlayController::OnNextMatch(engine::GameObject*) {
    Click();
    HideBoardFinishMatch();
    // Update then resets the turns, the limits and the counters before it asks for a question.
    m_GameState = STATE_NEW_MATCH;
}

void GamePlayController::HideBoardFinishMatch() {
    m_GoFinishMatch->SetActive(false);
}

void GamePlayController::OnBackToMenu(engine::GameObject*) {
    Click();
    Main::Instance->GoToLobbyFromGame();
}

engine::Routine GamePlayController::DelayAction(float dTime, std::function<void()> callback) {
    // The namespace is needed: a bare DelayAction would call this method again.
    return engine::DelayAction(dTime, std::move(callback));
}

void GamePlayController::ResetAllDelayedAction() {
    m_ListDelayedAction.ResetAll();
}

void GamePlayController::ShowTutorial() {
    PlayerRole& role = PlayerRole::Instance();
    role.g_CountPlayZembrit = StoredText::SaturatingAdd(role.g_CountPlayZembrit, 1);
    role.SaveCountPlayZembrit();
    if (role.g_CountPlayZembrit > kTutorialVisits) {
        SetShown(kTutorial, false);
        return;
    }
    m_ListDelayedAction.Start(DelayAction(kTutorialPunchDelay, [this] {
        PlayerRole::Instance().PlaySoundPunch();
        PlayerRole::Instance().PlaySoundAdu();
        SwellFace();
    }));
    SetShown(kTutorial, true);
    m_ListDelayedAction.Start(
        DelayAction(kTutorialSeconds, [this] { SetShown(kTutorial, false); }));
}

void GamePlayController::InitTopButton() {
    m_BtBackToLobby = Widget<engine::Button>(kBackToLobby);
    m_BtBackToLobby->SetOnClick([this](engine::GameObject* go) { OnBackToLobby(go); });
    m_BtSoundOn = Widget<engine::Button>(kSoundOn);
    m_BtSoundOn->SetOnClick([this](engine::GameObject* go) { OnSoundOn(go); });
    m_BTSoundOff = Widget<engine::Button>(kSoundOff);
    m_BTSoundOff->SetOnClick([this](engine::GameObject* go) { OnSoundOff(go); });
    bool soundOn = Config::__SOUND__ != 0;
    m_BtSoundOn->gameObject()->SetActive(soundOn);
    m_BTSoundOff->gameObject()->SetActive(!soundOn);
    m_LabelCurScore = Widget<engine::Label>(kCurScore);
}

// This button is visible while the sound is on, so a tap on it turns the sound off and swaps the
// buttons; OnSoundOff does the reverse.
void GamePlayController::OnSoundOn(engine::GameObject*) {
    Click();
    m_BtSoundOn->gameObject()->SetActive(false);
    m_BTSoundOff->gameObject()->SetActive(true);
    AudioManager::Instance().SetSoundVolue(0);
}

void GamePlayController::OnSoundOff(engine::GameObject*) {
    Click();
    m_BtSoundOn->gameObject()->SetActive(true);
    m_BTSoundOff->gameObject()->SetActive(false);
    AudioManager::Instance().SetSoundVolue(1);
}

void GamePlayController::OnBackToLobby(engine::GameObject*) {
    Click();
    // The player can leave in the middle of a question, so pending sounds and board timers are
    // stopped and the screen is closed before the lobby is called up.
    Destroy();
    Main::Instance->GoToLobbyFromGame();
}
