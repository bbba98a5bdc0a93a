#pragma once

#include <functional>

#include "app/DelayedActionList.h"
#include "app/ScreenHolder.h"
#include "app/Singleton.h"
#include "engine/routines/Routine.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

// The story reader: one funny story at a time from the stored reading position, Next shown 5 s
// after each story, wrapping to the first; every fourth page turn of a run asks for an ad 0.5 s
// after the new story shows.
class StoryController : public Singleton<StoryController>, public ScreenHolder {
public:
    static constexpr float kNextDelay = 5.0f;
    static constexpr float kAdDelay = 0.5f;
    static constexpr int kTurnsPerAd = 4;

    void Init();
    // Brings the reading position into range, then shows the story.
    void InitStory();
    void ShowStory();
    void OnClickNext(engine::GameObject* go);
    void OnClickBack(engine::GameObject* go);
    void HideButtonControl();
    void ShowButtonControl();
    // A routine that waits `dTime` seconds of game time, then calls `callback` once.
    static engine::Routine DelayAction(float dTime, std::function<void()> callback);
    void ResetAllDelayedAction();
    void Destroy();

    engine::Ref<engine::Label> m_LbTitle;
    engine::Ref<engine::Label> m_LbContent;
    engine::Ref<engine::Label> m_LbCurStory;
    engine::Ref<engine::Button> m_BtNext;
    engine::Ref<engine::Button> m_BtBack;
    DelayedActionList m_ListDelayedAction;

private:
    int NumberOfStories() const;
};
