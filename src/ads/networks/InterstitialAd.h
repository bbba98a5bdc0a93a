#pragma once

#include "ads/networks/AdEvent.h"
#include "ads/networks/AdEventArgs.h"
#include "ads/networks/AdRequest.h"

// Network A's full-screen interstitial for one ad unit. The events may be raised on any thread.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;

    // Starts loading; OnAdLoaded or OnAdFailedToLoad follows.
    virtual void LoadAd(const AdRequest& request) = 0;
    // A loaded ad that has not been shown yet is waiting.
    virtual bool IsLoaded() const = 0;
    // Shows the loaded ad (OnAdOpening, later OnAdClosed); does nothing when none is loaded.
    virtual void Show() = 0;

    AdEvent<AdEventArgs> OnAdLoaded;
    AdEvent<AdFailedToLoadEventArgs> OnAdFailedToLoad;
    AdEvent<AdEventArgs> OnAdOpening;
    AdEvent<AdEventArgs> OnAdClosed;
    AdEvent<AdEventArgs> OnAdLeavingApplication;
};
