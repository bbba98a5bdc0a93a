#pragma once

#include "ads/networks/DemoNetworkAAd.h"
#include "ads/networks/InterstitialAd.h"

// The demo network A's interstitial: closable 3 s after it opens.
class DemoInterstitialAd : public DemoNetworkAAd<InterstitialAd> {
public:
    explicit DemoInterstitialAd(std::shared_ptr<DemoNetworkAClient> client);

    void LoadAd(const AdRequest& request) override;
    void Show() override;
};
