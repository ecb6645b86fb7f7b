// The coroutine types the timed sequences build on. The browser's standard library is older and
// keeps them in std::experimental; the compiler accepts either, so the sequences name them here.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace wisp::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace wisp::coro
#else
#include <experimental/coroutine>
namespace wisp::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace wisp::coro
#endif
