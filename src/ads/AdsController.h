#pragma once

#include "app/Singleton.h"

// Advertising: nothing is requested yet; the ad networks come with their own work.
class AdsController : public Singleton<AdsController> {
public:
    void Init() {}
};
