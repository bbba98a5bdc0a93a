#pragma once

#include "ads/networks/DemoNetworkAAd.h"
#include "ads/networks/RewardBasedVideoAd.h"

// The demo network A's rewarded video: 5 s long, rewarded when watched to the end.
class DemoRewardBasedVideoAd : public DemoNetworkAAd<RewardBasedVideoAd> {
public:
    explicit DemoRewardBasedVideoAd(std::shared_ptr<DemoNetworkAClient> client);

    void LoadAd(const AdRequest& request, const std::string& adUnitId) override;
    void Show() override;

private:
    void Watched() override;
};
