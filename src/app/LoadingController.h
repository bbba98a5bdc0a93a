#pragma once

#include "app/ScreenHolder.h"
#include "app/Singleton.h"

// The first screen of every run: a picture shown until the content and the sounds are in.
class LoadingController : public Singleton<LoadingController>, public ScreenHolder {
public:
    void Init();
    // Follows the content loaders' flags; `delta` is not used.
    void Update(float delta);
    void Destroy() { CloseScreen(); }

    // Both content loaders have finished.
    bool g_bDone = false;
};
