#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/VIDEO_TYPE.h"
#include "ads/networks/AdEventArgs.h"
#include "ads/networks/InterstitialAd.h"
#include "ads/networks/RewardBasedVideoAd.h"
#include "ads/networks/ShowOptions.h"
#include "app/Singleton.h"

// Shows full-screen advertisements of the two networks (AdNetworks) and reports each request's
// outcome, at most once, to OnVideoFinished.
//
// ShowAdsReward() (a rewarded video) draws 0 or 1:
//   draw  situation                                        shown             reported
//   1     B not supported                                  nothing           ERROR
//   1, 0  B "rewardedVideo" ready (0: A's video not loaded) B rewardedVideo   Finished: B_REWARD,
//                                                                            else NOT_COMPLETE
//   0     A's video loaded                                 A video           after its reward:
//                                                                            A_REWARD_VIDEO, else
//                                                                            NOT_COMPLETE
//   1     B not ready, A's video loaded                    A video           as above
//   1, 0  B not ready, no A video, A interstitial loaded   A interstitial    A_INTERSTITIAL
//   1, 0  B supported, nothing ready anywhere              nothing           ERROR (+ interstitial
//                                                                            requested)
//   0     A's video not loaded, B not supported            nothing           ERROR
// A draw of 0 that found A's video not loaded requests it again at the end, in every case.
//
// ShowAds() (between screens) draws 0, 1 or 2; reports only while a callback is set:
//   1     A interstitial loaded: it (A_INTERSTITIAL); else B's interstitial placement as below,
//         and a new interstitial requested at the end in every case
//   2     B "rewardedVideo": Finished B_ADS, Skipped or Failed NOT_COMPLETE
//   0     B "video": Failed NOT_COMPLETE, Skipped or Finished B_ADS
//   B not supported: ERROR. B's placement not ready: A's interstitial if loaded, else ERROR and
//   an interstitial requested.
class AdsController : public Singleton<AdsController> {
public:
    using BaseEventDelegate = std::function<void(VIDEO_TYPE videoType)>;

    AdsController();

    // Reads the account settings, starts both networks and requests an interstitial and the
    // rewarded video. Called once, at start-up.
    void Init();
    // A rewarded video from either network.
    void ShowAdsReward();
    // An advertisement between screens.
    void ShowAds();
    void ShowRewardBasedVideoAd();
    void ShowInterstitialAd();
    void ShowRewardedVideoNetworkB(bool bReward);
    void ShowVideoNetworkB();
    void ShowInterstitialVideoNetworkB();

    // Network A's events, handled on the frame loop in the order they arrived.
    void HandleOnInterstitialAdLoaded(const void* sender, const AdEventArgs& args);
    void HandleOnInterstitialAdFailedToLoad(const void* sender,
                                            const AdFailedToLoadEventArgs& args);
    void HandleOnInterstitialAdOpened(const void* sender, const AdEventArgs& args);
    void HandleOnInterstitialAdClosed(const void* sender, const AdEventArgs& args);
    void HandleOnInterstitialAdLeftApplication(const void* sender, const AdEventArgs& args);
    void HandleRewardBasedVideoLoaded(const void* sender, const AdEventArgs& args);
    void HandleRewardBasedVideoFailedToLoad(const void* sender,
                                            const AdFailedToLoadEventArgs& args);
    void HandleRewardBasedVideoOpened(const void* sender, const AdEventArgs& args);
    void HandleRewardBasedVideoStarted(const void* sender, const AdEventArgs& args);
    void HandleRewardBasedVideoClosed(const void* sender, const AdEventArgs& args);
    void HandleRewardBasedVideoRewarded(const void* sender, const Reward& args);
    void HandleRewardBasedVideoLeftApplication(const void* sender, const AdEventArgs& args);

private:
    std::shared_ptr<InterstitialAd> m_oInterstitialAd;
    // The network's one shared rewarded-video object (the controller itself is the only one).
    std::shared_ptr<RewardBasedVideoAd> m_oRewardBasedVideoAd;
    std::string appID;
    std::string m_AdUnitIDInterstitial;
    std::string m_AdUnitIDRewardVideo;
    std::string m_NetworkBGameID;

public:
    // The one outcome callback; assigning it replaces the earlier one.
    BaseEventDelegate OnVideoFinished;
    // True from the start of a request until its outcome has been reported.
    bool canCallFinished = false;
    // Set by network A's rewarded event: the closing video then reports its reward.
    bool checkVideoNetworkAComplete = false;
    // Whether B's "rewardedVideo" placement on screen was asked for with a reward.
    bool bNetworkBRewardAds = false;

private:
    template <class Args>
    using EventHandler = void (AdsController::*)(const void*, const Args&);
    using ResultHandler = void (AdsController::*)(ShowResult);

    void LoadInterstitialAd();
    void LoadRewardBasedVideoAd();
    void HandleShowResultRewardedVideo(ShowResult result);
    void HandleShowResultVideo(ShowResult result);
    void HandleShowResulInterstitialVideo(ShowResult result);

    // Calls OnVideoFinished(videoType) when a callback is set and the request has no outcome yet.
    void Report(VIDEO_TYPE videoType);
    // What the three network-B requests share: the placement if ready, else network A's
    // rewarded video (only for a rewarded placement asked for with a reward), else its
    // interstitial, else nothing. `bReward` is set for the rewarded placement alone.
    void ShowNetworkBPlacement(const std::string& placementId, ResultHandler onResult,
                               std::optional<bool> bReward);
    bool IsRewardVideoLoaded() const;
    bool IsInterstitialLoaded() const;
    // Attaches `handler` so that it runs on the frame loop, whatever thread raises the event.
    template <class Args>
    void AttachOnFrameLoop(AdEvent<Args>& event, EventHandler<Args> handler);

    // Queued handler calls check it, so none runs on a controller that is gone.
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};
