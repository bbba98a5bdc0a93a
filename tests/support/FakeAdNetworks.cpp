/*
 * Test doubles for two ad networks: showing an ad only counts or records it, and no event or
 * result comes until the test causes one.
 */
#include "support/FakeAdNetworks.h"

namespace testing_support {

void FakeInterstitialAd::Show() {
    ++shows;
    loaded = false;
}

void FakeRewardBasedVideoAd::LoadAd(const AdRequest&, const std::string&) {
    ++loads;
    loaded = m_Loads;
}

void FakeRewardBasedVideoAd::Show() {
    ++shows;
    loaded = false;
}

std::shared_ptr<InterstitialAd> FakeNetworkA::MakeInterstitial(const std::string&) {
    // The ad refers to the flag itself, so changing it later still decides the next load.
    interstitials.push_back(std::make_shared<FakeInterstitialAd>(interstitialLoads));
    return interstitials.back();
}

void FakeNetworkB::Initialize(const std::string& gameId, bool test) {
    initializedWith = gameId;
    testMode = test;
}

void FakeNetworkB::Show(const std::string& placementId, const ShowOptions& options) {
    shown.push_back(placementId);
    showing = options;
}

void FakeNetworkB::End(ShowResult result) {
    // Copied out and `showing` cleared first, so a callback that shows another ad keeps its new
    // options.
    auto callback = showing.resultCallback;
    showing = {};
    callback(result);
}

}  // namespace testing_support
