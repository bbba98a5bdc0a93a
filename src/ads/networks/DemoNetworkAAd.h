#pragma once

#include <memory>

#include "ads/networks/AdEvent.h"
#include "ads/networks/AdEventArgs.h"
#include "ads/networks/DemoAdOverlay.h"
#include "ads/networks/DemoNetworkAClient.h"
#include "engine/core/World.h"
#include "engine/routines/Routine.h"

// What both demo network-A ads do: a load takes kLoadSeconds of game time and ends as the
// client's QA setting `loads` says at that moment; showing uses the ad up and puts it on the demo
// overlay. Every event is raised on the client's worker thread. `Ad` is the network's ad kind.
template <class Ad>
class DemoNetworkAAd : public Ad, public std::enable_shared_from_this<DemoNetworkAAd<Ad>> {
public:
    static constexpr float kLoadSeconds = 1.0f;

    bool IsLoaded() const override { return m_bLoaded; }

    // QA, when what loads yield has changed: an ad not loading now takes it as its state at once
    // (a load still running ends with the new setting anyway).
    void TakeLoadSetting() {
        bool loaded = m_Client.get()->*m_Loads;
        if (!m_Loading) {
            m_bLoaded = loaded;
        }
    }

protected:
    DemoNetworkAAd(std::shared_ptr<DemoNetworkAClient> client, bool DemoNetworkAClient::*loads)
        : m_Client(std::move(client)), m_Loads(loads) {}

    void StartLoad() {
        m_bLoaded = false;
        auto host = TimerHost();
        // A newer load takes over from one still running.
        host->StopRoutine(m_Loading);
        std::weak_ptr<DemoNetworkAAd> weak = this->weak_from_this();
        m_Loading = host->StartRoutine(engine::DelayAction(kLoadSeconds, [weak] {
            if (auto ad = weak.lock()) {
                ad->EndLoad();
            }
        }));
    }

    // Uses the loaded ad up and puts it on screen (OnAdOpening now, OnAdClosed when it leaves);
    // false when none is loaded.
    bool StartShowing(DemoAdFormat format, std::string what, std::string caption) {
        if (!m_bLoaded) {
            return false;
        }
        m_bLoaded = false;
        Raise(this->OnAdOpening, AdEventArgs{});
        std::weak_ptr<DemoNetworkAAd> weak = this->weak_from_this();
        DemoAdOverlay::Open({format, std::move(what), std::move(caption),
                             [weak] {
                                 if (auto ad = weak.lock()) {
                                     ad->Watched();
                                 }
                             },
                             [weak](DemoAdEnd) {
                                 if (auto ad = weak.lock()) {
                                     ad->Raise(ad->OnAdClosed, AdEventArgs{});
                                 }
                             }});
        return true;
    }

    // The ad has played to its end.
    virtual void Watched() {}

    template <class Args>
    void Raise(AdEvent<Args>& event, Args args) {
        m_Client->worker.Deliver([this, &event, args] { event.Raise(this, args); });
    }

private:
    void EndLoad() {
        m_Loading = {};
        m_bLoaded = m_Client.get()->*m_Loads;
        if (m_bLoaded) {
            Raise(this->OnAdLoaded, AdEventArgs{});
        } else {
            Raise(this->OnAdFailedToLoad, AdFailedToLoadEventArgs{"No fill"});
        }
    }

    // The object the load timers run on, made in the current world when first needed.
    static engine::Ref<engine::GameObject> TimerHost() {
        engine::World& world = *engine::World::Current();
        auto host = world.Find(kTimerHost);
        return host ? host : world.CreateObject(kTimerHost);
    }
    static constexpr const char* kTimerHost = "DemoAdTimers";

    std::shared_ptr<DemoNetworkAClient> m_Client;
    bool DemoNetworkAClient::*m_Loads;
    bool m_bLoaded = false;
    engine::RoutineHandle m_Loading;
};
