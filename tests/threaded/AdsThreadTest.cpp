#include <memory>
#include <thread>
#include <vector>

#include "ads/AdsController.h"
#include "ads/networks/AdNetworks.h"
#include "ads/networks/DemoAdOverlay.h"
#include "engine/services/JobPool.h"
#include "engine/services/Random.h"
#include "support/FakeAdNetworks.h"
#include "support/SceneFixture.h"

namespace {

using namespace engine;
using Reports = std::vector<VIDEO_TYPE>;

// Network A's client may call back on threads of its own; the controller must see its events on
// the frame loop only, in the order they were raised.
class AdsThreadTest : public testing_support::SceneFixture {
protected:
    // The choice of networks is shared by the whole process, so the demo ones are put back for
    // whatever test comes next.
    ~AdsThreadTest() override { AdNetworks::UseDemo(); }

    void Listen() {
        ads.OnVideoFinished = [this](VIDEO_TYPE t) {
            reports.push_back(t);
            reportedOn = std::this_thread::get_id();
        };
    }

    AdsController ads;
    Reports reports;
    std::thread::id reportedOn;
};

TEST_F(AdsThreadTest, EventsRaisedOnAnotherThreadAreHandledOnTheFrameLoopInOrder) {
    auto a = std::make_shared<testing_support::FakeNetworkA>();
    auto b = std::make_shared<testing_support::FakeNetworkB>();
    // Leaves network A, whose video is set to load, as the one with an ad to offer.
    b->supported = false;
    a->rewardLoads = true;
    AdNetworks::Use(a, b);
    ads.Init();
    Listen();
    Random::Script({0});
    ads.ShowAdsReward();

    auto video = a->video;
    std::thread client([video] {
        video->OnAdOpening.Raise(video.get(), {});
        video->OnAdRewarded.Raise(video.get(), {"coins", 1});
        video->OnAdClosed.Raise(video.get(), {});
    });
    // Once joined, all three events have been raised, so an empty list shows that they are waiting
    // for a frame and not merely late.
    client.join();
    EXPECT_TRUE(reports.empty()) << "nothing is handled off the frame loop";
    RunFrames(1);
    EXPECT_EQ(reports, Reports{VIDEO_TYPE::NETWORK_A_REWARD_VIDEO})
        << "rewarded came before closed";
    EXPECT_EQ(reportedOn, std::this_thread::get_id());
}

// Its worker is a thread only while the pool has threads: inline, as in a browser, it raises on
// the frame's own.
TEST_F(AdsThreadTest, TheDemoNetworkDeliversFromItsWorkerAndTheFrameLoopHandles) {
    AdNetworks::UseDemo();
    std::thread::id raisedOn;
    AdNetworks::A().RewardBasedVideo()->OnAdRewarded.Attach(
        [&raisedOn](const void*, const Reward&) { raisedOn = std::this_thread::get_id(); });
    ads.Init();
    Listen();
    RunSeconds(1.1);
    Random::Script({0});
    ads.ShowAdsReward();
    DemoAdOverlay::Current()->Finish();
    RunFrames(1);
    EXPECT_EQ(reports, Reports{VIDEO_TYPE::NETWORK_A_REWARD_VIDEO});
    EXPECT_NE(raisedOn, std::thread::id());
    EXPECT_EQ(raisedOn != std::this_thread::get_id(), JobPool::mode() == JobPool::Mode::Threaded);
    EXPECT_EQ(reportedOn, std::this_thread::get_id());
}

}  // namespace
