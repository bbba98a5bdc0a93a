#pragma once

#include "ads/networks/DemoAdWorker.h"

// What the demo network A and its ads share: the thread their events go out on, and what their
// loads yield (QA sets these).
struct DemoNetworkAClient {
    DemoAdWorker worker;
    bool bInterstitialLoads = true;
    bool bRewardLoads = true;
};
