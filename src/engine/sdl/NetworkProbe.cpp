/*
 * Walks the interface list from getifaddrs until one entry passes CarriesTraffic. Nothing is sent,
 * so an interface that is up counts even if the internet cannot be reached through it.
 */
#include "engine/sdl/NetworkProbe.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {

namespace {
bool CarriesTraffic(const ifaddrs& entry) {
    bool up = (entry.ifa_flags & IFF_UP) && (entry.ifa_flags & IFF_RUNNING);
    bool loopback = entry.ifa_flags & IFF_LOOPBACK;
    // An interface may have no address; AF_UNSPEC then fails the family test below.
    int family = entry.ifa_addr ? entry.ifa_addr->sa_family : AF_UNSPEC;
    return up && !loopback && (family == AF_INET || family == AF_INET6);
}
}  // namespace

NetworkReachability NetworkProbe::Probe() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return NetworkReachability::NotReachable;
    }
    bool reachable = false;
    for (ifaddrs* entry = list; entry && !reachable; entry = entry->ifa_next) {
        reachable = CarriesTraffic(*entry);
    }
    freeifaddrs(list);
    return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork
                     : NetworkReachability::NotReachable;
}

}  // namespace engine
