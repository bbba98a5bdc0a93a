#pragma once

#include "app/ScreenHolder.h"
#include "app/Singleton.h"

// The story reader: for now it shows its template; paging comes with its own work.
class StoryController : public Singleton<StoryController>, public ScreenHolder {
public:
    void Init() { OpenScreen("Templates/FunStory"); }
    void Destroy() { CloseScreen(); }
};
