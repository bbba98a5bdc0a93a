/*
 * Plays placements on the demo overlay and turns the way each ad ended into a ShowResult for the
 * caller's callback. Readiness is the support switch combined with a set of placements marked
 * unready.
 */
#include "ads/networks/DemoNetworkB.h"

#include "ads/networks/DemoAdOverlay.h"

namespace {
ShowResult ResultOf(DemoAdEnd end) {
    switch (end) {
        case DemoAdEnd::Watched:
            return ShowResult::Finished;
        case DemoAdEnd::Skipped:
            return ShowResult::Skipped;
        case DemoAdEnd::Failed:
            break;
    }
    return ShowResult::Failed;
}

std::string KindOf(const std::string& placementId) {
    if (placementId == "rewardedVideo") {
        return "Video có thưởng";
    }
    return placementId == "video" ? "Video" : "Quảng cáo xen kẽ";
}
}  // namespace

void DemoNetworkB::Initialize(const std::string&, bool) {}

bool DemoNetworkB::IsReady(const std::string& placementId) const {
    // Only exceptions are stored, so a placement never mentioned before counts as ready.
    return m_bSupported && !m_Unready.contains(placementId);
}

void DemoNetworkB::Show(const std::string& placementId, const ShowOptions& options) {
    // Copied because the overlay's callback may run after options is gone; it may also be empty,
    // so it is tested before each call.
    auto report = options.resultCallback;
    if (!IsReady(placementId)) {
        if (report) {
            report(ShowResult::Failed);
        }
        return;
    }
    // The watched callback is left null, since the end callback already tells Watched from Skipped
    // and Failed.
    DemoAdOverlay::Open({DemoAdFormat::Video, "b " + placementId,
                         "Mạng quảng cáo B · " + KindOf(placementId), nullptr,
                         [report](DemoAdEnd end) {
                             if (report) {
                                 report(ResultOf(end));
                             }
                         }});
}

void DemoNetworkB::SetReady(const std::string& placementId, bool ready) {
    if (ready) {
        m_Unready.erase(placementId);
    } else {
        m_Unready.insert(placementId);
    }
}
