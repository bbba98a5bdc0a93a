#include "app/LoadingController.h"

#include "data/DataQuestion.h"
#include "data/DataStory.h"

void LoadingController::Init() {
    OpenScreen("Templates/Loading");
    g_bDone = false;
}

void LoadingController::Update(float) {
    g_bDone = DataQuestion::Instance && DataQuestion::Instance->g_bReadDone &&
              DataStory::Instance && DataStory::Instance->g_bReadDone;
}
