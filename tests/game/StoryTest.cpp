#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/networks/AdNetworks.h"
#include "app/Main.h"
#include "app/StartScene.h"
#include "data/DataStory.h"
#include "engine/services/LocalDate.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "profile/PlayerRole.h"
#include "story/StoryPaths.h"
#include "support/FakeAdNetworks.h"
#include "support/SceneFixture.h"

namespace {

using namespace engine;
using namespace story_paths;

// The reader in the real flow; every advertisement request shows on network B, so the number of
// requests is the number of placements B was asked to show.
class StoryTest : public testing_support::SceneFixture {
protected:
    StoryTest() {
        // A pinned date keeps the run independent of the real calendar.
        LocalDate::Override(LocalDate::Parse("2026-12-22"));
        b->ready = {"video", "rewardedVideo", "interstitial"};
        AdNetworks::Use(std::make_shared<testing_support::FakeNetworkA>(), b);
    }
    ~StoryTest() override { AdNetworks::UseDemo(); }

    void Start() {
        StartScene::Build(*world);
        RunFrames(3);
    }
    void Enter() {
        Main::Instance->GoToStory();
        RunFrames(1);
    }
    void Leave() {
        Tap(Reader(), kBack);
        RunFrames(1);
    }
    // Waits for Next and presses it.
    void Turn() {
        RunSeconds(5);
        Tap(Reader(), kNext);
    }

    // The wheel turned `notches` over the middle of the page.
    void Wheel(float notches) {
        PlatformEvent event{PlatformEvent::Type::Wheel, At(kScroll).WorldRect().Centre(), {}, {}};
        event.wheel = {0, notches};
        world->InjectEvent(event);
        RunFrames(1);
    }

    // A finger on the middle of the page moved `distance` down over a few frames, and lifted.
    void DragPage(float distance) {
        Vec2 at = At(kScroll).WorldRect().Centre();
        for (int step = 0; step <= 4; ++step) {
            auto type = step == 0   ? PlatformEvent::Type::PointerDown
                        : step == 4 ? PlatformEvent::Type::PointerUp
                                    : PlatformEvent::Type::PointerMove;
            world->InjectEvent({type, at + Vec2{0, distance * step / 4}, {}, {}});
            RunFrames(1);
        }
    }

    Ref<GameObject> Reader() { return StartScene::CurrentScreenRoot()->gameObject(); }
    ScrollView& Scroll() { return *At(kScroll).gameObject()->GetComponent<ScrollView>(); }
    Transform& At(const WidgetPath& path) { return SceneFixture::At(Reader(), path); }
    std::string Text(const WidgetPath& path) { return TextAt(Reader(), path); }
    bool NextShown() { return At(kControlBar).gameObject()->activeInHierarchy(); }
    size_t AdRequests() const { return b->shown.size(); }
    int Total() const { return DataStory::Instance->GetNumberStory(); }
    std::string Counter(int n) const { return std::to_string(n) + " / " + std::to_string(Total()); }

    std::shared_ptr<testing_support::FakeNetworkB> b =
        std::make_shared<testing_support::FakeNetworkB>();
};

TEST_F(StoryTest, NextShowsFiveSecondsAfterEachStoryAndWrapsToTheFirst) {
    Start();
    Prefs::SetInt("cur_story_id", Total() - 1);
    PlayerRole::Instance().g_CurStoryId = Total() - 1;
    Enter();
    const Story& last = DataStory::Instance->g_Stories.back();
    EXPECT_EQ(Text(kTitle), last.Ten);
    EXPECT_EQ(Text(kContent), last.NoiDung);
    EXPECT_EQ(Text(kCounter), Counter(Total()));
    RunSeconds(4.9);
    EXPECT_FALSE(NextShown());
    RunSeconds(0.2);
    EXPECT_TRUE(NextShown());

    At(kScroll).gameObject()->GetComponent<ScrollView>()->Drag({0, -200});
    Tap(Reader(), kNext);
    EXPECT_EQ(Text(kCounter), Counter(1)) << "wrapped";
    EXPECT_EQ(Text(kTitle), DataStory::Instance->g_Stories.front().Ten);
    EXPECT_EQ(Prefs::GetInt("cur_story_id", -1), 0);
    EXPECT_FALSE(NextShown());
    EXPECT_EQ(At(kScroll).gameObject()->GetComponent<ScrollView>()->offset().y, 0)
        << "each story starts at its top";
}

// However the reader gets to the end of a story that runs past the page, the cues that there is
// more are gone there, and Next shows at its time, as it always has.
TEST_F(StoryTest, AStoryReadToItsEndByKeysWheelOrDragShowsNextAsEver) {
    struct Way {
        const char* what;
        std::function<void()> read;
    };
    const Way ways[] = {
        {"the end key", [this] { Press(Key::End); }},
        {"page down, again and again",
         [this] {
             for (int i = 0; i < 5; ++i) {
                 Press(Key::PageDown);
             }
         }},
        {"the wheel", [this] { Wheel(10); }},
        {"a drag", [this] { DragPage(-3000); }},
    };
    Start();
    const auto& stories = DataStory::Instance->g_Stories;
    auto longest = std::max_element(
        stories.begin(), stories.end(),
        [](const Story& a, const Story& b) { return a.NoiDung.size() < b.NoiDung.size(); });
    int id = static_cast<int>(longest - stories.begin());
    Prefs::SetInt("cur_story_id", id);
    PlayerRole::Instance().g_CurStoryId = id;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        Enter();
        ASSERT_EQ(Text(kTitle), longest->Ten);
        ScrollView& scroll = Scroll();
        ASSERT_GT(scroll.reach(), 0) << "the story runs past the page";
        EXPECT_EQ(scroll.position(), 0);
        EXPECT_GT(scroll.cues().strength, 0) << "at its start it shows there is more";
        EXPECT_FALSE(scroll.fadeSprite.empty());
        EXPECT_FALSE(scroll.indicatorSprite.empty());

        way.read();
        EXPECT_EQ(scroll.position(), scroll.reach());
        EXPECT_EQ(scroll.cues().strength, 0) << "at its end, no more to show";
        EXPECT_FALSE(NextShown()) << "not before its time";
        RunSeconds(5);
        EXPECT_TRUE(NextShown());
        EXPECT_EQ(Text(kNext / 0), "[b]Truyện tiếp[/b]");
        Leave();
    }
}

TEST_F(StoryTest, EveryFourthTurnOfARunAsksForAnAdHalfASecondLater) {
    Start();
    Enter();
    for (int turn = 1; turn <= 3; ++turn) {
        Turn();
        RunSeconds(1);
    }
    EXPECT_EQ(AdRequests(), 0u);
    Turn();
    RunSeconds(0.4);
    EXPECT_EQ(AdRequests(), 0u);
    RunSeconds(0.2);
    EXPECT_EQ(AdRequests(), 1u);
    EXPECT_EQ(Text(kCounter), Counter(5));

    // Leaving and coming back without turning: the count is still 4.
    Leave();
    Enter();
    RunSeconds(0.6);
    EXPECT_EQ(AdRequests(), 2u);
    EXPECT_EQ(PlayerRole::Instance().g_CountReadStory, 4);
}

TEST_F(StoryTest, LeavingWithinHalfASecondOfTheFourthTurnCancelsTheAd) {
    Start();
    Enter();
    for (int turn = 1; turn <= 4; ++turn) {
        Turn();
    }
    RunSeconds(0.3);
    Press(Key::Back);
    EXPECT_EQ(GameStateName(Main::Instance->gameState()), std::string("__LOBBY__"));
    // Long enough for both the half-second ad delay and the five-second Next delay to run out, had
    // either survived the exit.
    RunSeconds(6);
    EXPECT_EQ(AdRequests(), 0u);
}

TEST_F(StoryTest, AnEmptyCollectionShowsAnEmptyPageWithNoNext) {
    Start();
    DataStory::Instance->g_Stories.clear();
    Enter();
    EXPECT_EQ(Text(kCounter), "0 / 0");
    EXPECT_EQ(Text(kTitle), "");
    EXPECT_EQ(Text(kContent), "");
    RunSeconds(6);
    EXPECT_FALSE(NextShown());
    Leave();
    EXPECT_EQ(GameStateName(Main::Instance->gameState()), std::string("__LOBBY__"));
}

TEST_F(StoryTest, AStoredPositionOutOfRangeStartsAtTheFirstStory) {
    Prefs::SetInt("cur_story_id", -3);
    Start();
    Enter();
    EXPECT_EQ(Text(kCounter), Counter(1)) << "below 0";
    EXPECT_EQ(Prefs::GetInt("cur_story_id", -1), 0);

    Prefs::SetInt("cur_story_id", Total());
    Leave();  // the lobby reads the profile again
    Enter();
    EXPECT_EQ(Text(kCounter), Counter(1)) << "past the end";
    EXPECT_EQ(Prefs::GetInt("cur_story_id", -1), 0);
}

}  // namespace
