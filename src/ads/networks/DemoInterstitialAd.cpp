/*
 * Ties the shared demo ad behaviour to the interstitial load setting; Show ignores StartShowing's
 * result, as nothing more follows the opening.
 */
#include "ads/networks/DemoInterstitialAd.h"

DemoInterstitialAd::DemoInterstitialAd(std::shared_ptr<DemoNetworkAClient> client)
    : DemoNetworkAAd(std::move(client), &DemoNetworkAClient::bInterstitialLoads) {}

void DemoInterstitialAd::LoadAd(const AdRequest&) {
    StartLoad();
}

void DemoInterstitialAd::Show() {
    StartShowing(DemoAdFormat::Interstitial, "a interstitial",
                 "Mạng quảng cáo A · Quảng cáo xen kẽ");
}
