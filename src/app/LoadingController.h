#pragma once

#include "app/ScreenHolder.h"
#include "app/Singleton.h"

// The first screen of every run: a picture shown until the content and the sounds are in.
class LoadingController : public Singleton<LoadingController>, public ScreenHolder {
public:
    // How long the screen waits for the content before it says that the content cannot be read.
    static constexpr float kPatienceSeconds = 5.0f;

    void Init();
    // Follows the content loaders' flags; a wait past the patience shows why it is so long.
    void Update(float delta);
    void Destroy() { CloseScreen(); }

    // Both content loaders have finished.
    bool g_bDone = false;

private:
    float m_WaitedSeconds = 0;
};
