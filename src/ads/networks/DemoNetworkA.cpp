/*
 * Builds network A's ads around one shared client, so a setting changed here also reaches ads
 * handed out earlier.
 */
#include "ads/networks/DemoNetworkA.h"

DemoNetworkA::DemoNetworkA() : m_Video(std::make_shared<DemoRewardBasedVideoAd>(m_Client)) {}

void DemoNetworkA::Initialize(const std::string&) {}

std::shared_ptr<InterstitialAd> DemoNetworkA::MakeInterstitial(const std::string&) {
    auto ad = std::make_shared<DemoInterstitialAd>(m_Client);
    // Held weakly, so the network does not keep alive an interstitial its user has dropped.
    m_NewestInterstitial = ad;
    return ad;
}

std::shared_ptr<RewardBasedVideoAd> DemoNetworkA::RewardBasedVideo() {
    return m_Video;
}

void DemoNetworkA::SetInterstitialLoads(bool loaded) {
    // Stored first, because TakeLoadSetting reads the value back from the client.
    m_Client->bInterstitialLoads = loaded;
    if (auto ad = m_NewestInterstitial.lock()) {
        ad->TakeLoadSetting();
    }
}

void DemoNetworkA::SetRewardLoads(bool loaded) {
    m_Client->bRewardLoads = loaded;
    m_Video->TakeLoadSetting();
}
