#pragma once

// The coroutine library's types as `coro::`: C++20's <coroutine>, or, in a standard library that
// predates it (emscripten's libc++ 13, which the web build uses), the same types from
// <experimental/coroutine>, where the compiler looks for them then.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
