#pragma once

#include "engine/services/Application.h"

namespace engine {

// The machine's own view of the network, the backend's answer to Application's reachability.
class NetworkProbe {
public:
    // Reachable over the local network when an interface other than loopback is up and has an
    // address; not reachable otherwise, or when the interfaces cannot be listed. In a page: as
    // the browser's navigator.onLine says.
    static NetworkReachability Probe();
};

}  // namespace engine
