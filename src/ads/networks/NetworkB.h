#pragma once

#include <string>

#include "ads/networks/ShowOptions.h"

// Ad network B: video advertisements by placement. It keeps the placements ready by itself.
class NetworkB {
public:
    virtual ~NetworkB() = default;

    // Starts the client for the game's account; test mode asks for test ads only.
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    // Whether this device can show the network's ads at all.
    virtual bool IsSupported() const = 0;
    // Whether the placement has an ad waiting.
    virtual bool IsReady(const std::string& placementId) const = 0;
    // Shows the placement; options.resultCallback reports how it ended.
    virtual void Show(const std::string& placementId, const ShowOptions& options) = 0;
};
