/*
 * Keeps the installed pair in two globals and fills them with the demo pair on first use.
 */
#include "ads/networks/AdNetworks.h"

#include "ads/networks/DemoNetworkA.h"
#include "ads/networks/DemoNetworkB.h"

namespace {
std::shared_ptr<NetworkA> g_A;
std::shared_ptr<NetworkB> g_B;

void EnsureInstalled() {
    // If either pointer is empty both are replaced, so a half-filled pair never survives the first
    // access.
    if (!g_A || !g_B) {
        AdNetworks::UseDemo();
    }
}
}  // namespace

void AdNetworks::Use(std::shared_ptr<NetworkA> a, std::shared_ptr<NetworkB> b) {
    g_A = std::move(a);
    g_B = std::move(b);
}

void AdNetworks::UseDemo() {
    Use(std::make_shared<DemoNetworkA>(), std::make_shared<DemoNetworkB>());
}

NetworkA& AdNetworks::A() {
    EnsureInstalled();
    return *g_A;
}

NetworkB& AdNetworks::B() {
    EnsureInstalled();
    return *g_B;
}
