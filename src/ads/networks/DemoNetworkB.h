#pragma once

#include <set>
#include <string>

#include "ads/networks/NetworkB.h"

// The built-in network B: every placement is a 5 s video on the demo overlay, Finished when
// watched to its end, Skipped when closed earlier. Supported, with every placement ready, unless
// QA says otherwise. Results are reported on the frame loop.
class DemoNetworkB : public NetworkB {
public:
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsSupported() const override { return m_bSupported; }
    bool IsReady(const std::string& placementId) const override;
    // A placement that cannot show reports Failed at once.
    void Show(const std::string& placementId, const ShowOptions& options) override;

    // QA: whether the device counts as able to show the network's ads.
    void SetSupported(bool supported) { m_bSupported = supported; }
    // QA: whether the placement has an ad waiting.
    void SetReady(const std::string& placementId, bool ready);

private:
    bool m_bSupported = true;
    std::set<std::string> m_Unready;
};
