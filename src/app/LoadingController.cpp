#include "app/LoadingController.h"

#include "app/LoadingPaths.h"
#include "data/DataQuestion.h"
#include "data/DataStory.h"
#include "engine/ui/Label.h"

namespace {
constexpr const char* kUnreadable = "Không đọc được dữ liệu trò chơi";
}  // namespace

void LoadingController::Init() {
    OpenScreen(loading_paths::kTemplate);
    g_bDone = false;
    m_WaitedSeconds = 0;
}

void LoadingController::Update(float delta) {
    g_bDone = DataQuestion::Instance && DataQuestion::Instance->g_bReadDone &&
              DataStory::Instance && DataStory::Instance->g_bReadDone;
    bool patienceWasLeft = m_WaitedSeconds < kPatienceSeconds;
    m_WaitedSeconds += delta;
    // The content never fails to load slowly: a build that cannot read it is broken, and says so.
    if (!g_bDone && patienceWasLeft && m_WaitedSeconds >= kPatienceSeconds) {
        Widget<engine::Label>(loading_paths::kStatus)->text = kUnreadable;
    }
}
