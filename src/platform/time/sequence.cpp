/*
 * Links coroutines to the scheduler: an awaited sequence inherits its parent's entry, a wait
 * records there which coroutine to resume and when, and a finished sequence hands control back to
 * its parent.
 */
#include "platform/time/sequence.h"

#include <exception>
#include <string>

#include "platform/log/log.h"
#include "platform/time/sequence_scheduler.h"
#include "platform/time/time.h"

namespace wisp {

coro::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    coro::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  // A dead entry, whether from an exception in this sequence or from a stop, ends the chain here:
  // the parent stays suspended and control returns to the scheduler.
  if (p.continuation && !(p.entry && p.entry->dead)) return p.continuation;
  return coro::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Log::Error("timed sequence stopped: " + what);
  if (entry) entry->dead = true;
}

coro::coroutine_handle<> Sequence::await_suspend(coro::coroutine_handle<promise_type> parent) noexcept {
  promise_type& child = handle_.promise();
  child.continuation = parent;
  child.entry = parent.promise().entry;
  return handle_;
}

void seq::Awaiter::await_suspend(coro::coroutine_handle<Sequence::promise_type> h) noexcept {
  Entry* e = h.promise().entry;
  if (!e) return;
  e->leaf = h;
  e->kind = kind;
  e->startFrame = Time::frameCount();
  e->until = std::move(until);
  // Wait(0.75) at game time 10 gives a wakeAt of 10.75.
  if (kind == WaitKind::Seconds) e->wakeAt = Time::time() + seconds;
  if (kind == WaitKind::Realtime) e->wakeAt = Time::unscaledTime() + seconds;
}

}  // namespace wisp
