/*
 * Ties the shared demo ad behaviour to the reward load setting and adds the start and reward
 * events.
 */
#include "ads/networks/DemoRewardBasedVideoAd.h"

DemoRewardBasedVideoAd::DemoRewardBasedVideoAd(std::shared_ptr<DemoNetworkAClient> client)
    : DemoNetworkAAd(std::move(client), &DemoNetworkAClient::bRewardLoads) {}

void DemoRewardBasedVideoAd::LoadAd(const AdRequest&, const std::string&) {
    StartLoad();
}

void DemoRewardBasedVideoAd::Show() {
    // StartShowing has already delivered OnAdOpening and waited for it, so OnAdStarted comes
    // second; with nothing loaded neither is raised.
    if (StartShowing(DemoAdFormat::Video, "a reward", "Mạng quảng cáo A · Video có thưởng")) {
        Raise(OnAdStarted, AdEventArgs{});
    }
}

void DemoRewardBasedVideoAd::Watched() {
    Raise(OnAdRewarded, Reward{"Lượt ngu", 1});
}
