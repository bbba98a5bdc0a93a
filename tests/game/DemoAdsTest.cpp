/*
 * Drives the real demo ad networks through AdsController and checks what the player sees and what
 * the controller reports back. A test lets game time pass where network A has to load, scripts the
 * draw that picks the ad, ends the ad by a tap, the back key or a DemoAdScript command, and then
 * compares `reports`. The same script reads the state on screen and sets what the networks have
 * ready. The button beneath counts its clicks, which shows whether input got past the overlay.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/AdsController.h"
#include "ads/networks/AdNetworks.h"
#include "ads/networks/DemoAdOverlay.h"
#include "ads/networks/DemoAdScript.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "support/SceneFixture.h"

namespace {

using namespace engine;
using Reports = std::vector<VIDEO_TYPE>;

// The real demo networks and overlay under a controller, with a screen button beneath.
class DemoAdsTest : public testing_support::SceneFixture {
protected:
    DemoAdsTest() {
        AdNetworks::UseDemo();
        screen = Build(R"({"name": "screen", "children": [
            {"name": "answer", "size": [720, 1280], "button": {"back": true}}]})");
        // The button also answers the back key, so `screenClicks` catches a leaked key press as
        // well as a leaked tap.
        screen->transform().GetChild(0)->gameObject()->GetComponent<Button>()->SetOnClick(
            [this](GameObject*) { ++screenClicks; });
        ads.Init();
        ads.OnVideoFinished = [this](VIDEO_TYPE t) { reports.push_back(t); };
    }
    ~DemoAdsTest() override { AdNetworks::UseDemo(); }

    // Asks for an ad with the network draw given.
    void Request(void (AdsController::*request)(), int draw) {
        // The draw has to be scripted before the request, which consumes it. Its meaning depends
        // on the request: 1 leads to B's rewarded video from ShowAdsReward, but to A's
        // interstitial from ShowAds.
        Random::Script({static_cast<double>(draw)});
        (ads.*request)();
        RunFrames(1);
    }

    std::string State() { return DemoAdScript::Run("state"); }
    // The overlay's close button, as the player taps it.
    void TapClose() { Tap(DemoAdOverlay::Current()->gameObject(), "2"); }
    // Child 2 is the close button that TapClose taps. Both helpers need an ad on screen, since
    // they use Current() without a check.
    bool CloseShown() {
        return DemoAdOverlay::Current()->transform().GetChild(2)->gameObject()->activeSelf();
    }

    AdsController ads;
    Ref<GameObject> screen;
    int screenClicks = 0;
    Reports reports;
};

TEST_F(DemoAdsTest, NetworkALoadsTakeASecondOfGameTime) {
    DemoAdScript::Run("b unsupported");
    // Half a second is short of A's loading time; the 1.1 s further down bring the total past it.
    RunSeconds(0.5);
    Request(&AdsController::ShowAdsReward, 0);
    EXPECT_EQ(State(), "none");
    EXPECT_EQ(reports, Reports{VIDEO_TYPE::ERROR}) << "nothing loaded yet, B unsupported";

    RunSeconds(1.1);
    Request(&AdsController::ShowAdsReward, 0);
    EXPECT_EQ(State(), "a reward");
}

TEST_F(DemoAdsTest, ARewardedVideoWatchedToItsEndIsRewardedAndTapsNeverReachTheScreen) {
    RunSeconds(1.1);
    Request(&AdsController::ShowAdsReward, 0);
    Tap(screen, "0");
    Press(Key::Back);
    EXPECT_EQ(screenClicks, 0) << "the overlay takes taps and the back key";
    EXPECT_EQ(State(), "none") << "the back key skipped the video";
    EXPECT_EQ(reports, Reports{VIDEO_TYPE::WATCH_VIDEO_NOT_COMPLETE});

    // Network A needs its loading time again after an ad was shown, before the second request can
    // succeed.
    RunSeconds(1.1);
    Request(&AdsController::ShowAdsReward, 0);
    RunSeconds(DemoAdOverlay::kVideoLength);
    // The one report is the skipped first video; the reward is reported only once the player
    // closes the overlay.
    EXPECT_TRUE(reports.size() == 1) << "the end of the video reports nothing by itself";
    TapClose();
    RunFrames(1);
    EXPECT_EQ(reports,
              (Reports{VIDEO_TYPE::WATCH_VIDEO_NOT_COMPLETE, VIDEO_TYPE::NETWORK_A_REWARD_VIDEO}));
    Tap(screen, "0");
    EXPECT_EQ(screenClicks, 1) << "the overlay is gone";
}

TEST_F(DemoAdsTest, AnInterstitialCanBeClosedOnlyAfterThreeSeconds) {
    RunSeconds(1.1);
    Request(&AdsController::ShowAds, 1);
    ASSERT_EQ(State(), "a interstitial");
    EXPECT_FALSE(CloseShown());
    // While the ad is locked the key must do nothing at all: neither close the overlay nor reach
    // the button beneath.
    Press(Key::Back);
    EXPECT_EQ(State(), "a interstitial") << "not closable yet";
    RunSeconds(DemoAdOverlay::kInterstitialLock);
    EXPECT_TRUE(CloseShown());
    Press(Key::Back);
    RunFrames(1);
    EXPECT_EQ(reports, Reports{VIDEO_TYPE::NETWORK_A_INTERSTITIAL});
    EXPECT_EQ(screenClicks, 0);
}

TEST_F(DemoAdsTest, NetworkBReportsFinishedSkippedOrFailedAsTheScriptEndsIt) {
    struct Case {
        const char* action;
        VIDEO_TYPE reported;
    };
    const Case cases[] = {{"finish", VIDEO_TYPE::NETWORK_B_REWARD},
                          {"skip", VIDEO_TYPE::WATCH_VIDEO_NOT_COMPLETE},
                          {"fail", VIDEO_TYPE::WATCH_VIDEO_NOT_COMPLETE}};
    for (const auto& c : cases) {
        // Each row starts from an empty list, so exactly one report per ad is checked. No waiting
        // is needed, as B is ready from the start.
        reports.clear();
        Request(&AdsController::ShowAdsReward, 1);
        ASSERT_EQ(State(), "b rewardedVideo") << c.action;
        DemoAdScript::Run(c.action);
        EXPECT_EQ(reports, Reports{c.reported}) << c.action;
        EXPECT_EQ(State(), "none");
    }
}

TEST_F(DemoAdsTest, TheScriptSetsWhatTheNetworksHaveReady) {
    // Set before any game time passes, so that A's first load already ends in failure.
    DemoAdScript::Run("a reward failed");
    DemoAdScript::Run("b rewardedVideo unready");
    RunSeconds(1.1);
    Request(&AdsController::ShowAdsReward, 1);
    EXPECT_EQ(State(), "a interstitial") << "B not ready, A's video failed: the interstitial";
    DemoAdScript::Run("finish");
    DemoAdScript::Run("a interstitial failed");
    RunSeconds(1.1);
    Request(&AdsController::ShowAds, 2);
    EXPECT_EQ(State(), "none");
    EXPECT_EQ(reports, (Reports{VIDEO_TYPE::NETWORK_A_INTERSTITIAL, VIDEO_TYPE::ERROR}));
}

TEST_F(DemoAdsTest, BadScriptLinesNameWhatWasExpected) {
    const std::pair<const char*, const char*> cases[] = {
        {"finish", "expected an ad on screen for finish, found none"},
        {"c", "expected a, b, state, finish, skip or fail, found \"c\""},
        {"a video loaded", "expected interstitial or reward, found \"video\""},
        {"a reward maybe", "expected loaded or failed, found \"maybe\""},
        {"b video later", "expected ready or unready, found \"later\""},
        {"b sometimes", "expected supported or unsupported, found \"sometimes\""},
    };
    // Each line goes wrong at a different word, and the message must name the choices valid at
    // that place. The first one depends on no ad being on screen.
    for (const auto& [line, message] : cases) {
        try {
            DemoAdScript::Run(line);
            ADD_FAILURE() << line << " was taken";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

}  // namespace
