#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ads/networks/NetworkA.h"
#include "ads/networks/NetworkB.h"

namespace testing_support {

// Network A as a test sets it up: loads end at once as `interstitialLoads` / `rewardLoads` say;
// the test raises the events itself.
class FakeInterstitialAd : public InterstitialAd {
public:
    explicit FakeInterstitialAd(const bool& loads) : m_Loads(loads) {}
    void LoadAd(const AdRequest&) override { loaded = m_Loads; }
    bool IsLoaded() const override { return loaded; }
    void Show() override;

    bool loaded = false;
    int shows = 0;

private:
    const bool& m_Loads;
};

class FakeRewardBasedVideoAd : public RewardBasedVideoAd {
public:
    explicit FakeRewardBasedVideoAd(const bool& loads) : m_Loads(loads) {}
    void LoadAd(const AdRequest&, const std::string&) override;
    bool IsLoaded() const override { return loaded; }
    void Show() override;

    bool loaded = false;
    int loads = 0;
    int shows = 0;

private:
    const bool& m_Loads;
};

class FakeNetworkA : public NetworkA {
public:
    void Initialize(const std::string& appId) override { initializedWith = appId; }
    std::shared_ptr<InterstitialAd> MakeInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<RewardBasedVideoAd> RewardBasedVideo() override { return video; }

    // The newest interstitial made.
    FakeInterstitialAd& interstitial() { return *interstitials.back(); }

    bool interstitialLoads = false;
    bool rewardLoads = false;
    std::string initializedWith;
    std::vector<std::shared_ptr<FakeInterstitialAd>> interstitials;
    std::shared_ptr<FakeRewardBasedVideoAd> video =
        std::make_shared<FakeRewardBasedVideoAd>(rewardLoads);
};

// Network B as a test sets it up; Show records the placement and keeps the result callback.
class FakeNetworkB : public NetworkB {
public:
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsSupported() const override { return supported; }
    bool IsReady(const std::string& placementId) const override {
        return ready.contains(placementId);
    }
    void Show(const std::string& placementId, const ShowOptions& options) override;

    // Ends the placement on screen with `result`.
    void End(ShowResult result);

    bool supported = true;
    std::set<std::string> ready;
    std::string initializedWith;
    bool testMode = true;
    std::vector<std::string> shown;
    ShowOptions showing;
};

}  // namespace testing_support
