// Timed sequences: C++20 coroutines owned by a component, read top to bottom.
//
//   Sequence Door::Open() {
//     anim->SetTrigger("Open");
//     co_await Wait(0.75f);        // scaled game time
//     collider->SetEnabled(false);
//   }
//   ...StartSequence(Open());
//
// Code before the first wait runs inside StartSequence. A wait always resumes on a later frame,
// even a wait of 0 s. A sequence may await another sequence, which then runs to its end first.
// The player loop resumes waiting sequences after Update (fixed-step waits after the physics step).
#pragma once

#include "platform/time/coroutine.h"
#include <cstdint>
#include <functional>
#include <utility>

namespace wisp {

class Component;

namespace seq {
enum class WaitKind : uint8_t { None, NextFrame, Seconds, Realtime, Until, FixedStep };
struct Entry;
}  // namespace seq

class Sequence {
 public:
  struct promise_type {
    coro::coroutine_handle<> continuation;  // the sequence that awaits this one
    seq::Entry* entry = nullptr;           // the scheduler entry running the outermost sequence

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      Release();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Sequence() { Release(); }

  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }

  // Awaiting a sequence runs it inside the awaiting one.
  bool await_ready() const noexcept { return done(); }
  coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> parent) noexcept;
  void await_resume() const noexcept {}

 private:
  void Release() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace seq {
struct Awaiter {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> until;
  bool await_ready() const noexcept { return false; }
  void await_suspend(coro::coroutine_handle<Sequence::promise_type> h) noexcept;
  void await_resume() const noexcept {}
};
}  // namespace seq

// Resumes after `seconds` of scaled game time, on a later frame.
inline seq::Awaiter Wait(double seconds) { return {seq::WaitKind::Seconds, seconds, {}}; }
// Resumes after `seconds` of real time, whatever the time scale.
inline seq::Awaiter WaitRealtime(double seconds) { return {seq::WaitKind::Realtime, seconds, {}}; }
// Resumes on the next frame.
inline seq::Awaiter NextFrame() { return {seq::WaitKind::NextFrame, 0, {}}; }
// Resumes on the first later frame where `predicate` holds.
inline seq::Awaiter WaitUntil(std::function<bool()> predicate) {
  return {seq::WaitKind::Until, 0, std::move(predicate)};
}
// Resumes after the next physics step.
inline seq::Awaiter NextFixedStep() { return {seq::WaitKind::FixedStep, 0, {}}; }

}  // namespace wisp
