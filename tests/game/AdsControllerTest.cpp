/*
 * Runs the ads controller on two fake networks and checks three things: what a request shows, what
 * it reports, and how many new loads follow. Each Bench puts fresh fakes in place before Init. A
 * test then scripts the random draw, makes the request and ends whatever is on screen. The fakes
 * record loads and showings, while reports gather through OnVideoFinished. CheckRows runs whole
 * outcome tables this way; the later tests raise events by hand where their order, repetition or a
 * missing callback matters.
 */
#include <memory>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "ads/AdsController.h"
#include "ads/networks/AdNetworks.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/Random.h"
#include "support/FakeAdNetworks.h"
#include "support/SceneFixture.h"

namespace {

using namespace engine;
using testing_support::FakeNetworkA;
using testing_support::FakeNetworkB;
using V = VIDEO_TYPE;
using Reports = std::vector<VIDEO_TYPE>;

// What a request put on screen.
enum class Shown { Nothing, BPlacement, AVideo, AInterstitial };

// The networks' state before a request.
struct Setup {
    // Setup is filled by position in the tables, so {true, "", false, true} means B supported with
    // nothing ready, no A video, and an A interstitial.
    bool bSupported = true;
    // The one placement network B has ready, if any.
    const char* bReady = "";
    // Both A flags reach the fake before Init, so they already apply to the loads Init makes.
    bool aVideo = false;
    bool aInterstitial = false;
};

// A started controller on fake networks, and what it reported.
struct Bench {
    // `ads` is constructed before this body runs, so the fakes are in place only from Init on. The
    // callback captures `this`, so a Bench must stay where it was built: in a copy, it would still
    // fill the old object's reports.
    explicit Bench(const Setup& setup, bool withCallback = true) {
        AdNetworks::Use(a, b);
        b->supported = setup.bSupported;
        // An empty string leaves B's ready list as the fake made it, instead of adding a placement
        // with an empty name.
        if (*setup.bReady) {
            b->ready = {setup.bReady};
        }
        a->rewardLoads = setup.aVideo;
        a->interstitialLoads = setup.aInterstitial;
        ads.Init();
        if (withCallback) {
            ads.OnVideoFinished = [this](VIDEO_TYPE t) { reports.push_back(t); };
        }
    }
    // The networks in use are global. Without this, the next code to ask for them would still
    // reach this bench's fakes.
    ~Bench() { AdNetworks::UseDemo(); }

    // Load requests since Init.
    int InterstitialRequests() const { return static_cast<int>(a->interstitials.size()) - 1; }
    // Interstitials are counted by objects, one per request, but the video is a single object that
    // counts its own loads. Both start at 1 after Init, so a video with 3 loads gives 2 requests.
    int VideoRequests() const { return a->video->loads - 1; }

    // The first match wins in the order B, video, interstitial. Nothing resets these records, so
    // the answer stays the same after the ad has ended, and a second request on the same bench may
    // still see the first one's ad.
    Shown WhatIsShown() const {
        if (!b->shown.empty()) {
            return Shown::BPlacement;
        }
        if (a->video->shows > 0) {
            return Shown::AVideo;
        }
        // Every interstitial is checked, because a later request adds a new object and the one
        // that was shown need not be the newest.
        for (const auto& interstitial : a->interstitials) {
            if (interstitial->shows > 0) {
                return Shown::AInterstitial;
            }
        }
        return Shown::Nothing;
    }

    // Raises a network-A event as the client would, then lets the frame loop handle it.
    template <class Args>
    void Raise(AdEvent<Args>& event) {
        // Running the pending queue here lets a check right after Raise see the controller's
        // reaction.
        event.Raise(nullptr, Args{});
        MainThreadQueue::RunPending();
    }

    // Plays whatever is on screen to its end.
    void Complete() {
        // Complete ends each ad successfully. The video's reward has to come before its close,
        // since a close without it reports WATCH_VIDEO_NOT_COMPLETE. With nothing shown there is
        // nothing to end: the request itself has already reported its error.
        switch (WhatIsShown()) {
            case Shown::BPlacement:
                b->End(ShowResult::Finished);
                break;
            case Shown::AVideo:
                Raise(a->video->OnAdRewarded);
                Raise(a->video->OnAdClosed);
                break;
            case Shown::AInterstitial:
                Raise(a->interstitial().OnAdClosed);
                break;
            case Shown::Nothing:
                break;
        }
    }

    // The fakes are shared with AdNetworks, and the bench keeps its own hold so it can inspect
    // them. They are declared before `ads`, so they are destroyed after it.
    std::shared_ptr<FakeNetworkA> a = std::make_shared<FakeNetworkA>();
    std::shared_ptr<FakeNetworkB> b = std::make_shared<FakeNetworkB>();
    AdsController ads;
    Reports reports;
};

// One line of an outcome table. The request counts are read after the ad has ended, so they cover
// both reloads after a failed attempt and the reload after a close.
struct Row {
    int draw;
    Setup setup;
    Shown shown;
    Reports reported;  // once what was shown has played to its end
    int interstitialRequests;
    int videoRequests;
};

using Request = void (AdsController::*)();

// Each row gets a new bench, so no loads, showings or reports leak into the next. Rows are
// numbered from 1 in failure messages.
void CheckRows(Request request, const std::vector<Row>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE("row " + std::to_string(i + 1));
        Bench bench(row.setup);
        // The draw must be scripted before the request, which uses it to choose the network to try
        // first.
        Random::Script({static_cast<double>(row.draw)});
        (bench.ads.*request)();
        EXPECT_EQ(bench.WhatIsShown(), row.shown);
        bench.Complete();
        // Comparing whole vectors also catches a second report or one in the wrong order.
        EXPECT_EQ(bench.reports, row.reported);
        EXPECT_EQ(bench.InterstitialRequests(), row.interstitialRequests);
        EXPECT_EQ(bench.VideoRequests(), row.videoRequests);
        EXPECT_FALSE(bench.ads.canCallFinished) << "reported, so the request is over";
    }
}

class AdsControllerTest : public testing_support::SceneFixture {};

TEST_F(AdsControllerTest, InitReadsTheSettingsStartsBothNetworksAndRequestsBothAds) {
    // The default setup has B supported and nothing ready. The single interstitial and single
    // video load checked below are the ones that the bench's counters subtract.
    Bench bench({});
    EXPECT_EQ(bench.a->initializedWith, BuildSettings::kNetworkAAppId);
    EXPECT_EQ(bench.b->initializedWith, BuildSettings::kNetworkBGameId);
    EXPECT_FALSE(bench.b->testMode);
    EXPECT_EQ(bench.a->interstitials.size(), 1u);
    EXPECT_EQ(bench.a->video->loads, 1);
    EXPECT_FALSE(bench.ads.canCallFinished);
    EXPECT_FALSE(bench.ads.bNetworkBRewardAds);
}

TEST_F(AdsControllerTest, ShowAdsRewardFollowsItsOutcomeTable) {
    const char* rewarded = "rewardedVideo";
    // Draw 1 tries B first, draw 0 tries A's video first; A's interstitial is the last resort.
    // Reaching an unsupported B ends the search, so row 1 shows nothing although both A ads are
    // ready. In row 3 the video is missing, which costs one video load, and then B is shown. Row 7
    // adds an interstitial load after the close, giving 1 and 1.
    CheckRows(
        &AdsController::ShowAdsReward,
        {
            {1, {false, rewarded, true, true}, Shown::Nothing, {V::ERROR}, 0, 0},
            {1, {true, rewarded, true, true}, Shown::BPlacement, {V::NETWORK_B_REWARD}, 0, 0},
            {0, {true, rewarded, false, true}, Shown::BPlacement, {V::NETWORK_B_REWARD}, 0, 1},
            {0, {true, rewarded, true, true}, Shown::AVideo, {V::NETWORK_A_REWARD_VIDEO}, 0, 1},
            {1, {true, "", true, true}, Shown::AVideo, {V::NETWORK_A_REWARD_VIDEO}, 0, 1},
            {1, {true, "", false, true}, Shown::AInterstitial, {V::NETWORK_A_INTERSTITIAL}, 1, 0},
            {0, {true, "", false, true}, Shown::AInterstitial, {V::NETWORK_A_INTERSTITIAL}, 1, 1},
            {1, {true, "", false, false}, Shown::Nothing, {V::ERROR}, 1, 0},
            {0, {true, "", false, false}, Shown::Nothing, {V::ERROR}, 1, 1},
            {0, {false, rewarded, false, true}, Shown::Nothing, {V::ERROR}, 0, 1},
        });
}

TEST_F(AdsControllerTest, ShowAdsFollowsItsOutcomeTable) {
    const char* interstitial = BuildSettings::kNetworkBInterstitialPlacementId;
    // Draw 1 starts with A's interstitial and then B's interstitial placement, draw 2 with
    // "rewardedVideo", draw 0 with "video"; A's interstitial comes last. In row 4 A has nothing
    // both before and after B, hence two requests, while in row 2 the unsupported B stops after
    // one. Row 8 shows that a ready A video is not used here.
    CheckRows(
        &AdsController::ShowAds,
        {
            {1, {true, "", false, true}, Shown::AInterstitial, {V::NETWORK_A_INTERSTITIAL}, 1, 0},
            {1, {false, "", false, false}, Shown::Nothing, {V::ERROR}, 1, 0},
            {1, {true, interstitial, false, false}, Shown::BPlacement, {V::NETWORK_B_ADS}, 1, 0},
            {1, {true, "", false, false}, Shown::Nothing, {V::ERROR}, 2, 0},
            {2, {false, "rewardedVideo", false, true}, Shown::Nothing, {V::ERROR}, 0, 0},
            {2, {true, "rewardedVideo", false, false}, Shown::BPlacement, {V::NETWORK_B_ADS}, 0, 0},
            {2, {true, "", false, true}, Shown::AInterstitial, {V::NETWORK_A_INTERSTITIAL}, 1, 0},
            {2, {true, "", true, false}, Shown::Nothing, {V::ERROR}, 1, 0},
            {0, {false, "video", false, true}, Shown::Nothing, {V::ERROR}, 0, 0},
            {0, {true, "video", false, false}, Shown::BPlacement, {V::NETWORK_B_ADS}, 0, 0},
            {0, {true, "", false, true}, Shown::AInterstitial, {V::NETWORK_A_INTERSTITIAL}, 1, 0},
            {0, {true, "", false, false}, Shown::Nothing, {V::ERROR}, 1, 0},
        });
}

// A failed showing is never a completed one. A skip counts as complete except on "rewardedVideo",
// and finishing that placement reports NETWORK_B_REWARD only when the request was ShowAdsReward.
TEST_F(AdsControllerTest, NetworkBResultsReportByPlacementAndReward) {
    struct Case {
        Request request;
        int draw;
        std::string placement;
        Reports failed, skipped, finished;
    };
    const std::string interstitial = BuildSettings::kNetworkBInterstitialPlacementId;
    const Case cases[] = {
        {&AdsController::ShowAdsReward,
         1,
         "rewardedVideo",
         {V::WATCH_VIDEO_NOT_COMPLETE},
         {V::WATCH_VIDEO_NOT_COMPLETE},
         {V::NETWORK_B_REWARD}},
        {&AdsController::ShowAds,
         2,
         "rewardedVideo",
         {V::WATCH_VIDEO_NOT_COMPLETE},
         {V::WATCH_VIDEO_NOT_COMPLETE},
         {V::NETWORK_B_ADS}},
        {&AdsController::ShowAds,
         0,
         "video",
         {V::WATCH_VIDEO_NOT_COMPLETE},
         {V::NETWORK_B_ADS},
         {V::NETWORK_B_ADS}},
        {&AdsController::ShowAds,
         1,
         interstitial,
         {V::WATCH_VIDEO_NOT_COMPLETE},
         {V::NETWORK_B_ADS},
         {V::NETWORK_B_ADS}},
    };
    for (const auto& c : cases) {
        const std::pair<ShowResult, Reports> results[] = {{ShowResult::Failed, c.failed},
                                                          {ShowResult::Skipped, c.skipped},
                                                          {ShowResult::Finished, c.finished}};
        for (const auto& [result, expected] : results) {
            SCOPED_TRACE(c.placement + " draw " + std::to_string(c.draw) + " result " +
                         std::to_string(static_cast<int>(result)));
            // Network A has nothing ready, so the only ad that can come up is the placement under
            // test, even where the draw tries A first.
            Bench bench({true, c.placement.c_str(), false, false});
            Random::Script({static_cast<double>(c.draw)});
            (bench.ads.*c.request)();
            // An assertion rather than an expectation, because ending a showing makes sense only
            // if this placement is on screen.
            ASSERT_EQ(bench.b->shown, std::vector<std::string>{c.placement});
            bench.b->End(result);
            EXPECT_EQ(bench.reports, expected);
        }
    }
}

TEST_F(AdsControllerTest, ARewardedVideoReportsItsRewardOnlyWhenRewardedBeforeItCloses) {
    // B is unsupported and draw 0 goes to A's video, so the video is the only ad these requests
    // can show.
    Bench bench({false, "", true, false});
    Random::Script({0});
    bench.ads.ShowAdsReward();
    bench.Raise(bench.a->video->OnAdClosed);
    EXPECT_EQ(bench.reports, Reports{V::WATCH_VIDEO_NOT_COMPLETE}) << "closed before the reward";

    // The reward of one showing does not carry over to the next.
    bench.Raise(bench.a->video->OnAdRewarded);
    // The reward just raised came after the first request had closed. Marking the video loaded
    // lets the second request show it, and its close must still count as unrewarded.
    bench.a->video->loaded = true;
    Random::Script({0});
    bench.ads.ShowAdsReward();
    bench.Raise(bench.a->video->OnAdClosed);
    EXPECT_EQ(bench.reports, (Reports{V::WATCH_VIDEO_NOT_COMPLETE, V::WATCH_VIDEO_NOT_COMPLETE}));
}

TEST_F(AdsControllerTest, ACloseWithNoRequestPendingReportsAndLoadsNothing) {
    Bench bench({false, "", true, true});
    bench.Raise(bench.a->video->OnAdClosed);
    EXPECT_TRUE(bench.reports.empty()) << "no request yet";

    Random::Script({0});
    bench.ads.ShowAdsReward();
    bench.Raise(bench.a->video->OnAdRewarded);
    bench.Raise(bench.a->video->OnAdClosed);
    // The request ended with the previous close. This repeat and the interstitial's close find
    // none open, so the report count and the video load count both stay at 1.
    bench.Raise(bench.a->video->OnAdClosed);
    bench.Raise(bench.a->interstitial().OnAdClosed);
    EXPECT_EQ(bench.reports, Reports{V::NETWORK_A_REWARD_VIDEO}) << "one report per request";
    EXPECT_EQ(bench.VideoRequests(), 1) << "only the reported close loads a new video";
}

TEST_F(AdsControllerTest, AfterSeveralLoadsOneCloseStillReportsOnceAndLoadsOnce) {
    Bench bench({false, "", false, false});
    // Two failed attempts load the video twice more, each attaching the handlers again.
    bench.ads.ShowRewardBasedVideoAd();
    // After Init's load and these two, the handlers have been attached three times. One reaction
    // per attachment would give 2 + 3 = 5 loads below; the expected 3 is these two plus one
    // reload.
    bench.ads.ShowRewardBasedVideoAd();
    ASSERT_EQ(bench.VideoRequests(), 2);
    // The setup lets no video load, so it is marked ready by hand.
    bench.a->video->loaded = true;
    Random::Script({0});
    bench.ads.ShowAdsReward();
    bench.Raise(bench.a->video->OnAdRewarded);
    bench.Raise(bench.a->video->OnAdClosed);
    EXPECT_EQ(bench.reports, Reports{V::NETWORK_A_REWARD_VIDEO});
    EXPECT_EQ(bench.VideoRequests(), 3);
}

TEST_F(AdsControllerTest, WithNoCallbackNothingIsReportedAndTheRequestStaysOpen) {
    // The second argument leaves OnVideoFinished unset. The same failed request with a callback,
    // as in the ShowAds table, reports an error and asks for one new interstitial.
    Bench bench({true, "", false, false}, false);
    Random::Script({2});
    bench.ads.ShowAds();
    EXPECT_TRUE(bench.ads.canCallFinished);
    EXPECT_EQ(bench.InterstitialRequests(), 0) << "nothing ready and no callback: no new request";

    bench.a->interstitial().loaded = true;
    // Draw 1 goes to A's interstitial, which is now ready. Its close finds the request still open
    // and loads the next ad, but with nobody to report to it leaves canCallFinished set.
    Random::Script({1});
    bench.ads.ShowAds();
    bench.Raise(bench.a->interstitial().OnAdClosed);
    EXPECT_TRUE(bench.ads.canCallFinished);
    EXPECT_EQ(bench.InterstitialRequests(), 1) << "a close always requests the next one";
}

}  // namespace
