#pragma once

#include <memory>
#include <string>

#include "ads/networks/InterstitialAd.h"
#include "ads/networks/RewardBasedVideoAd.h"

// Ad network A: interstitials and rewarded videos.
class NetworkA {
public:
    virtual ~NetworkA() = default;

    // Starts the client for the application's account.
    virtual void Initialize(const std::string& appId) = 0;
    // A new interstitial for the ad unit, not loaded yet.
    virtual std::shared_ptr<InterstitialAd> MakeInterstitial(const std::string& adUnitId) = 0;
    // The one rewarded-video object of the application (the same object on every call).
    virtual std::shared_ptr<RewardBasedVideoAd> RewardBasedVideo() = 0;
};
