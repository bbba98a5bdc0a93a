#pragma once

#include <cstdint>
#include <functional>
#include "engine/routines/Coroutine.h"

namespace engine {

// What a suspended routine waits for.
enum class WaitKind { None, NextFrame, EndOfFrame, Seconds };

// A resumable routine: a coroutine that suspends on NextFrame{}, EndOfFrame{} or Seconds{s}.
// Move-only; it owns its frame until a host starts it (GameObject::StartRoutine).
class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double seconds = 0;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        // Suspended at creation: the host runs the first step when it starts the routine.
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : m_Handle(other.m_Handle) { other.m_Handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine frame over to the caller.
    Handle Release();

private:
    explicit Routine(Handle handle) : m_Handle(handle) {}
    Handle m_Handle;
};

// Identifies a started routine. Copies name the same routine; a default handle names none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept {
        handle.promise().wait = kind;
        handle.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the next frame, after that frame's Update steps.
struct NextFrame : detail::WaitAwaiter {
    NextFrame() : WaitAwaiter{WaitKind::NextFrame} {}
};
// Resumes after this frame has been rendered.
struct EndOfFrame : detail::WaitAwaiter {
    EndOfFrame() : WaitAwaiter{WaitKind::EndOfFrame} {}
};
// Resumes in the first later frame by which `s` seconds of game time have passed.
struct Seconds : detail::WaitAwaiter {
    explicit Seconds(double s) : WaitAwaiter{WaitKind::Seconds, s} {}
};

// Waits `dTime` seconds of game time, then runs `callback`.
Routine DelayAction(float dTime, std::function<void()> callback);

}  // namespace engine
