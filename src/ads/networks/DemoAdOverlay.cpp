/*
 * Builds the demo ad from a template, advances it with the frame time and reports how it ended.
 * Open stores the request, wires the close button and lays out the first frame; Update then adds
 * up time and calls Arrange, which derives all visible state from m_Elapsed and m_bWatched. The
 * button, Finish, Skip and Fail all end in Close, which acts only once.
 */
#include "ads/networks/DemoAdOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/World.h"
#include "engine/services/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace {
constexpr const char* kTemplate = "Templates/AdOverlay";

// Child-index paths of the overlay's template.
constexpr int kPanel = 1;
// A child of the root, like the panel. The three indices after it count within the panel.
constexpr int kClose = 2;
constexpr int kCaption = 3;
constexpr int kCountdown = 4;
constexpr int kBarFill = 6;

engine::Ref<DemoAdOverlay> g_Current;

std::string SecondsLeft(const char* before, float seconds) {
    // Rounds up, so 4.2 seconds left reads as 5 and the count does not show 0 while time remains.
    return before + std::to_string(static_cast<int>(std::ceil(seconds))) + " giây";
}
}  // namespace

engine::Ref<DemoAdOverlay> DemoAdOverlay::Open(DemoAdShowing showing) {
    auto overlay = engine::Resources::Load<engine::Template>(kTemplate);
    if (!overlay) {
        engine::Debug::Log(std::string("Demo ad: no overlay at ") + kTemplate);
        showing.onClosed(DemoAdEnd::Failed);
        return {};
    }
    auto root = engine::Instantiate(overlay->root());
    auto ad = root->AddComponent<DemoAdOverlay>();
    ad->m_Showing = std::move(showing);
    ad->SetText(kCaption, ad->m_Showing.caption);
    root->transform().GetChild(kClose)->gameObject()->GetComponent<engine::Button>()->SetOnClick(
        [ad](engine::GameObject*) {
            // An interstitial counts as watched whenever its button is pressed, because Arrange
            // hides the button until the lock time has passed.
            ad->Close(ad->m_bWatched || ad->m_Showing.format == DemoAdFormat::Interstitial
                          ? DemoAdEnd::Watched
                          : DemoAdEnd::Skipped);
        });
    // Sets the texts and the button at once, so the template's own values do not show before the
    // first Update.
    ad->Arrange();
    g_Current = ad;
    return ad;
}

engine::Ref<DemoAdOverlay> DemoAdOverlay::Current() {
    // The closed flag is tested too, so an ad that has ended is not returned even if its object
    // still exists.
    return g_Current && !g_Current->m_bClosed ? g_Current : engine::Ref<DemoAdOverlay>{};
}

void DemoAdOverlay::Update(float delta) {
    m_Elapsed += delta;
    if (m_Showing.format == DemoAdFormat::Video && !m_bWatched && m_Elapsed >= kVideoLength) {
        ReachEnd();
    }
    Arrange();
}

void DemoAdOverlay::Finish() {
    if (m_Showing.format == DemoAdFormat::Video && !m_bWatched) {
        // Runs before Close, so onWatched comes before onClosed, as when a video plays out.
        ReachEnd();
    }
    Close(DemoAdEnd::Watched);
}

void DemoAdOverlay::Skip() {
    Close(DemoAdEnd::Skipped);
}

void DemoAdOverlay::Fail() {
    Close(DemoAdEnd::Failed);
}

void DemoAdOverlay::ReachEnd() {
    // Set before the callback; Update and Finish test it, so onWatched runs once per ad.
    m_bWatched = true;
    if (m_Showing.onWatched) {
        m_Showing.onWatched();
    }
}

// The countdown, the progress bar and the close button, as the time shown so far says.
void DemoAdOverlay::Arrange() {
    bool video = m_Showing.format == DemoAdFormat::Video;
    float length = video ? kVideoLength : kInterstitialLock;
    float progress = std::clamp(m_Elapsed / length, 0.0f, 1.0f);
    bool ended = video ? m_bWatched : m_Elapsed >= kInterstitialLock;

    if (!ended) {
        SetText(kCountdown,
                SecondsLeft(video ? "Video còn " : "Có thể đóng sau ", length - m_Elapsed));
    } else {
        SetText(kCountdown, video ? "Bạn đã xem hết video!" : "Cảm ơn bạn đã xem!");
    }
    engine::Transform& fill = *transform().GetChild(kPanel)->GetChild(kBarFill);
    fill.localScale.x = progress;
    // Scaling shrinks the bar around its centre, so it is moved left to hold its left edge still.
    // With a width of 400 and progress 0.25, it is 100 wide at -150 and spans -200 to -100.
    fill.localPosition.x = -fill.size.x * (1 - progress) / 2;

    auto close = transform().GetChild(kClose);
    close->gameObject()->SetActive(video || ended);
    close->GetChild(0)->gameObject()->GetComponent<engine::Label>()->text =
        video && !ended ? "Bỏ qua" : "Đóng";
}

void DemoAdOverlay::SetText(int panelChild, const std::string& text) {
    auto widget = transform().GetChild(kPanel)->GetChild(panelChild);
    widget->gameObject()->GetComponent<engine::Label>()->text = text;
}

void DemoAdOverlay::Close(DemoAdEnd end) {
    if (m_bClosed) {
        return;
    }
    // Set before the callback, so a Close made from inside it returns at once.
    m_bClosed = true;
    engine::Destroy(gameObject());
    // A local copy, so the running function does not depend on a component already given to
    // Destroy.
    auto onClosed = m_Showing.onClosed;
    if (onClosed) {
        onClosed(end);
    }
}
