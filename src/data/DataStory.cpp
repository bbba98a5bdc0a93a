#include "data/DataStory.h"

#include "engine/core/GameObject.h"

DataStory::DataStory(const DataStory& other)
    : ComponentOf(other),
      g_oJSON_Story(other.g_oJSON_Story),
      g_Stories(other.g_Stories),
      g_bReadDone(other.g_bReadDone) {}

DataStory::~DataStory() {
    // Clears the pointer only if it is still this loader's.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void DataStory::Awake() {
    Instance = this;
}

void DataStory::Start() {
    g_bReadDone = false;
    LoadStory();
}

void DataStory::LoadStory() {
    gameObject()->StartRoutine(LoadDataFromJsonFile());
}

int DataStory::GetNumberStory() const {
    return static_cast<int>(g_Stories.size());
}

engine::Routine DataStory::LoadDataFromJsonFile() {
    // No document, no text to read: the flag stays down and the loading screen keeps waiting.
    if (!g_oJSON_Story) {
        JsonHelper::LogUnreadable("stories", "the document cannot be read");
        co_return;
    }
    g_Stories = readAhead.Take(*g_oJSON_Story, "stories");
    g_oJSON_Story.reset();
    g_bReadDone = true;
    co_await engine::NextFrame{};
}
