#include "story/StoryController.h"

#include "ads/AdsController.h"
#include "app/Main.h"
#include "data/DataStory.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "profile/PlayerRole.h"
#include "story/StoryPaths.h"

void StoryController::Init() {
    OpenScreen(story_paths::kTemplate);
    m_ListDelayedAction = {};
    m_BtBack = Widget<engine::Button>(story_paths::kBack);
    m_LbCurStory = Widget<engine::Label>(story_paths::kCounter);
    m_LbTitle = Widget<engine::Label>(story_paths::kTitle);
    m_LbContent = Widget<engine::Label>(story_paths::kContent);
    m_BtNext = Widget<engine::Button>(story_paths::kNext);
    m_BtNext->SetOnClick([this](engine::GameObject* go) { OnClickNext(go); });
    m_BtBack->SetOnClick([this](engine::GameObject* go) { OnClickBack(go); });
    InitStory();
}

int StoryController::NumberOfStories() const {
    // A collection that is not there counts as an empty one.
    return DataStory::Instance ? DataStory::Instance->GetNumberStory() : 0;
}

void StoryController::InitStory() {
    PlayerRole& role = PlayerRole::Instance();
    // A position below 0 is never stored by the game; it is read as the first story too.
    if (role.g_CurStoryId >= NumberOfStories() || role.g_CurStoryId < 0) {
        // With 10 stories the last valid position is 9, so a stored 10 goes back to 0.
        role.g_CurStoryId = 0;
        role.SaveCurrentStoryId();
    }
    ShowStory();
}

void StoryController::ShowStory() {
    PlayerRole& role = PlayerRole::Instance();
    Widget<engine::ScrollView>(story_paths::kScroll)->ResetPosition();
    int total = NumberOfStories();
    HideButtonControl();
    if (total == 0) {
        // An empty collection: an empty page, and no Next to turn it.
        m_LbTitle->text.clear();
        m_LbContent->text.clear();
        m_LbCurStory->text = "0 / 0";
        return;
    }
    const Story& story = DataStory::Instance->g_Stories[static_cast<size_t>(role.g_CurStoryId)];
    m_LbTitle->text = story.Ten;
    m_LbContent->text = story.NoiDung;
    m_LbCurStory->text = std::to_string(role.g_CurStoryId + 1) + " / " + std::to_string(total);
    m_ListDelayedAction.Start(DelayAction(kNextDelay, [this] { ShowButtonControl(); }));
    if (role.g_CountReadStory > 0 && role.g_CountReadStory % kTurnsPerAd == 0) {
        m_ListDelayedAction.Start(
            DelayAction(kAdDelay, [] { AdsController::Instance().ShowAds(); }));
    }
}

void StoryController::OnClickNext(engine::GameObject*) {
    Click();
    PlayerRole& role = PlayerRole::Instance();
    role.g_CurStoryId += 1;
    if (role.g_CurStoryId >= NumberOfStories()) {
        role.g_CurStoryId = 0;
    }
    role.SaveCurrentStoryId();
    // Raised before ShowStory, which decides by this count whether an ad is due.
    role.g_CountReadStory += 1;
    ShowStory();
}

void StoryController::OnClickBack(engine::GameObject*) {
    Click();
    Destroy();
    Main::Instance->GoToLobbyFromStory();
}

void StoryController::HideButtonControl() {
    SetShown(story_paths::kControlBar, false);
}

void StoryController::ShowButtonControl() {
    SetShown(story_paths::kControlBar, true);
    SetShown(story_paths::kNext, true);
}

engine::Routine StoryController::DelayAction(float dTime, std::function<void()> callback) {
    return engine::DelayAction(dTime, std::move(callback));
}

void StoryController::ResetAllDelayedAction() {
    m_ListDelayedAction.ResetAll();
}

void StoryController::Destroy() {
    // Stopped before the screen closes, so that a waiting timer cannot try to show Next on a
    // closed screen.
    ResetAllDelayedAction();
    CloseScreen();
}
