// Runs the timed sequences of the game: holds each outermost sequence with its owner and what it
// waits for, resumes it when due, and drops it when its owner's object is deactivated or gone.
#pragma once

#include <memory>
#include <vector>

#include "platform/scene/handle.h"
#include "platform/time/sequence.h"

namespace wisp {

namespace seq {
struct Entry {
  Sequence root;
  Ref<Component> owner;
  const Component* ownerRaw = nullptr;
  coro::coroutine_handle<> leaf;
  WaitKind kind = WaitKind::None;
  double wakeAt = 0;
  int64_t startFrame = 0;
  std::function<bool()> until;
  bool dead = false;
};
}  // namespace seq

class SequenceScheduler {
 public:
  static SequenceScheduler& Get();

  void Start(Component& owner, Sequence sequence);
  void StopOwnedBy(const Component& owner);
  // After Update: resumes every sequence whose wait is over.
  void ResumeFrame();
  // After each physics step: resumes the sequences waiting for it.
  void ResumeFixedStep();
  void Clear();
  size_t runningCount() const;

 private:
  bool Due(seq::Entry& e) const;
  void Resume(seq::Entry& e);
  void Compact();

  std::vector<std::unique_ptr<seq::Entry>> entries_;
  int resumeDepth_ = 0;
};

}  // namespace wisp
