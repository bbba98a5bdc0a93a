#include "daily/DailyController.h"

#include <utility>
#include <vector>

#include "app/Main.h"
#include "audio/AudioManager.h"
#include "daily/DailyBoardText.h"
#include "daily/DailyPick.h"
#include "data/DataQuestion.h"
#include "engine/core/World.h"
#include "engine/services/LocalDate.h"
#include "engine/services/Random.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/CardSharing.h"
#include "game/FirstLetter.h"
#include "game/GamePaths.h"
#include "profile/PlayerRole.h"

using namespace game_paths;

namespace {
constexpr const char* kPlate = "[b]Câu đố hôm nay[/b]";
constexpr const char* kWrongTitle = "[b]Trật lất rồi![/b]";
constexpr const char* kBackCaption = "[b]Về sảnh[/b]";
// The card's line for the day.
constexpr const char* kCardRight = "Giải đúng câu đố hôm nay ngay phát đầu!";
constexpr const char* kCardWrong = "Câu đố hôm nay đã lừa được mình!";
constexpr const char* kCredit = "Của : ";
constexpr const char* kNoCredit = "Của : Thánh Troll";
constexpr const char* kLetters[] = {"a", "b", "c", "d"};

std::string Capitalised(std::string text) {
    FirstLetter::ToUpper(text);
    return text;
}

// The right answer's explanation, or a canned one where the bank has none.
std::string RightExplanation(const Question& q) {
    const std::string* explanation = ExplanationOf(q, q.dapandung);
    return explanation && !explanation->empty()
               ? *explanation
               : PlayerRole::Instance().GetDefaultExplainCorrectAnswer();
}

const Question* TodaysQuestion() {
    if (!DataQuestion::Instance || DataQuestion::Instance->g_Questions.empty()) {
        return nullptr;
    }
    const std::vector<Question>& bank = DataQuestion::Instance->g_Questions;
    std::vector<int32_t> ids;
    for (const Question& q : bank) {
        ids.push_back(q.id);
    }
    auto position = DailyPick::PositionFor(ids, engine::LocalDate::Today());
    return position ? &bank[*position] : nullptr;
}
}  // namespace

void DailyController::Init() {
    m_Question = TodaysQuestion();
    m_Streak = DailyStreak::Load();
    m_bAnswered = false;
    OpenScreen(kTemplate);
    HideMatchWidgets();
    Bind(kBackToLobby, [this](engine::GameObject* go) { OnBackToLobby(go); });
    // The face is only looked at here: a tap makes it cheeky, never counts as a punch.
    Bind(kFace, [](engine::GameObject*) { PlayerRole::Instance().PlaySoundAdu(); });
    for (int slot = 0; slot < NUMBER_ANSWER; ++slot) {
        Bind(AnswerSlot(slot), [this, slot](engine::GameObject*) { OnChooseAnswer(slot); });
    }
    if (m_Question) {
        ShowQuestion(*m_Question);
    }
}

void DailyController::HideMatchWidgets() {
    for (const WidgetPath& path : {kExplainBoard, kQuestionBoard, kMatchBoard, kComplaintBoard,
                                   kTutorial, kVideoOffer, kSoundOn, kSoundOff, kCurScore}) {
        SetShown(path, false);
    }
}

void DailyController::ShowQuestion(const Question& question) {
    for (int slot = 0; slot < NUMBER_ANSWER; ++slot) {
        m_Answers[slot] = kLetters[slot];
    }
    for (int slot = NUMBER_ANSWER - 1; slot > 0; --slot) {
        std::swap(m_Answers[slot], m_Answers[engine::Random::Range(0, slot + 1)]);
    }
    Widget<engine::Label>(kQuestionText)->text = Capitalised(question.cauhoi);
    for (int slot = 0; slot < NUMBER_ANSWER; ++slot) {
        if (const std::string* answer = AnswerOf(question, m_Answers[slot])) {
            Widget<engine::Label>(AnswerText(slot))->text = *answer;
        }
    }
    Widget<engine::Label>(kNickname)->text =
        question.nickname.empty() ? kNoCredit : kCredit + question.nickname;
    Widget<engine::Label>(kQuestionNumber)->text = kPlate;
    const engine::Date today = engine::LocalDate::Today();
    Widget<engine::Label>(kTurnRemain)->text = DailyBoardText::Plate(m_Streak.Current(today));
    Widget<engine::Sprite>(kFace)->spriteName =
        "e_" + std::to_string(PlayerRole::Instance().GetRandomEmojId());
}

void DailyController::OnChooseAnswer(int slot) {
    if (m_bAnswered || !m_Question) {
        return;
    }
    m_bAnswered = true;
    bool right = m_Answers[slot] == m_Question->dapandung;
    m_bRight = right;
    if (!right) {
        Widget<engine::Sprite>(AnswerSlot(slot))->spriteName = "wrong_answer";
    }
    m_Streak.Play(engine::LocalDate::Today(), right);
    ShowResult(right);
}

void DailyController::ShowResult(bool right) {
    const Question& q = *m_Question;
    PlayerRole& role = PlayerRole::Instance();
    const int streak = m_Streak.Current(engine::LocalDate::Today());
    std::string text;
    if (right) {
        text = DailyBoardText::Right(RightExplanation(q), streak);
        Widget<engine::Label>(kQuestionBoardTitle)->text = role.GetDefaultGoodAnswer();
        role.PlaySoundFinishQuestion();
    } else {
        const std::string* answer = AnswerOf(q, q.dapandung);
        text = DailyBoardText::Wrong(answer ? *answer : "", RightExplanation(q));
        Widget<engine::Label>(kQuestionBoardTitle)->text = kWrongTitle;
        role.PlaySoundWrong();
    }
    Widget<engine::Label>(kQuestionBoardText)->text = text;
    Widget<engine::Label>(kNextQuestionCaption)->text = kBackCaption;
    Widget<engine::Sprite>(kQuestionBoardFace)->spriteName =
        Widget<engine::Sprite>(kFace)->spriteName;
    Bind(kNextQuestion, [this](engine::GameObject* go) { OnBackToLobby(go); });
    Bind(kQuestionBoardShare, [this](engine::GameObject* go) { OnShare(go); });
    SetShown(kQuestionBoardShare, true);
    SetShown(kQuestionBoard, true);
}

void DailyController::OnShare(engine::GameObject*) {
    Click();
    if (auto card = ResultCard()) {
        CardSharing::Tell(*Widget<engine::Label>(kQuestionBoardShareStatusText),
                          CardSharing::Share(Widget(kQuestionBoard)->world()->platform(), *card));
        SetShown(kQuestionBoardShareStatus, true);
    }
}

std::optional<ShareCard> DailyController::ResultCard() const {
    if (!m_bAnswered) {
        return std::nullopt;
    }
    const engine::Date today = engine::LocalDate::Today();
    ShareCard card;
    card.face = Widget<engine::Sprite>(kQuestionBoardFace)->spriteName;
    card.title = Widget<engine::Label>(kQuestionBoardTitle)->text;
    card.passed = m_bRight ? kCardRight : kCardWrong;
    card.nickname = PlayerRole::Instance().g_NickName;
    card.streak = m_Streak.Current(today);
    card.date = today;
    return card;
}

std::optional<std::string> DailyController::ResultPicture() const {
    auto card = ResultCard();
    if (!card) {
        return std::nullopt;
    }
    return CardSharing::Draw(Widget(kQuestionBoard)->world()->platform(), *card);
}

void DailyController::OnBackToLobby(engine::GameObject*) {
    Click();
    Main::Instance->GoToLobbyFromDailyQuestion();
}

void DailyController::Destroy() {
    CloseScreen();
}

std::string DailyController::StreakLine(const DailyStreak& streak, const engine::Date& today) {
    return streak.best() == 0 ? ""
                              : DailyBoardText::LobbyLine(streak.Current(today), streak.best());
}
