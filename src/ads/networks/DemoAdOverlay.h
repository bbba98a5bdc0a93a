#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// The two shapes of a demo ad.
enum class DemoAdFormat { Interstitial, Video };

// How a demo ad left the screen.
enum class DemoAdEnd { Watched, Skipped, Failed };

// One demo ad to put on screen.
struct DemoAdShowing {
    DemoAdFormat format = DemoAdFormat::Interstitial;
    // What the automation's `ads state` prints while it shows ("a reward", "b video", ...).
    std::string what;
    // The panel's line naming the network and the kind of ad.
    std::string caption;
    // A video has played to its end.
    std::function<void()> onWatched;
    // The ad has left the screen.
    std::function<void(DemoAdEnd end)> onClosed;
};

// The demo networks' full-screen ad, a root above every screen: a labelled ad panel, a countdown
// and a close button. A full-screen backdrop catches every tap and the back key.
//
//   format        runs   close button                         closed
//   interstitial  -      shown after kInterstitialLock s      Watched
//   video         5 s    "Bỏ qua" until the end, then "Đóng"  before the end Skipped, after
//                                                             it Watched (onWatched at the end)
// The back key presses the close button while it shows.
class DemoAdOverlay : public engine::ComponentOf<DemoAdOverlay, engine::Behaviour> {
public:
    static constexpr float kInterstitialLock = 3.0f;
    static constexpr float kVideoLength = 5.0f;

    // Puts the ad on screen on top of everything; empty (and onClosed(Failed) called) when the
    // overlay's template is missing.
    static engine::Ref<DemoAdOverlay> Open(DemoAdShowing showing);
    // The ad on screen, or empty.
    static engine::Ref<DemoAdOverlay> Current();

    const std::string& what() const { return m_Showing.what; }
    // Plays the ad to its end and closes it.
    void Finish();
    // Closes it now.
    void Skip();
    // Ends it as failed.
    void Fail();

    void Update(float delta) override;

private:
    void Arrange();
    void ReachEnd();
    void Close(DemoAdEnd end);
    void SetText(int panelChild, const std::string& text);

    DemoAdShowing m_Showing;
    float m_Elapsed = 0;
    bool m_bWatched = false;
    bool m_bClosed = false;
};
