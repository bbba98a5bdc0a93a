/*
 * Picks a network at random for each advertisement request, falls back to another ad when the pick
 * is not ready, and turns the network's answer into one VIDEO_TYPE. Init must run first, because
 * it fills the unit ids that the load methods use. ShowAdsReward and ShowAds open a request by
 * setting canCallFinished, and the first outcome clears it, so later answers to the same request
 * are dropped. Network A answers through events that are queued to the frame loop, while network B
 * answers through the callback passed in ShowOptions.
 */
#include "ads/AdsController.h"

#include "BuildSettings.h"
#include "ads/networks/AdNetworks.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/Random.h"

namespace {
constexpr const char* kPlacementRewardedVideo = "rewardedVideo";
constexpr const char* kPlacementVideo = "video";
}  // namespace

AdsController::AdsController() = default;

void AdsController::Init() {
    appID = BuildSettings::kNetworkAAppId;
    m_AdUnitIDInterstitial = BuildSettings::kNetworkAInterstitialUnitId;
    m_AdUnitIDRewardVideo = BuildSettings::kNetworkARewardVideoUnitId;
    m_NetworkBGameID = BuildSettings::kNetworkBGameId;
    AdNetworks::B().Initialize(m_NetworkBGameID, false);
    AdNetworks::A().Initialize(appID);
    // Both loads come after the unit ids are stored and network A is initialized, because they
    // read those ids and call that network at once.
    LoadInterstitialAd();
    LoadRewardBasedVideoAd();
    bNetworkBRewardAds = false;
    canCallFinished = false;
}

// The handler is not run inside the event. The attached lambda only posts a second lambda, which
// calls the member function when the queue reaches it.
template <class Args>
void AdsController::AttachOnFrameLoop(AdEvent<Args>& event, EventHandler<Args> handler) {
    // A weak pointer does not keep m_Alive in existence, so it expires together with the
    // controller that owns it.
    std::weak_ptr<int> alive = m_Alive;
    event.Attach([this, alive, handler](const void* sender, const Args& args) {
        // `args` is captured by value, since the reference given to the event may be gone by the
        // time the queued call runs. `sender` stays a plain pointer, and the handlers here ignore
        // it.
        engine::MainThreadQueue::Post([this, alive, handler, sender, args] {
            // Tested when the queued call runs, not when it is posted, so a controller destroyed
            // in between is noticed.
            if (alive.lock()) {
                (this->*handler)(sender, args);
            }
        });
    });
}

void AdsController::LoadInterstitialAd() {
    // Each load makes a new ad object and drops this controller's hold on the previous one, so the
    // handlers are attached once per object.
    m_oInterstitialAd = AdNetworks::A().MakeInterstitial(m_AdUnitIDInterstitial);
    InterstitialAd& ad = *m_oInterstitialAd;
    AttachOnFrameLoop(ad.OnAdLoaded, &AdsController::HandleOnInterstitialAdLoaded);
    AttachOnFrameLoop(ad.OnAdFailedToLoad, &AdsController::HandleOnInterstitialAdFailedToLoad);
    AttachOnFrameLoop(ad.OnAdOpening, &AdsController::HandleOnInterstitialAdOpened);
    AttachOnFrameLoop(ad.OnAdClosed, &AdsController::HandleOnInterstitialAdClosed);
    AttachOnFrameLoop(ad.OnAdLeavingApplication,
                      &AdsController::HandleOnInterstitialAdLeftApplication);
    // Last, so that an event raised while the load is starting already finds its handlers.
    ad.LoadAd(AdRequest{});
}

void AdsController::LoadRewardBasedVideoAd() {
    m_oRewardBasedVideoAd = AdNetworks::A().RewardBasedVideo();
    RewardBasedVideoAd& video = *m_oRewardBasedVideoAd;
    // The object is shared: every load attaches the handlers once more, as the client expects.
    AttachOnFrameLoop(video.OnAdLoaded, &AdsController::HandleRewardBasedVideoLoaded);
    AttachOnFrameLoop(video.OnAdFailedToLoad, &AdsController::HandleRewardBasedVideoFailedToLoad);
    AttachOnFrameLoop(video.OnAdOpening, &AdsController::HandleRewardBasedVideoOpened);
    AttachOnFrameLoop(video.OnAdStarted, &AdsController::HandleRewardBasedVideoStarted);
    AttachOnFrameLoop(video.OnAdRewarded, &AdsController::HandleRewardBasedVideoRewarded);
    AttachOnFrameLoop(video.OnAdClosed, &AdsController::HandleRewardBasedVideoClosed);
    AttachOnFrameLoop(video.OnAdLeavingApplication,
                      &AdsController::HandleRewardBasedVideoLeftApplication);
    video.LoadAd(AdRequest{}, m_AdUnitIDRewardVideo);
}

bool AdsController::IsRewardVideoLoaded() const {
    // The pointer is empty until the first load, so asking before Init gives false.
    return m_oRewardBasedVideoAd && m_oRewardBasedVideoAd->IsLoaded();
}

bool AdsController::IsInterstitialLoaded() const {
    return m_oInterstitialAd && m_oInterstitialAd->IsLoaded();
}

void AdsController::Report(VIDEO_TYPE videoType) {
    if (OnVideoFinished && canCallFinished) {
        // Cleared before the call, because the callback may start the next request. Clearing it
        // afterwards would wipe the flag that request has just set, and its outcome would never be
        // reported.
        canCallFinished = false;
        OnVideoFinished(videoType);
    }
}

void AdsController::ShowAdsReward() {
    canCallFinished = true;
    // The upper bound is exclusive: the draw is 0 or 1, and 1 goes straight to network B even when
    // network A has a video loaded.
    if (engine::Random::Range(0, 2) == 1) {
        ShowRewardedVideoNetworkB(true);
    } else if (IsRewardVideoLoaded()) {
        ShowRewardBasedVideoAd();
    } else {
        ShowRewardedVideoNetworkB(true);
        LoadRewardBasedVideoAd();
    }
}

void AdsController::ShowAds() {
    canCallFinished = true;
    switch (engine::Random::Range(0, 3)) {
        case 1:
            if (IsInterstitialLoaded()) {
                ShowInterstitialAd();
            } else {
                ShowInterstitialVideoNetworkB();
                LoadInterstitialAd();
            }
            break;
        case 2:
            ShowRewardedVideoNetworkB(false);
            break;
        default:
            ShowVideoNetworkB();
            break;
    }
}

// Opens no request of its own: canCallFinished must already be true, as ShowAdsReward and ShowAds
// leave it, or Report drops the outcome.
void AdsController::ShowRewardBasedVideoAd() {
    // Forgets the reward of an earlier video. Without this, a video closed early would be reported
    // as rewarded because the one before it was.
    checkVideoNetworkAComplete = false;
    if (IsRewardVideoLoaded()) {
        m_oRewardBasedVideoAd->Show();
        return;
    }
    Report(VIDEO_TYPE::ERROR);
    LoadRewardBasedVideoAd();
}

void AdsController::ShowInterstitialAd() {
    if (IsInterstitialLoaded()) {
        m_oInterstitialAd->Show();
        return;
    }
    Report(VIDEO_TYPE::ERROR);
    LoadInterstitialAd();
}

void AdsController::ShowRewardedVideoNetworkB(bool bReward) {
    ShowNetworkBPlacement(kPlacementRewardedVideo, &AdsController::HandleShowResultRewardedVideo,
                          bReward);
}

void AdsController::ShowVideoNetworkB() {
    // nullopt marks a placement with no reward question at all, which leaves bNetworkBRewardAds
    // untouched. That differs from false, which is stored.
    ShowNetworkBPlacement(kPlacementVideo, &AdsController::HandleShowResultVideo, std::nullopt);
}

void AdsController::ShowInterstitialVideoNetworkB() {
    ShowNetworkBPlacement(BuildSettings::kNetworkBInterstitialPlacementId,
                          &AdsController::HandleShowResulInterstitialVideo, std::nullopt);
}

void AdsController::ShowNetworkBPlacement(const std::string& placementId, ResultHandler onResult,
                                          std::optional<bool> bReward) {
    NetworkB& network = AdNetworks::B();
    if (!network.IsSupported()) {
        Report(VIDEO_TYPE::ERROR);
        return;
    }
    // The same options serve every placement; the member pointer decides how a result is
    // translated, since Skipped means different things to different placements.
    ShowOptions options{[this, onResult](ShowResult result) { (this->*onResult)(result); }};
    if (network.IsReady(placementId)) {
        if (bReward) {
            // Stored just before Show because the result arrives without it, and
            // HandleShowResultRewardedVideo reads it to choose between NETWORK_B_REWARD and
            // NETWORK_B_ADS.
            bNetworkBRewardAds = *bReward;
        }
        // No Report here: the request stays open until the network calls back with a result.
        network.Show(placementId, options);
    } else if (bReward.value_or(false) && IsRewardVideoLoaded()) {
        ShowRewardBasedVideoAd();
    } else if (IsInterstitialLoaded()) {
        ShowInterstitialAd();
    } else if (OnVideoFinished && canCallFinished) {
        // Nothing to show: a new interstitial is asked for before the error goes out.
        canCallFinished = false;
        LoadInterstitialAd();
        OnVideoFinished(VIDEO_TYPE::ERROR);
    }
}

void AdsController::HandleOnInterstitialAdLoaded(const void*, const AdEventArgs&) {}

void AdsController::HandleOnInterstitialAdFailedToLoad(const void*,
                                                       const AdFailedToLoadEventArgs&) {}

void AdsController::HandleOnInterstitialAdOpened(const void*, const AdEventArgs&) {}

void AdsController::HandleOnInterstitialAdClosed(const void*, const AdEventArgs&) {
    Report(VIDEO_TYPE::NETWORK_A_INTERSTITIAL);
    // Asks for the next interstitial whether or not Report had a callback to call, since the
    // closed one has been used up.
    LoadInterstitialAd();
}

void AdsController::HandleOnInterstitialAdLeftApplication(const void*, const AdEventArgs&) {}

void AdsController::HandleRewardBasedVideoLoaded(const void*, const AdEventArgs&) {}

void AdsController::HandleRewardBasedVideoFailedToLoad(const void*,
                                                       const AdFailedToLoadEventArgs&) {}

void AdsController::HandleRewardBasedVideoOpened(const void*, const AdEventArgs&) {}

void AdsController::HandleRewardBasedVideoStarted(const void*, const AdEventArgs&) {}

void AdsController::HandleRewardBasedVideoClosed(const void*, const AdEventArgs&) {
    if (!OnVideoFinished || !canCallFinished) {
        return;
    }
    // Every load attaches this handler again to the shared video object, so one closing can queue
    // it several times. The cleared flag makes the repeats return above.
    canCallFinished = false;
    // Depends on the rewarded event being handled before the closed one, which the queue's order
    // keeps. A video closed with no reward leaves the flag false and gives
    // WATCH_VIDEO_NOT_COMPLETE.
    OnVideoFinished(checkVideoNetworkAComplete ? VIDEO_TYPE::NETWORK_A_REWARD_VIDEO
                                               : VIDEO_TYPE::WATCH_VIDEO_NOT_COMPLETE);
    LoadRewardBasedVideoAd();
}

void AdsController::HandleRewardBasedVideoRewarded(const void*, const Reward&) {
    // Only remembers the reward; the outcome goes out when the video closes. Setting it again from
    // a repeated handler changes nothing.
    checkVideoNetworkAComplete = true;
}

void AdsController::HandleRewardBasedVideoLeftApplication(const void*, const AdEventArgs&) {}

void AdsController::HandleShowResultRewardedVideo(ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
        // Skipping forfeits a rewarded video, so it counts as a failure here, unlike in
        // HandleShowResultVideo.
        case ShowResult::Skipped:
            Report(VIDEO_TYPE::WATCH_VIDEO_NOT_COMPLETE);
            break;
        case ShowResult::Finished:
            Report(bNetworkBRewardAds ? VIDEO_TYPE::NETWORK_B_REWARD : VIDEO_TYPE::NETWORK_B_ADS);
            break;
    }
}

void AdsController::HandleShowResultVideo(ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            Report(VIDEO_TYPE::WATCH_VIDEO_NOT_COMPLETE);
            break;
        // No reward depends on this placement, so a skipped video still counts as an ad shown.
        case ShowResult::Skipped:
        case ShowResult::Finished:
            Report(VIDEO_TYPE::NETWORK_B_ADS);
            break;
    }
}

void AdsController::HandleShowResulInterstitialVideo(ShowResult result) {
    HandleShowResultVideo(result);
}
