/*
 * Settles who frees a coroutine frame: a Routine destroys the one it still holds, and a move or
 * Release empties its handle so that no frame is destroyed twice.
 */
#include "engine/routines/Routine.h"

#include <exception>
#include <stdexcept>

#include "engine/services/Debug.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // A throwing routine ends there; the frame loop goes on.
    try {
        // Rethrowing recovers the exception's type, so its message can be logged.
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Debug::Log(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        Debug::Log("Routine ended by an exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_Handle) {
            m_Handle.destroy();
        }
        m_Handle = other.m_Handle;
        other.m_Handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (m_Handle) {
        m_Handle.destroy();
    }
}

Routine::Handle Routine::Release() {
    Handle handle = m_Handle;
    m_Handle = {};
    return handle;
}

// The parameters live in the coroutine frame, so the callback survives the wait after the caller
// has returned.
Routine DelayAction(float dTime, std::function<void()> callback) {
    co_await Seconds(dTime);
    if (callback) {
        callback();
    }
}

}  // namespace engine
