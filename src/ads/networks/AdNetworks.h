#pragma once

#include <memory>

#include "ads/networks/NetworkA.h"
#include "ads/networks/NetworkB.h"

// The two ad networks the game talks to: the built-in demo networks, unless others are installed
// (a platform's own clients, or a test's).
class AdNetworks {
public:
    // Installs both networks; they stay until the next call.
    static void Use(std::shared_ptr<NetworkA> a, std::shared_ptr<NetworkB> b);
    // Installs a fresh pair of demo networks.
    static void UseDemo();
    // The installed networks (the demo pair when none was installed).
    static NetworkA& A();
    static NetworkB& B();
};
