#include "data/DataQuestion.h"

#include "engine/core/GameObject.h"

DataQuestion::DataQuestion(const DataQuestion& other)
    : ComponentOf(other),
      g_oJSON_Question(other.g_oJSON_Question),
      g_Questions(other.g_Questions),
      g_bReadDone(other.g_bReadDone) {}

DataQuestion::~DataQuestion() {
    // A newer loader may have taken Instance over, and its pointer must survive this one's end.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void DataQuestion::Awake() {
    Instance = this;
}

void DataQuestion::Start() {
    g_bReadDone = false;
    LoadQuestion();
}

void DataQuestion::LoadQuestion() {
    gameObject()->StartRoutine(LoadDataFromJsonFile());
}

int DataQuestion::GetNumberQuestion() const {
    return static_cast<int>(g_Questions.size());
}

engine::Routine DataQuestion::LoadDataFromJsonFile() {
    // No document, no text to read: the flag stays down and the loading screen keeps waiting.
    if (!g_oJSON_Question) {
        JsonHelper::LogUnreadable("questions", "the document cannot be read");
        co_return;
    }
    g_Questions = readAhead.Take(*g_oJSON_Question, "questions");
    g_oJSON_Question.reset();
    g_bReadDone = true;
    co_await engine::NextFrame{};
}
