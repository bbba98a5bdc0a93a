#pragma once

#include <memory>

#include "ads/networks/DemoInterstitialAd.h"
#include "ads/networks/DemoRewardBasedVideoAd.h"
#include "ads/networks/NetworkA.h"

// The built-in network A: loads take a second of game time, ads show on the demo overlay, and
// events arrive from a thread of its own, as a real client's do.
class DemoNetworkA : public NetworkA {
public:
    DemoNetworkA();

    void Initialize(const std::string& appId) override;
    std::shared_ptr<InterstitialAd> MakeInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<RewardBasedVideoAd> RewardBasedVideo() override;

    // QA: whether loads of interstitials succeed from now on; the newest interstitial takes the
    // setting at once unless it is loading.
    void SetInterstitialLoads(bool loaded);
    // QA: the same for the rewarded video.
    void SetRewardLoads(bool loaded);

private:
    std::shared_ptr<DemoNetworkAClient> m_Client = std::make_shared<DemoNetworkAClient>();
    std::shared_ptr<DemoRewardBasedVideoAd> m_Video;
    std::weak_ptr<DemoInterstitialAd> m_NewestInterstitial;
};
