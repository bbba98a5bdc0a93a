#pragma once

#include <string>

#include "ads/networks/AdEvent.h"
#include "ads/networks/AdEventArgs.h"
#include "ads/networks/AdRequest.h"

// Network A's rewarded video: one object for the whole application. The events may be raised on
// any thread.
class RewardBasedVideoAd {
public:
    virtual ~RewardBasedVideoAd() = default;

    // Starts loading a video of the ad unit; OnAdLoaded or OnAdFailedToLoad follows.
    virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    // A loaded video that has not been shown yet is waiting.
    virtual bool IsLoaded() const = 0;
    // Plays the loaded video (OnAdOpening, OnAdStarted, OnAdRewarded once watched to the end,
    // OnAdClosed); does nothing when none is loaded.
    virtual void Show() = 0;

    AdEvent<AdEventArgs> OnAdLoaded;
    AdEvent<AdFailedToLoadEventArgs> OnAdFailedToLoad;
    AdEvent<AdEventArgs> OnAdOpening;
    AdEvent<AdEventArgs> OnAdStarted;
    AdEvent<Reward> OnAdRewarded;
    AdEvent<AdEventArgs> OnAdClosed;
    AdEvent<AdEventArgs> OnAdLeavingApplication;
};
