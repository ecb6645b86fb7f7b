/*
 * Owns the running sequences, one heap-allocated entry each, and resumes those whose wait is over.
 * Start runs a sequence up to its first wait; ResumeFrame and ResumeFixedStep carry it on from the
 * player loop. Ending a sequence only marks its entry dead, and Compact destroys it once no
 * coroutine is running.
 */
#include "platform/time/sequence_scheduler.h"

#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/time/time.h"

namespace wisp {

using seq::Entry;
using seq::WaitKind;

SequenceScheduler& SequenceScheduler::Get() {
  static SequenceScheduler scheduler;
  return scheduler;
}

void SequenceScheduler::Start(Component& owner, Sequence sequence) {
  if (sequence.done()) return;
  if (!owner.gameObject().activeInHierarchy()) {
    Log::Warning("a timed sequence cannot start on inactive object \"" + owner.gameObject().name() +
                 "\"");
    return;
  }
  auto entry = std::make_unique<Entry>();
  Entry& e = *entry;
  e.owner = Ref<Component>(&owner);
  e.ownerRaw = &owner;
  e.leaf = sequence.handle();
  // Must be set before the first Resume: without an entry a wait records nothing, and the sequence
  // would never wake.
  sequence.handle().promise().entry = &e;
  e.root = std::move(sequence);
  entries_.push_back(std::move(entry));
  Resume(e);
}

void SequenceScheduler::Resume(Entry& e) {
  e.kind = WaitKind::None;
  ++resumeDepth_;
  e.leaf.resume();
  --resumeDepth_;
  // The root is tested because leaf may name an awaited child that finished and was destroyed
  // during the resume.
  if (e.root.done()) e.dead = true;
}

void SequenceScheduler::StopOwnedBy(const Component& owner) {
  for (auto& e : entries_)
    if (e->ownerRaw == &owner) e->dead = true;
}

bool SequenceScheduler::Due(Entry& e) const {
  // A wait begun in frame 7 is refused until frame 8, even a wait of 0 s.
  if (Time::frameCount() <= e.startFrame) return false;
  switch (e.kind) {
    case WaitKind::NextFrame: return true;
    case WaitKind::Seconds: return Time::time() >= e.wakeAt;
    case WaitKind::Realtime: return Time::unscaledTime() >= e.wakeAt;
    case WaitKind::Until: return !e.until || e.until();
    case WaitKind::FixedStep:
    case WaitKind::None: return false;
  }
  return false;
}

void SequenceScheduler::ResumeFrame() {
  // Goes by index because a resumed sequence may start another and grow the vector. The newcomer
  // is visited in this pass too, but Due turns it down until a later frame.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.dead) continue;
    Component* owner = e.owner.get();
    if (!owner || !owner->gameObject().activeInHierarchy()) {
      e.dead = true;
      continue;
    }
    if (Due(e)) Resume(e);
  }
  Compact();
}

void SequenceScheduler::ResumeFixedStep() {
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.dead || e.kind != WaitKind::FixedStep) continue;
    Component* owner = e.owner.get();
    if (!owner || !owner->gameObject().activeInHierarchy()) {
      e.dead = true;
      continue;
    }
    Resume(e);
  }
  Compact();
}

void SequenceScheduler::Compact() {
  if (resumeDepth_ > 0) return;  // never destroy a frame that is still running
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead; });
}

void SequenceScheduler::Clear() {
  // When called from inside a running sequence, this leaves the dead entries for a later pass to
  // remove.
  for (auto& e : entries_) e->dead = true;
  Compact();
}

size_t SequenceScheduler::runningCount() const {
  size_t n = 0;
  for (auto& e : entries_) n += !e->dead;
  return n;
}

}  // namespace wisp
