#pragma once

#include <functional>
#include <mutex>
#include <vector>

// One event of an ad network's client. Handlers are attached on the frame loop; the client may
// raise the event on any thread of its own, and each handler then runs on that thread. A handler
// attached twice runs twice.
template <class Args>
class AdEvent {
public:
    using Handler = std::function<void(const void* sender, const Args& args)>;

    // Adds `handler` after the ones attached before.
    void Attach(Handler handler) {
        std::lock_guard lock(m_Mutex);
        m_Handlers.push_back(std::move(handler));
    }

    // Runs every handler, in the order attached, on the calling thread.
    void Raise(const void* sender, const Args& args) const {
        std::vector<Handler> handlers;
        {
            std::lock_guard lock(m_Mutex);
            handlers = m_Handlers;
        }
        for (const auto& handler : handlers) {
            handler(sender, args);
        }
    }

private:
    mutable std::mutex m_Mutex;
    std::vector<Handler> m_Handlers;
};
