#pragma once

// The outcome of one advertisement request, reported to AdsController::OnVideoFinished.
enum class VIDEO_TYPE {
    // A rewarded video closed before its end, a network-B rewarded placement skipped or failed,
    // or another network-B placement failed.
    WATCH_VIDEO_NOT_COMPLETE = 0,
    // Nothing could be shown.
    ERROR = 1,
    // A network-A interstitial was closed.
    NETWORK_A_INTERSTITIAL = 2,
    // A network-A rewarded video was closed after its reward.
    NETWORK_A_REWARD_VIDEO = 3,
    // A network-B placement ended, shown without a reward.
    NETWORK_B_ADS = 4,
    // Network B's rewarded placement finished, shown for a reward.
    NETWORK_B_REWARD = 5,
};
