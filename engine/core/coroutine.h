// The standard coroutine library under one name, whichever way the standard library ships it.
//
// libc++ before 14 (Emscripten's, among others) has the coroutine types only in
// <experimental/coroutine>, in std::experimental; every other library we build with has
// <coroutine>. Include this header instead of <coroutine> and name the types through
// engine::coro (coro::coroutine_handle, coro::suspend_always, coro::noop_coroutine, ...).
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
// Clang 14 finds the coroutine traits there but warns, at every coroutine of the including
// file, that it will stop looking there in LLVM 15; this library has nothing else to offer.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
